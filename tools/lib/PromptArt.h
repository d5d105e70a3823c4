#pragma once
// The Yes/No prompt's art (picture 29 of "Data00.qvx"), generated: the band in its top 96 rows, the
// lit Yes and No buttons (128 x 24) at (0, 96) and (128, 96), and a question strip (256 x 32) at
// (0, 88 + 32 k) for k 1-7, each part in its own colour.
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/Picture.h"

namespace tools {

constexpr int PromptArtNumber = 29;

Rgb PromptBandColour();
Rgb PromptYesColour();
Rgb PromptNoColour();
Rgb PromptStripColour(int k);

Picture PromptArtPicture();
// A screen archive whose pictures 0-28 are black and 29 is the prompt art.
std::optional<std::vector<uint8_t>> BuildPromptArtArchive();

}  // namespace tools
