#pragma once
// The picture loaders every screen calls. Each opens its archive, reads one item and closes it again.
// An archive that cannot be opened sets QuitFlag and raises "ファイルが存在しません。" with the archive's
// error code; a damaged item is drawn as far as its data goes, or leaves the destination as it was.
// The destinations are frame pictures of the caller, at least width x height x 3 bytes.
#include <cstddef>
#include <cstdint>

namespace render {

// Packed screen pictures are read into this, allocated at the first screen picture.
constexpr size_t PictureReadBufferBytes = 1'920'000;

// A screen-sized picture from "Data07.qvx" when useData07 is non-zero, else "Data00.qvx". Holds
// EngineLock for the whole call. True when decoded; false when the archive can't be opened or its
// index has no such picture.
bool LoadScreenPicture(uint8_t* destination, int useData07, int n);

// Sprite s (0-1501 from "data01.qvx", 1502 up entry s - 1502 of "data05.qvx") into colour and mask,
// through SpriteReadBuffer. Holds EngineLock. A size beyond the screen's draws nothing.
void LoadSprite(int s, uint8_t* colour, uint8_t* mask, int width, int height);
// The same from "data08.qvx", entry s.
void LoadSprite08(int s, uint8_t* colour, uint8_t* mask, int width, int height);

// Unpacked frame n of "data05.qvx" (screen-sized frames back to back). Holds EngineLock. True when
// the archive opened; a frame beyond the file leaves destination as it was, a short one fills what
// it holds.
bool LoadRawFrame(int n, uint8_t* destination);

// Frees PictureReadBuffer; nothing when it was never allocated.
void FreePictureReadBuffer();

// Shared with the slideshow loader: sets QuitFlag, then raises the missing-archive box.
// errorCode as "0x18568700": the box of an archive that can't be opened, then QuitFlag.
void ReportMissingArchive(const char* errorCode);
extern const char kScreenArchiveError[];  // "0x18568700"

}  // namespace render
