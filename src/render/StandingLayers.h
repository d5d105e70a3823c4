#pragma once
// The layer set of standing pictures (slots 0-2 with their parts) as the compositor and the timed
// animations reach it.
namespace render {

// Draws the layer set into the frame; true when the set is active (and drawn).
bool DrawCharacterLayers();
// Copies the staging slot's four buffers into slot 0, 1 or (any other value) 2.
void CopyCharacterLayer(int slot);
// A new random phase and the animation state reset for that slot.
void RandomizeLayerPhase(int slot);

}  // namespace render
