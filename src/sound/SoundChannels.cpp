/*
 * Keeps five channels sounding from sets of registered archive entries. StartSoundChannel picks an
 * entry, loads it as raw PCM or decodes it from Ogg, and leaves the buffer in the channel's row;
 * PollSoundChannels finds a buffer that has ended, releases it and starts the channel again. The
 * row's buffer tells whether a channel is busy, so it must be released before a new start.
 * Compressed bytes live in a parallel table, because the decoder reads from them until it is
 * closed.
 */
#include "sound/SoundChannels.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Rand15.h"
#include "sound/SoundArchive.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"

namespace sound {

SoundChannel SoundChannels[SoundChannelCount]{};
int32_t SoundChannelSetState = 0;

namespace {

// Each channel's compressed block and the flag that lets its decoding go on.
struct ChannelDecode {
  std::vector<uint8_t> block;
  std::atomic<uint8_t> run{0};
};
ChannelDecode channelDecode[SoundChannelCount];

bool ValidChannel(int c) { return c >= 0 && c < SoundChannelCount; }

// The SoundSettings index of a channel: the sound-effect setting for channel 0, else channel - 1.
int SettingOf(int c) { return c == 0 ? EffectSetting : c - 1; }

Buffer LoadSoundChannelOgg(int entry, SoundArchiveFile file, int32_t volume, int c);
void DecodeSoundChannelRest(int c);

}  // namespace

// The buffers stay, so a sound that is playing is not cut off. When it ends, the poll releases it
// and the start finds nothing registered.
void ResetSoundChannels() {
  for (SoundChannel& ch : SoundChannels) {
    std::memset(ch.fileEntries, 0, sizeof ch.fileEntries);
    ch.fileCount = 0;
    ch.once = 0;
    ch.rawPcm = 0;
  }
  SoundChannelSetState = 0;
}

void RegisterSoundChannelFile(int entry, int once, int channel, int fileSlot, const char* name, bool rawPcm) {
  if (!ValidChannel(channel) || fileSlot < 0 || fileSlot >= SoundChannelFileSlots) return;
  SoundChannel& ch = SoundChannels[channel];
  ch.fileEntries[fileSlot] = entry;
  // This flag, the archive name and the raw PCM flag belong to the channel and not to the slot, so
  // the latest registration decides them for all its entries.
  ch.once = once;
  ch.state = 0;
  std::strncpy(ch.archiveName, name ? name : "", SoundChannelNameBytes - 1);
  ch.archiveName[SoundChannelNameBytes - 1] = '\0';
  ch.rawPcm = rawPcm ? 1 : 0;
  // Counts registrations, not the highest slot. The pick draws from slots 0 to count - 1, so slots
  // have to be filled from 0 without gaps.
  ch.fileCount += 1;
}

bool StartSoundChannel(int c) {
  if (!ValidChannel(c)) return false;
  SoundChannel& ch = SoundChannels[c];
  // More registrations than file slots only repeat slots; the pick stays inside the table.
  const int n = std::min(ch.fileCount, SoundChannelFileSlots);
  if (n <= 0) return true;
  if (ch.buffer) return false;
  int pick = (platform::Rand15() / n) % n;
  // The same entry is not picked twice running if there is another. With n = 3, a random 10 gives
  // 10 / 3 % 3 = 0, which becomes 1 if 0 was the last pick; with n = 1 the pick stays 0.
  if (pick == ch.lastPick) pick = (pick + 1) % n;
  ch.lastPick = pick;
  const int entry = ch.fileEntries[pick];
  const int s = SettingOf(c);
  SoundArchiveFile f;
  if (ch.rawPcm) {
    if (OpenSoundArchive(ch.archiveName, f)) {
      ch.buffer = LoadPcmSoundBuffer(entry, std::move(f));
      if (ch.buffer) {
        // Raw PCM follows the effect setting on whichever channel it plays, while the Ogg branch
        // uses the channel's own setting.
        const bool on = SoundSettings.on[EffectSetting] != 0;
        ch.buffer->SetVolume(on ? SoundLevelVolume(SoundSettings.level[EffectSetting]) : platform::kSilentVolume);
        ch.buffer->Play(!ch.once);
      }
    }
  } else if (OpenSoundArchive(std::string("snd\\") + ch.archiveName, f)) {
    ch.buffer = LoadSoundChannelOgg(entry, std::move(f), VoiceLevelVolume(SoundSettings.level[s]), c);
    if (ch.buffer) {
      if (!SoundSettings.on[s]) ch.buffer->SetVolume(platform::kSilentVolume);
      ch.buffer->Play(false);
    }
  }
  // With its count back at 0, a single registered entry is not started again by the poll after it
  // ends.
  if (ch.fileCount == 1) ch.fileCount = 0;
  return true;
}

namespace {

Buffer LoadSoundChannelOgg(int entry, SoundArchiveFile file, int32_t volume, int c) {
  ChannelDecode& d = channelDecode[c];
  d.run = 1;
  SoundArchiveEntry e;
  const bool read = ReadOggEntry(file.file, entry, e) && ReadSoundPayload(file.file, e, OggPayloadSlack, d.block);
  file.file = platform::InputFile();
  ChannelOggClose(c);
  if (!read) return nullptr;
  Buffer b = platform::CreateSoundBuffer(1, size_t{e.decodedLength} + 16);
  if (!b) return nullptr;
  b->SetLabel(file.name, entry);
  b->SetVolume(volume);
  b->SetPan(SpeakerPan());
  // Stored in the row before decoding because DecodeSoundChannelRest takes the buffer from there.
  // A failed opening therefore has to clear the row again, or the channel would look busy.
  SoundChannels[c].buffer = b;
  if (ChannelOggOpen(d.block.data(), e.size, b->Size(), c) != 1) {
    d.block = {};
    SoundChannels[c].buffer.reset();
    return nullptr;
  }
  b->SetVolume(volume);
  // A sound that ends with its first page is finished here. Otherwise the decode loop is entered
  // with the buffer still locked.
  if (ChannelOggDecode(b->Lock().data(), c)) {
    b->MarkWritten(ChannelOggWritten(c));
    b->Unlock();
  } else {
    DecodeSoundChannelRest(c);
  }
  NoteVoiceLength(e.decodedLength);
  return b;
}

void DecodeSoundChannelRest(int c) {
  ChannelDecode& d = channelDecode[c];
  RunDecodeLoop(d.run, *SoundChannels[c].buffer, ChannelOggDecode, ChannelOggWritten, ChannelOggClose, c);
  // The compressed bytes can go only after the loop, since the decoder reads its input blocks from
  // them.
  d.block = {};
  d.run = 1;
}

}  // namespace

void StopSoundChannel(int c) {
  if (!ValidChannel(c)) return;
  SoundChannel& ch = SoundChannels[c];
  // The decoder is closed before the block it points into is freed. The registrations and the last
  // pick are kept, so the channel can be started again from the same set.
  ChannelOggClose(c);
  channelDecode[c].block = {};
  if (ch.buffer) ch.buffer->Stop();
  ch.buffer.reset();
  ch.state = 0;
}

void PauseResumeSoundChannels(bool resume) {
  for (int c = 0; c < SoundChannelCount; ++c) {
    const Buffer& b = SoundChannels[c].buffer;
    if (!b) continue;
    if (!resume) {
      b->Stop();
      continue;
    }
    const uint32_t cursor = b->Position();
    // The same pairing as in SettingOf: channel 3 goes with setting 2 and channel 4 with setting
    // 3. Channels 1 and 2 keep the volume they had.
    if ((c == 0 && !SoundSettings.on[EffectSetting]) || (c == 3 && !SoundSettings.on[2]) ||
        (c == 4 && !SoundSettings.on[3])) {
      b->SetVolume(platform::kSilentVolume);
    }
    if (cursor != 0) b->Play(false);
  }
}

void ReapplySoundChannelMutes() {
  const struct {
    int channel;
    int setting;
  } muted[] = {{0, EffectSetting}, {3, 2}, {4, 3}};
  for (const auto& m : muted) {
    const Buffer& b = SoundChannels[m.channel].buffer;
    if (!b) continue;
    // A setting that is on gets its level back here, so this also ends an earlier mute.
    b->SetVolume(SoundSettings.on[m.setting] ? SoundLevelVolume(SoundSettings.level[m.setting]) : platform::kSilentVolume);
  }
  for (const SoundChannel& ch : SoundChannels) {
    if (ch.buffer) ch.buffer->Play(!ch.once);
  }
}

void StopAllSoundChannels() {
  for (int c = 0; c < SoundChannelCount; ++c) StopSoundChannel(c);
}

void ClearSoundChannelState(int c) {
  if (ValidChannel(c)) SoundChannels[c].state = 0;
}

uint32_t GetSoundChannelPosition(int c) {
  if (!ValidChannel(c) || !SoundChannels[c].buffer) return 0;
  return SoundChannels[c].buffer->Position();
}

void SetSoundChannelVolume(int c, int32_t hundredthsDb) {
  if (ValidChannel(c) && SoundChannels[c].buffer) SoundChannels[c].buffer->SetVolume(hundredthsDb);
}

void PollSoundChannels() {
  if (SoundChannelSetState != 0) return;
  for (int c = 0; c < SoundChannelCount; ++c) {
    const Buffer& b = SoundChannels[c].buffer;
    // A channel without a buffer is passed over, so the first start has to come from elsewhere,
    // and a load that fails ends the channel's run. The stop comes first because StartSoundChannel
    // refuses a channel that still holds a buffer.
    if (b && !b->IsPlaying()) {
      StopSoundChannel(c);
      StartSoundChannel(c);
    }
  }
}

}  // namespace sound
