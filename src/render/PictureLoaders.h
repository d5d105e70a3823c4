#pragma once
// Loading pictures from the picture archives into frame pictures.
#include <cstdint>

namespace render {

// Sprite s with its per-pixel mask, width x height, into colour and mask: numbers 0-1501 from
// "data01.qvx", from 1502 on entry s - 1502 of "data05.qvx". Takes EngineLock.
void LoadSprite(int s, uint8_t* colour, uint8_t* mask, int width, int height);

}  // namespace render
