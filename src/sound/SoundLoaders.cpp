// The loaders: an archive entry into memory, a buffer for the whole sound, the first decode step
// on the caller's thread and the rest on the sound's decode thread.
#include <algorithm>

#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "screens/OptionSettings.h"
#include "sound/SoundArchive.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"
#include "story/MessageRecords.h"

namespace sound {
namespace {

// The entry's payload into `block` (payload + 8,192 spare bytes); closes the archive.
bool ReadOggPayload(SoundArchiveFile& f, int entry, std::vector<uint8_t>& block, SoundArchiveEntry& e) {
  const bool ok = ReadOggEntry(f.file, entry, e) && ReadSoundPayload(f.file, e, OggPayloadSlack, block);
  // Assigning an empty file closes the archive on failure too, while f.name stays for the buffer's
  // label.
  f.file = platform::InputFile();
  if (!ok) block.clear();
  return ok;
}

Buffer NewBuffer(int channels, size_t bytes, const SoundArchiveFile& f, int entry, int32_t volume) {
  Buffer b = platform::CreateSoundBuffer(channels, bytes);
  if (!b) return nullptr;
  b->SetVolume(volume);
  b->SetLabel(f.name, entry);
  return b;
}

// The first step under the whole-buffer lock; true when that decoded everything.
bool FirstStep(platform::SoundBuffer& b, int (*decode)(uint8_t*), size_t (*written)()) {
  // The lock is released here only when nothing is left to decode. Otherwise that is left to the
  // decode thread, whose RunDecodeLoop asks for the bytes again and unlocks at its end.
  const bool done = decode(b.Lock().data()) != 0;
  b.MarkWritten(written());
  if (done) b.Unlock();
  return done;
}

}  // namespace

bool OpenSoundArchive(std::string_view name, SoundArchiveFile& out) {
  out.name = std::string(name);
  out.file = platform::InputFile(name);
  return out.file.IsOpen();
}

void RestartOnce(platform::SoundBuffer& b, int32_t volume) {
  b.Stop();
  b.SetPosition(0);
  b.SetVolume(volume);
  b.Play(false);
}

int32_t SpeakerPan() {
  const int32_t position = story::MessageRecords[0].speakerPosition;
  if (position == 0) return 0;
  return position == 1 ? -10000 : 10000;
}

void NoteVoiceLength(uint32_t decodedLength) {
  if (engine::RunFlags.AutoModeFlag && screens::OptionSettings.AutoWait) {
    // Whole seconds are rounded down and one is added, at 88,200 bytes a second: 200,000 bytes
    // give 2 + 1, so the start time lies 3,000 ms ahead. Even a length of zero adds one second.
    SoundSettings.autoStartTime = platform::NowMs() + (decodedLength / 88200 + 1) * 1000;
  }
}

void StopDecodeThread(DecodeThread& t) {
  t.run = 0;
  // A thread that ended by itself is still joinable and must be joined too: assigning a new
  // std::thread over a joinable one ends the program. The join must also come before a caller
  // closes the decoder or replaces the block.
  if (t.thread.joinable()) t.thread.join();
  t.filling.reset();
}

void StopSeSlot(int slot) {
  StopDecodeThread(SoundEngineState.seSlots[slot]);
  SeOggClose(slot);
}

void ReleaseSlotBuffer(Buffer& buffer) {
  if (!buffer) return;
  // The buffer may belong to a slot the caller doesn't know, so the slots are searched by filling,
  // which stays set after a thread has ended. A sound finished in its first step has no such slot
  // and is just stopped.
  for (int k = 0; k < SeDecodeSlotCount; ++k) {
    if (SoundEngineState.seSlots[k].filling == buffer) StopSeSlot(k);
  }
  buffer->Stop();
  buffer.reset();
}

void RunDecodeLoop(std::atomic<uint8_t>& run, platform::SoundBuffer& buffer, DecodeFn decode, WrittenFn written,
                   CloseFn close, int instance) {
  uint8_t* dest = buffer.Lock().data();
  while (run && !decode(dest, instance)) buffer.MarkWritten(written(instance));
  // Publishes the step that ended the loop, as the loop body marks only steps that leave more to
  // do. When run was cleared instead, this repeats the latest count.
  buffer.MarkWritten(written(instance));
  buffer.Unlock();
  close(instance);
}

void BgmDecodeThread(Buffer buffer) {
  DecodeThread& t = SoundEngineState.musicThread;
  RunDecodeLoop(
      t.run, *buffer, [](uint8_t* d, int) { return BgmOggDecode(d); }, [](int) { return BgmOggWritten(); },
      [](int) { BgmOggClose(); }, 0);
  // The decoder reads from this block, so it is freed only after the loop has closed the decoder.
  t.block = {};
  // run is 1 again even after a stop, so it can't tell whether a thread is alive.
  t.run = 1;
}

void VoiceDecodeThread(Buffer buffer) {
  DecodeThread& t = SoundEngineState.voiceThread;
  RunDecodeLoop(
      t.run, *buffer, [](uint8_t* d, int) { return VoiceOggDecode(d); }, [](int) { return VoiceOggWritten(); },
      [](int) { VoiceOggClose(); }, 0);
  t.block = {};
  t.run = 1;
}

void SeDecodeThread(int slot, Buffer buffer) {
  DecodeThread& t = SoundEngineState.seSlots[slot];
  // The slot keeps its block until it is loaded again.
  RunDecodeLoop(t.run, *buffer, SeOggDecode, SeOggWritten, SeOggClose, slot);
  t.run = 1;
}

bool PlayBgmFromArchive(int entry, int32_t volume) {
  SoundArchiveFile f;
  // A missing archive returns before the old music is touched, so that plays on; later failures
  // leave no music.
  if (!OpenSoundArchive("data05.qvx", f)) return false;
  // The music this replaces goes first, so its thread no longer reads the block.
  DecodeThread& t = SoundEngineState.musicThread;
  StopDecodeThread(t);
  BgmOggClose();
  if (SoundEngineState.music) SoundEngineState.music->Stop();
  SoundEngineState.music.reset();
  SoundArchiveEntry e;
  if (!ReadOggPayload(f, entry, t.block, e)) return false;
  Buffer b = NewBuffer(2, e.decodedLength, f, entry, volume);
  if (!b || BgmOggOpen(t.block.data(), e.size, b->Size()) != 1) {
    t.block = {};
    return false;
  }
  b->SetVolume(volume);
  if (!FirstStep(*b, BgmOggDecode, BgmOggWritten)) {
    // Set before the thread starts, since a run of 0 would end its loop without another step.
    t.run = 1;
    t.filling = b;
    t.thread = std::thread(BgmDecodeThread, b);
  }
  SoundEngineState.music = b;
  // Music that is switched off still loops, only silenced, so raising the volume is enough to make
  // it heard.
  if (!SoundSettings.on[MusicSetting]) b->SetVolume(platform::kSilentVolume);
  b->Play(true);
  return true;
}

bool PlayVoiceFromArchive(int entry, SoundArchiveFile file, int32_t volume) {
  DecodeThread& t = SoundEngineState.voiceThread;
  StopDecodeThread(t);
  VoiceOggClose();
  t.block = {};
  if (SoundEngineState.voice) SoundEngineState.voice->Stop();
  SoundEngineState.voice.reset();
  SoundArchiveEntry e;
  if (!ReadOggPayload(file, entry, t.block, e)) return false;
  // The 16 extra bytes count in b->Size(), the capacity the decoder is given, but not in the
  // length that NoteVoiceLength times.
  Buffer b = NewBuffer(1, size_t{e.decodedLength} + 16, file, entry, volume);
  if (!b) {
    t.block = {};
    return false;
  }
  b->SetPan(SpeakerPan());
  if (VoiceOggOpen(t.block.data(), e.size, b->Size()) != 1) {
    t.block = {};
    return false;
  }
  b->SetVolume(volume);
  if (!FirstStep(*b, VoiceOggDecode, VoiceOggWritten)) {
    t.run = 1;
    t.filling = b;
    t.thread = std::thread(VoiceDecodeThread, b);
  }
  SoundEngineState.voice = b;
  NoteVoiceLength(e.decodedLength);
  b->Play(false);
  return true;
}

Buffer LoadSeSlot(int entry, SoundArchiveFile file, int32_t volume, Buffer& old, int slot) {
  if (slot < 0 || slot >= SeDecodeSlotCount) return nullptr;
  // Two stops are needed: the slot about to be reused may fill some other buffer, and old may be
  // filled by some other slot. A bad slot number returns earlier and leaves old alone.
  StopSeSlot(slot);
  ReleaseSlotBuffer(old);
  DecodeThread& t = SoundEngineState.seSlots[slot];
  SoundArchiveEntry e;
  if (!ReadOggPayload(file, entry, t.block, e)) return nullptr;
  Buffer b = NewBuffer(1, size_t{e.decodedLength} + 16, file, entry, volume);
  if (!b) return nullptr;
  b->SetPan(SpeakerPan());
  if (SeOggOpen(t.block.data(), e.size, b->Size(), slot) != 1) return nullptr;
  b->SetVolume(volume);
  const bool done = SeOggDecode(b->Lock().data(), slot) != 0;
  b->MarkWritten(SeOggWritten(slot));
  if (done) {
    SeOggClose(slot);
    b->Unlock();
  } else {
    t.run = 1;
    t.filling = b;
    t.thread = std::thread(SeDecodeThread, slot, b);
  }
  return b;
}

Buffer LoadPcmSoundBuffer(int entry, SoundArchiveFile file) { return LoadRepeatedPcmSoundBuffer(entry, std::move(file), 1); }

Buffer LoadRepeatedPcmSoundBuffer(int entry, SoundArchiveFile file, int64_t n) {
  SoundArchiveEntry e;
  std::vector<uint8_t> payload;
  const bool ok = ReadPcmEntry(file.file, entry, e) && ReadSoundPayload(file.file, e, 0, payload);
  file.file = platform::InputFile();
  // n copies must fit one buffer; the product is checked before anything is allocated.
  if (!ok || n < 1 || e.size == 0 || n > static_cast<int64_t>(platform::kMaxSoundBufferBytes / e.size)) return nullptr;
  Buffer b = platform::CreateSoundBuffer(1, static_cast<size_t>(n) * e.size);
  if (!b) return nullptr;
  b->SetLabel(file.name, entry);
  std::span<uint8_t> bytes = b->Lock();
  // With e.size 1,000 and n 3, the copies begin at bytes 0, 1,000 and 2,000 of a 3,000-byte
  // buffer.
  for (int64_t i = 0; i < n; ++i) std::copy(payload.begin(), payload.end(), bytes.begin() + i * e.size);
  b->Unlock();
  return b;
}

}  // namespace sound
