#pragma once
// The script-configured name plate of the message window: a plate picture with the speaker's name
// picture over it, both read from the name-plate archive the script names. The same archive holds
// the inline-icon sheet.
//
// Name-plate archive: entry k's 16-byte index record at 8 + 16 k, its first 8 bytes the absolute
// offset of the entry's data in lowercase hex; an entry ends where the next begins, so n pictures
// take n + 1 records. Entry data are sprite runs (blue, green, red, alpha), decoded at the size the
// caller gives: no size is stored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct NamePlateSettings {
  uint8_t On = 0;  // the compositor draws this plate instead of the built-in or template one
  std::string archive;  // CP932 file name, as the script gives it
  int width = 256;
  int height = 32;
  int x = 0;
  int y = 435;  // 0: record 8's y
  // Four pictures of width x height x 3 bytes, rows bottom first.
  std::vector<uint8_t> plate, plateMask, name, nameMask;
};

extern NamePlateSettings NamePlate;

// "lhkvno[0x66051457]"
extern const char kNamePlateArchiveError[];

// on 0 switches the plate off. Else width 0 -> 256, height 0 -> 32, y 0 -> 435; the buffers are
// allocated anew and entry 0 goes into the plate picture and mask.
void SetupNamePlate(int on, int width, int height, int x, int y);
// Entry into the name picture and mask, unless keep is set.
void LoadNamePicture(int entry, int keep);
// Reads entry of the archive and decodes at most the plate's width x height pixels, never more
// than capacityPixels, into picture and mask. Holds EngineLock. A missing archive sets QuitFlag and
// raises "lhkvno[0x66051457]"; a damaged index or a short entry decodes what the file holds.
void LoadPackedPicture(int entry, uint8_t* picture, uint8_t* mask, size_t capacityPixels);
// Draws plate and name into the frame: the plate through its mask at alpha, the name at record 8's.
void DrawNamePlate(uint8_t* frame, int alpha);
// Fills the plate picture, not its mask, with one colour in buffer byte order.
void FillNamePlate(uint8_t c0, uint8_t c1, uint8_t c2);
void FreeNamePlate();

}  // namespace render
