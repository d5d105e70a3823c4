/*
 * Reads packed or raw pictures from the archives into the caller's frame pictures. The loaders
 * hold EngineLock from before the archive opens until the pixels are written, which also guards
 * the shared read buffers. Packed items are found through the index, read into a buffer and
 * decoded from there; LoadRawFrame reads straight into the destination. An archive that can't be
 * opened is reported, while a missing or short item raises no message here.
 */
#include "render/PictureLoaders.h"

#include <memory>
#include <new>
#include <span>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "platform/Files.h"
#include "render/FrameBuffers.h"
#include "render/PackedPicture.h"
#include "render/PictureArchive.h"
#include "engine/MissingFile.h"

namespace render {

const char kScreenArchiveError[] = "0x18568700";

namespace {

const char kSpriteArchiveError[] = "0x18569501";
const char kRawFrameError[] = "0x18947805";

// Sprite numbers from here on are entries of "data05.qvx".
constexpr int kFirstData05Sprite = 1502;

// Empty until the first LoadScreenPicture and again after FreePictureReadBuffer; the next screen
// picture then allocates it anew.
std::unique_ptr<uint8_t[]> pictureReadBuffer;

// Gives 0 for a size that isn't positive, so the callers then have no pixels to write.
size_t ScreenPixels() {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
}

// Reads the item, or as much of it as buffer holds; returns the bytes read.
size_t ReadItem(platform::InputFile& file, const ArchiveItem& item, uint8_t* buffer, size_t capacity) {
  if (!file.Seek(item.offset)) return 0;
  return file.Read(buffer, static_cast<size_t>(std::min<uint64_t>(item.size, capacity)));
}

void LoadSpriteFrom(const char* archive, int entry, uint8_t* colour, uint8_t* mask, int width, int height) {
  engine::EngineLockGuard guard(engine::EngineLock);
  platform::InputFile file(archive);
  if (!file.IsOpen()) return ReportMissingArchive(kSpriteArchiveError);
  ArchiveItem item;
  uint8_t* buffer = FrameBuffers.SpriteReadBuffer;
  if (!buffer || !colour || !mask || !FindSpriteItem(file, entry, item)) return;
  const size_t capacity = WorkBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight());
  const size_t got = ReadItem(file, item, buffer, capacity);
  // Tested before the casts, which would turn a negative side into a huge one.
  if (width <= 0 || height <= 0) return;
  // The size comes from the caller, and through saves from outside: the screen bounds it.
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Only the area is bounded: 1000 x 100 passes on an 800 x 600 screen.
  if (pixels > ScreenPixels()) return;
  DecodeSprite(std::span<const uint8_t>(buffer, got), colour, mask, pixels);
}

}  // namespace

void ReportMissingArchive(const char* errorCode) { engine::ReportMissingFile(engine::ErrorCodeText(errorCode)); }

bool LoadScreenPicture(uint8_t* destination, int useData07, int n) {
  engine::EngineLockGuard guard(engine::EngineLock);
  // nothrow leaves the pointer null when memory is short; this call then fails below and the next
  // one tries again.
  if (!pictureReadBuffer) pictureReadBuffer.reset(new (std::nothrow) uint8_t[PictureReadBufferBytes]);
  platform::InputFile file(useData07 ? "Data07.qvx" : "Data00.qvx");
  if (!file.IsOpen()) {
    ReportMissingArchive(kScreenArchiveError);
    return false;
  }
  ArchiveItem item;
  // No destination before the frame buffers exist: nothing to draw into.
  if (!destination || !pictureReadBuffer || !FindScreenItem(file, n, item)) return false;
  const size_t got = ReadItem(file, item, pictureReadBuffer.get(), PictureReadBufferBytes);
  // The number of decoded pixels isn't looked at: a picture whose data is cut short still counts
  // as loaded.
  DecodeScreenPicture(std::span<const uint8_t>(pictureReadBuffer.get(), got), destination, ScreenPixels());
  return true;
}

void LoadSprite(int s, uint8_t* colour, uint8_t* mask, int width, int height) {
  // Sprite 1502 is entry 0 of the second archive. A negative s goes to the first one, where the
  // index lookup refuses it.
  if (s >= kFirstData05Sprite) return LoadSpriteFrom("data05.qvx", s - kFirstData05Sprite, colour, mask, width, height);
  LoadSpriteFrom("data01.qvx", s, colour, mask, width, height);
}

void LoadSprite08(int s, uint8_t* colour, uint8_t* mask, int width, int height) {
  LoadSpriteFrom("data08.qvx", s, colour, mask, width, height);
}

bool LoadRawFrame(int n, uint8_t* destination) {
  // The render thread draws through WorkBuffer, the usual destination, as a mask.
  engine::EngineLockGuard guard(engine::EngineLock);
  platform::InputFile file("data05.qvx");
  if (!file.IsOpen()) {
    ReportMissingArchive(kRawFrameError);
    return false;
  }
  const uint64_t frameBytes = uint64_t{ScreenPixels()} * 3;
  if (n < 0 || !destination) return true;
  // At 800 x 600 a frame takes 1,440,000 bytes, so frame 2 begins at 2,880,000.
  const uint64_t at = static_cast<uint64_t>(n) * frameBytes;
  if (at >= file.Size() || !file.Seek(at)) return true;
  file.Read(destination, static_cast<size_t>(std::min(frameBytes, file.Size() - at)));
  return true;
}

void FreePictureReadBuffer() { pictureReadBuffer.reset(); }

}  // namespace render
