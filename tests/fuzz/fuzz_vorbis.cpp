// The sound-archive walk and the Ogg decoder on damaged data. The input is either a whole archive
// (first byte odd) or a list of byte edits over a valid one, so the search starts deep in real
// streams. Every entry the index accepts is decoded to its end into a guarded buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzFolder.h"
#include "lib/FileBytes.h"
#include "lib/SoundArchive.h"
#include "sound/OggDecoder.h"
#include "sound/SoundArchive.h"

namespace {

const std::vector<uint8_t>& ValidArchive() {
  static const std::vector<uint8_t> archive = [] {
    std::string error;
    return *tools::BuildOggSoundArchive(
        {*tools::ToneEntry({1, 2205, 440.0, 8000, 500}), *tools::ToneEntry({2, 2205, 660.0, 8000, 500})}, false, error);
  }();
  return archive;
}

void DecodeEntry(const std::vector<uint8_t>& payload, size_t length, size_t limit, bool music) {
  static sound::OggDecodeState state;
  std::vector<uint8_t> dest(limit + 16, 0xA5);
  if (sound::OggOpen(state, payload.data(), length, limit, music) == 1) {
    for (int steps = 0; steps < 100000 && !sound::OggDecodeStep(state, dest.data()); ++steps) {
    }
  }
  if (state.bytesWritten > limit) std::abort();
  sound::OggClose(state);
  for (size_t i = limit; i < dest.size(); ++i) {
    if (dest[i] != 0xA5) std::abort();
  }
}

}  // namespace

// Game paths are relative to the working folder: work in a folder of our own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder("vorbis");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> archive;
  if (data[0] & 1) {
    archive.assign(data + 1, data + size);
  } else {
    archive = ValidArchive();
    for (size_t i = 1; i + 2 < size; i += 3) archive[(data[i] | data[i + 1] << 8) % archive.size()] = data[i + 2];
  }
  if (!tools::WriteFileBytes("fuzz.qvx", archive)) return 0;
  platform::InputFile file("fuzz.qvx");
  if (!file.IsOpen()) std::abort();
  for (int entry = 0; entry < 4; ++entry) {
    sound::SoundArchiveEntry e;
    if (sound::ReadPcmEntry(file, entry, e) && e.size > (64u << 20)) std::abort();
    if (!sound::ReadOggEntry(file, entry, e)) continue;
    std::vector<uint8_t> block;
    if (!sound::ReadSoundPayload(file, e, sound::OggPayloadSlack, block)) continue;
    const size_t limit = std::min<size_t>(e.decodedLength, 1u << 20);
    DecodeEntry(block, e.size, limit, entry % 2 == 1);
  }
  return 0;
}
