#pragma once
// The two save layouts and the game state they hold. A save is the game captured into a SaveImage
// and encoded; a load decodes the whole file into a SaveImage, checks it, and only then restores
// the game from it, so a damaged file changes nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "movie/MovieControl.h"
#include "render/CharacterLayers.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PartsAnimation.h"
#include "screens/ScreenTables.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundEngineState.h"
#include "story/GameVariables.h"

namespace savedata {

enum class SaveLayoutKind { Slot, Quick };

// "data\save%.2d.qvx"; the quick layout is the slot layout without the time stamp and thumbnail,
// so its fields from the title on lie 147,472 bytes earlier.
constexpr size_t SaveSlotFileBytes = 160'790;
constexpr size_t QuickSaveFileBytes = 13'318;
constexpr size_t SlotTimeAt = 10'958;
constexpr size_t SaveStampBytes = 16;
constexpr size_t ThumbnailAt = 10'974;
constexpr size_t SlotTitleAt = 158'430;
constexpr size_t QuickTitleAt = 10'958;
constexpr size_t StoredTitleBytes = 50;
constexpr size_t TitleHeadBytes = 30;  // the copy at 205 the load-menu items read

constexpr size_t LayoutBytes(SaveLayoutKind kind) {
  return kind == SaveLayoutKind::Slot ? SaveSlotFileBytes : QuickSaveFileBytes;
}

constexpr int SlotCount = 3;  // standing-picture layer slots
// What the saved records say that the checks and the load steps look at.
constexpr int SavedMovieMode = 40;                           // the JPEG movie with clickable items
constexpr int32_t SavedPartsAnimationKinds = 0x2000 | 0x4000;  // a slot's parts animation
constexpr int LayerRecordCount = 6;  // EffectRecords 40-45

// Every field of a save, decoded (key bytes unscrambled, pairs combined), in file order.
struct SaveImage {
  uint8_t mode = 0;  // GameMode's low byte
  uint8_t gameFlags[story::GameFlagCount] = {};
  uint8_t gameCounts[story::GameCountCount] = {};
  uint8_t scriptLow = 0;
  int32_t commandCounter = 0;
  uint8_t spare = 0;
  uint8_t titleHead[TitleHeadBytes] = {};
  int32_t background = 0;
  uint8_t systemParts = 0;  // EffectRecords[2]'s sub-kind
  render::EffectRecord window{}, slotA{}, slotB{}, pictureList{};
  screens::ButtonEntry buttons[screens::ButtonCount] = {};
  screens::FrameSlot frames[screens::FrameSlotCount] = {};
  screens::MenuItemRecord menuItems[screens::MenuItemCount] = {};
  screens::ObjectRecord objects[screens::ObjectCount] = {};
  uint8_t music = 0, namePlate = 0, menuScript = 0;
  int32_t messageNumber = 0;
  uint8_t voice = 0, voiceFlag = 0, windowStyle = 0;
  // Slot layout only.
  std::array<uint8_t, SaveStampBytes> stamp{};
  std::vector<uint8_t> thumbnail = std::vector<uint8_t>(render::ThumbnailBytes);

  uint8_t title[StoredTitleBytes] = {};
  int32_t scriptNumber = 0;
  movie::MovieScriptStateRecord movieScript{};
  uint8_t backgroundMovie[movie::BackgroundMovieRecordBytes] = {};
  movie::FakeResumePointRecord fakeResume{};  // a save's own; its movie number goes into the file
  uint8_t animationState[render::SavedAnimationStateBytes] = {};
  sound::RandomSeStateRecord randomSe{};
  render::EffectRecord overlay{}, windowPicture{}, text{};
  render::EffectRecord fade{};  // as in memory: the key of its first six fields taken off
  screens::LayoutRecord namePosition{};
  render::EffectRecord layers[LayerRecordCount] = {};
  int32_t slotTick[SlotCount] = {}, slotWait[SlotCount] = {}, slotFrame[SlotCount] = {},
          slotState[SlotCount] = {}, slotKept[SlotCount] = {};
  int8_t waitTable[SlotCount][render::LayerWaitTableEntries] = {};
  int32_t phases[SlotCount] = {};
  int32_t fontOverrideOn = 0, fontOverrideX = 0, fontOverrideY = 0;
  int32_t bgEffects[sound::BgSlotCount] = {}, bgVoices[sound::BgSlotCount] = {};
  char bgVoiceArchives[sound::BgSlotCount][sound::BgVoiceNameBytes] = {};
};

// A pair: v stored as v div 255 and v mod 255 (signed, each its low 8 bits), read back as
// first x 255 + second; 0 to 65,279 survive.
std::array<uint8_t, 2> EncodePair(int32_t value);
int32_t DecodePair(uint8_t first, uint8_t second);

std::vector<uint8_t> EncodeSave(const SaveImage& image, SaveLayoutKind kind);
// The whole file's fields; nullopt when its size is not the layout's.
std::optional<SaveImage> DecodeSave(std::span<const uint8_t> bytes, SaveLayoutKind kind);
// Empty when the game can be restored from the image, else what is wrong with it.
std::string CheckSave(const SaveImage& image);

// The live game as a save holds it (the stamp and thumbnail are the writer's).
SaveImage CaptureSave();
// The twenty load steps; the image has passed CheckSave.
void RestoreSave(const SaveImage& image);

}  // namespace savedata
