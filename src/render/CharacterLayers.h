#pragma once
// Standing pictures: the motions of slots A and B and the layer set's staging copies.
namespace render {

// One tick of the slot motions, while character motion is awaited.
void UpdateCharacterMotion();
// Copies the staging slot's four buffers into layer slot 0, 1 or (any other value) 2.
void CopyCharacterLayer(int slot);

}  // namespace render
