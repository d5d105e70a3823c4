#pragma once
// Standing pictures: the motions of slots A and B and the layer set's staging copies.
namespace render {

// One tick of the slot motions, while character motion is awaited.
void UpdateCharacterMotion();
// Copies the staging slot's four buffers into layer slot 0, 1 or (any other value) 2.
void CopyCharacterLayer(int slot);

// Draws the layer set into the frame; true when the set is active (and drawn).
bool DrawCharacterLayers();
// A new random phase and the animation state reset for that slot.
void RandomizeLayerPhase(int slot);

}  // namespace render
