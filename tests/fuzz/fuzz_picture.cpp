// Picture archives come from the game folder: any bytes must decode, or be refused, within the
// destination and the data. The first byte picks the walk and the picture number, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzFolder.h"
#include "lib/FileBytes.h"
#include "platform/Files.h"
#include "render/PackedPicture.h"
#include "render/PictureArchive.h"

namespace {

constexpr size_t kPixels = 64 * 48;

void DecodeBoth(std::span<const uint8_t> data) {
  std::vector<uint8_t> colour(kPixels * 3), mask(kPixels * 3);
  if (render::DecodeScreenPicture(data, colour.data(), kPixels) > kPixels) std::abort();
  if (render::DecodeSprite(data, colour.data(), mask.data(), kPixels) > kPixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder("picture");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  DecodeBoth({data + 1, size - 1});

  if (!tools::WriteFileBytes("picture.qvx", {data + 1, size - 1})) return 0;
  platform::InputFile file("picture.qvx");
  if (!file.IsOpen()) return 0;
  const int n = (data[0] & 0x3F) - 4;  // -4 .. 59: before, inside and past small indexes
  render::ArchiveItem item;
  bool found = false;
  switch (data[0] >> 6) {
    case 0: found = render::FindScreenItem(file, n, item); break;
    case 1: found = render::FindScreenItemStart(file, n, item); break;
    default: found = render::FindSpriteItem(file, n, item); break;
  }
  if (!found) return 0;
  if (item.offset > file.Size() || item.size > file.Size() - item.offset) std::abort();
  std::vector<uint8_t> bytes(static_cast<size_t>(item.size));
  if (!file.Seek(item.offset) || file.Read(bytes.data(), bytes.size()) != bytes.size()) std::abort();
  DecodeBoth(bytes);
  return 0;
}
