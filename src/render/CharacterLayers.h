#pragma once
// Standing pictures: the motions of slots A and B, and the layer set of three layer slots with
// their parts overlays plus a staging slot that a change is decoded into before it is shown.
#include <cstdint>

namespace render {

constexpr int CharacterLayerSlots = 3;    // layer slots 0-2
constexpr int StagingLayerSlot = 3;       // where a change is staged
constexpr int LayerWaitTableEntries = 64;

// The four screen-sized frame pictures of one slot.
struct CharacterLayerBuffers {
  uint8_t* picture = nullptr;
  uint8_t* mask = nullptr;
  uint8_t* partsPicture = nullptr;
  uint8_t* partsMask = nullptr;
};

// Per layer slot; kept in the saves, no pass draws from it.
struct LayerAnimationState {
  int32_t phase = 0;  // 0-63
  int32_t wait = 0;
  int32_t state = 0;
  int32_t tick = 0;
  int32_t frame = 0;
  int32_t kept = 0;   // a fifth saved number that nothing reads
};

struct CharacterLayerSetRecord {
  uint8_t active = 0;  // set by the first AllocCharacterLayers, kept until shut-down
  CharacterLayerBuffers slots[CharacterLayerSlots + 1];
  LayerAnimationState animation[CharacterLayerSlots];
  int8_t waitTable[CharacterLayerSlots][LayerWaitTableEntries] = {};
};

extern CharacterLayerSetRecord CharacterLayerSet;

// Allocates the sixteen buffers (zero-filled) and sets the active flag. A second call keeps the
// buffers it finds. False, the set left as it was, when the screen size is unset or memory runs out.
bool AllocCharacterLayers();
// Frees the buffers at shut-down; true when the set was active.
bool FreeCharacterLayers();
// Decodes picture (and parts, when not 0) into layer slot 0-2, any other slot value the staging
// slot, and notes the numbers in the slot's records. False, nothing done, while the set is inactive.
bool LoadCharacterLayer(int picture, int parts, int slot);
// Copies the staging slot's four buffers into layer slot 0, 1 or (any other value) 2.
void CopyCharacterLayer(int slot);
// A new random phase and the animation state reset for that slot.
void RandomizeLayerPhase(int slot);
// Draws the layer set into the frame; true when the set is active (and drawn).
bool DrawCharacterLayers();
// Once a tick: a new blink for layer slot 0 while its kind has bit 0x10; false while inactive.
bool RandomizeBlink();

// One tick of the slot motions, while character motion is awaited.
void UpdateCharacterMotion();

}  // namespace render
