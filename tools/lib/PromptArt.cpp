/*
 * Paints a picture of flat rectangles for the prompt and stores it as the last entry of a screen
 * archive.
 */
#include "lib/PromptArt.h"

#include "lib/PictureArchive.h"

namespace tools {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Doesn't clip: the rectangle must lie inside the picture.
void FillRect(Picture& p, int x, int y, int w, int h, Rgb c) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) SetPixel(p, col, row, c);
}

}  // namespace

Rgb PromptBandColour() { return {30, 30, 60}; }
Rgb PromptYesColour() { return {200, 40, 40}; }
Rgb PromptNoColour() { return {40, 200, 40}; }
Rgb PromptStripColour(int k) {
  // k from 0 to 12 keeps red and blue within a byte; 1 gives 20 and 220.
  return {static_cast<uint8_t>(20 * k), 120, static_cast<uint8_t>(240 - 20 * k)};
}

Picture PromptArtPicture() {
  Picture p = SolidPicture(kWidth, kHeight, {});
  FillRect(p, 0, 0, kWidth, 96, PromptBandColour());
  // The strips start at row 120, where the yes and no fields end, and strip 7 ends at row 344.
  for (int k = 1; k <= 7; ++k) FillRect(p, 0, 88 + 32 * k, 256, 32, PromptStripColour(k));
  FillRect(p, 0, 96, 128, 24, PromptYesColour());
  FillRect(p, 128, 96, 128, 24, PromptNoColour());
  return p;
}

std::optional<std::vector<uint8_t>> BuildPromptArtArchive() {
  // Black pictures take the entries before PromptArtNumber, so the art lands at exactly that
  // index.
  std::vector<Picture> pictures(PromptArtNumber, SolidPicture(kWidth, kHeight, {}));
  pictures.push_back(PromptArtPicture());
  return BuildScreenArchive(pictures);
}

}  // namespace tools
