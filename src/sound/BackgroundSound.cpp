/*
 * Loads, loops and stops the sounds that play behind the scene. Effects are loaded whole through a
 * shared decode slot, while a voice decodes its beginning at once and leaves the rest to a thread
 * of its slot, which reads from the slot's memory block. Stopping a voice therefore has to end the
 * thread before anything it uses is freed. The saved numbers are only read here, to decide what
 * may resume.
 */
#include "sound/BackgroundSound.h"

#include "sound/SoundArchive.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"

namespace sound {

BgSoundSlotsRecord BgSoundSlots;

namespace {

int32_t EffectVolume() { return SoundLevelVolume(BgSoundSettings.effectLevel); }
int32_t VoiceVolume() { return SoundLevelVolume(BgSoundSettings.voiceLevel); }
bool ValidSlot(int slot) { return slot >= 0 && slot < BgSlotCount; }

// A sound of "data04.qvx" through decode slot `decodeSlot`; a missing archive leaves it empty.
void LoadEffect(Buffer& into, int number, int decodeSlot) {
  SoundArchiveFile f;
  if (!OpenSoundArchive("data04.qvx", f)) {
    ReleaseSlotBuffer(into);
    return;
  }
  into = LoadSeSlot(number, std::move(f), EffectVolume(), into, decodeSlot);
}

// The order matters: the thread ends first, then the decoder closes, and only then is the block
// they read from freed. Works on an empty slot too, so loading can call it unconditionally.
void StopVoiceSlot(int slot) {
  StopDecodeThread(BgSoundSlots.voiceThreads[slot]);
  BgVoiceOggClose(slot);
  BgSoundSlots.voiceThreads[slot].block = {};
  if (BgSoundSlots.voices[slot]) BgSoundSlots.voices[slot]->Stop();
  BgSoundSlots.voices[slot].reset();
}

void PlayOnce(const Buffer& b, int32_t volume, int32_t on) {
  if (!b) return;
  // The volume is set even when the switch is off; only the playing is skipped.
  b->SetVolume(volume);
  if (!on) return;
  b->SetPosition(0);
  b->Play(false);
}

}  // namespace

bool BgSoundCommand(int number, int kind, int slot) {
  BgSoundSlotsRecord& s = BgSoundSlots;
  switch (kind) {
    case 0:
      if (!ValidSlot(slot)) break;
      LoadEffect(s.effects[slot], number, BgEffectDecodeSlotFirst + slot);
      if (s.effects[slot]) {
        s.effects[slot]->SetVolume(EffectVolume());
        // With effects switched off the sound is still loaded, so ResumeBgSoundEffects can start
        // it later.
        if (BgSoundSettings.effectOn) s.effects[slot]->Play(true);
      }
      break;
    case 10:
      if (ValidSlot(slot)) ReleaseSlotBuffer(s.effects[slot]);
      break;
    case 20:
      if (ValidSlot(slot)) StopVoiceSlot(slot);
      break;
    case 100:
      for (Buffer& b : s.effects) ReleaseSlotBuffer(b);
      break;
    case 200:
      for (int i = 0; i < BgSlotCount; ++i) StopVoiceSlot(i);
      break;
    case 1000:
      if (ValidSlot(slot)) LoadEffect(s.extraA, number, slot);
      break;
    case 2000:
      LoadEffect(s.extraB, number, 1);
      if (s.extraB) s.extraB->SetVolume(VoiceVolume());
      break;
    case 4000:
      PlayOnce(s.extraA, EffectVolume(), BgSoundSettings.effectOn);
      break;
    case 8000:
      PlayOnce(s.extraB, VoiceVolume(), BgSoundSettings.voiceOn);
      break;
    default:
      break;
  }
  return true;
}

void PlayBgVoiceFromFile(const char* archive, int number, int slot) {
  if (!ValidSlot(slot)) return;
  BgSoundSlots.voiceThreads[slot].run = 1;
  SoundArchiveFile f;
  if (!OpenSoundArchive(archive, f)) return;
  Buffer b = LoadBgVoiceSlot(std::move(f), number, VoiceVolume(), slot);
  if (!b) return;
  b->SetVolume(VoiceVolume());
  if (BgSoundSettings.voiceOn) b->Play(true);
}

Buffer LoadBgVoiceSlot(SoundArchiveFile file, int number, int32_t volume, int slot) {
  if (!ValidSlot(slot)) return nullptr;
  // Whatever the slot held goes first, since its thread and block are about to be reused.
  StopVoiceSlot(slot);
  DecodeThread& t = BgSoundSlots.voiceThreads[slot];
  SoundArchiveEntry e;
  const bool read = ReadOggEntry(file.file, number, e) && ReadSoundPayload(file.file, e, OggPayloadSlack, t.block);
  // Closes the archive: from here on the decoder reads the copy in t.block.
  file.file = platform::InputFile();
  if (!read) return nullptr;
  Buffer b = platform::CreateSoundBuffer(1, size_t{e.decodedLength} + 16);
  // The decoder keeps reading from the block, so the block must stay in place until decoding ends;
  // a failed open frees it at once.
  if (!b || BgVoiceOggOpen(t.block.data(), e.size, b->Size(), slot) != 1) {
    t.block = {};
    return nullptr;
  }
  b->SetLabel(file.name, number);
  b->SetVolume(volume);
  // The first piece is decoded right here, so there is something to play on return. A nonzero
  // result means that was all, and no thread is needed.
  const bool done = BgVoiceOggDecode(b->Lock().data(), slot) != 0;
  b->MarkWritten(BgVoiceOggWritten(slot));
  if (done) {
    b->Unlock();
  } else {
    // Set before the thread starts, as its loop watches this flag. The thread gets its own handle
    // to the buffer.
    t.run = 1;
    t.filling = b;
    t.thread = std::thread(BgVoiceDecodeThread, slot, b);
  }
  BgSoundSlots.voices[slot] = b;
  return b;
}

void BgVoiceDecodeThread(int slot, Buffer buffer) {
  DecodeThread& t = BgSoundSlots.voiceThreads[slot];
  RunDecodeLoop(t.run, *buffer, BgVoiceOggDecode, BgVoiceOggWritten, BgVoiceOggClose, slot);
  t.block = {};
  t.run = 1;
}

void ResumeBgSoundEffects(bool resume) {
  for (int i = 0; i < BgSlotCount; ++i) {
    const Buffer& b = BgSoundSlots.effects[i];
    // Both are needed: a loaded buffer and a saved number that isn't 0.
    if (!b || BgSoundSlots.effectNumbers[i] == 0) continue;
    if (resume) {
      b->SetVolume(EffectVolume());
      b->Play(true);
    } else {
      // Stopped but not released, so resuming needs no new load.
      b->Stop();
    }
  }
}

void ResumeBgVoices(bool resume) {
  for (int i = 0; i < BgSlotCount; ++i) {
    const Buffer& b = BgSoundSlots.voices[i];
    if (!b || BgSoundSlots.voiceNumbers[i] == 0) continue;
    if (resume) {
      b->SetVolume(VoiceVolume());
      b->Play(true);
    } else {
      b->Stop();
    }
  }
}

// Goes through the stop-all kinds, which leave the saved effect and voice numbers as they are.
void StopBackgroundSound() {
  BgSoundCommand(0, 100, 0);
  BgSoundCommand(0, 200, 0);
  ReleaseSlotBuffer(BgSoundSlots.extraA);
  ReleaseSlotBuffer(BgSoundSlots.extraB);
}

}  // namespace sound
