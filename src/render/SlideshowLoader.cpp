/*
 * Decodes slideshow pictures on worker threads and passes each result to the main thread through
 * one shared slot. A worker fills a buffer of its own and HandOver swaps it into the slot under
 * handoverMutex; CollectSlideshowPicture later copies the slot into the picture the slideshow
 * shows. Start numbers decide which result stays when workers finish out of order.
 */
#include "render/SlideshowLoader.h"

#include <atomic>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Config.h"
#include "platform/Files.h"
#include "render/FrameBuffers.h"
#include "render/PackedPicture.h"
#include "render/PictureArchive.h"
#include "render/PictureLoaders.h"
#include "render/ScreenEffects.h"

namespace render {
namespace {

struct Loader {
  std::thread thread;
  std::atomic<bool> done{false};
};

// Main thread only.
std::list<Loader> loaders;
std::atomic<uint64_t> nextSequence{1};

// The handover: the newest finished picture by start order.
std::mutex handoverMutex;
std::vector<uint8_t> handedOver;
uint64_t handedOverSequence = 0;
bool pictureWaiting = false;

void HandOver(std::vector<uint8_t>& picture, uint64_t sequence) {
  std::lock_guard guard(handoverMutex);
  // Suppose loader 5 finishes before loader 4: the slot holds 5, so 4 is dropped here and the
  // older picture can't replace the newer.
  if (sequence < handedOverSequence) return;
  // Swapping keeps the locked section short: nothing is copied, and the caller frees the old
  // buffer after the lock is released.
  handedOver.swap(picture);
  handedOverSequence = sequence;
  pictureWaiting = true;
}

int LoadSlideshowPicture(int n, uint64_t sequence) {
  platform::InputFile file("Data00.qvx");
  if (!file.IsOpen()) {
    ReportMissingArchive(kScreenArchiveError);
    return 0;
  }
  ArchiveItem item;
  if (!FindScreenItemStart(file, n, item)) return 1;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  if (w <= 0 || h <= 0) return 1;
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  // No end offset: read as far as the largest picture the code can take, the decoder stops at the last pixel.
  std::vector<uint8_t> packed(static_cast<size_t>(std::min<uint64_t>(item.size, MaxPackedScreenBytes(pixels))));
  if (!file.Seek(item.offset)) return 1;
  packed.resize(file.Read(packed.data(), packed.size()));
  file = platform::InputFile();
  std::vector<uint8_t> picture(ScreenBufferBytes(w, h));
  if (DecodeScreenPicture(packed, picture.data(), pixels) == 0) return 1;
  DrawLayerRecords(picture.data(), 10);
  HandOver(picture, sequence);
  return 1;
}

}  // namespace

int SlideshowLoaderThread(int n) { return LoadSlideshowPicture(n, nextSequence++); }

void StartSlideshowLoader(int n) {
  loaders.remove_if([](Loader& loader) {
    if (!loader.done) return false;
    loader.thread.join();
    return true;
  });
  Loader& loader = loaders.emplace_back();
  // The number is taken on the calling thread, so it follows the order of the starts and not the
  // order in which the threads get to run.
  const uint64_t sequence = nextSequence++;
  loader.thread = std::thread([&loader, n, sequence] {
    LoadSlideshowPicture(n, sequence);
    loader.done = true;
  });
}

bool CollectSlideshowPicture() {
  std::lock_guard guard(handoverMutex);
  if (!pictureWaiting) return false;
  // Cleared before the size check, so a picture decoded for another screen size is dropped and not
  // tried again.
  pictureWaiting = false;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  if (!FrameBuffers.SlideshowPicture || handedOver.size() != ScreenBufferBytes(w, h)) return false;
  std::memcpy(FrameBuffers.SlideshowPicture, handedOver.data(), handedOver.size());
  return true;
}

void StopSlideshowLoaders() {
  for (Loader& loader : loaders) loader.thread.join();
  loaders.clear();
}

}  // namespace render
