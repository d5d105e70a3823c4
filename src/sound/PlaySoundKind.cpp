// PlaySoundKind: one kind code and an entry name every sound the engine plays. The rows are tested
// in this order.
#include <cstdio>
#include <string>

#include "engine/MissingFile.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"

namespace sound {
namespace {

// The program ends at the loop's next turn.
bool MissingArchive(const char* code) {
  // This false is the only failure PlaySoundKind can return. An entry that cannot be loaded from
  // an archive that did open, a sound switched off and an unknown kind all count as true.
  engine::ReportMissingFile(engine::ErrorCodeText(code));
  return false;
}

constexpr const char* kMusicMissing = "0x18576503";
constexpr const char* kSeMissing = "0x18546504";
constexpr const char* kVoice0Missing = "0x18525410";
constexpr const char* kVoice1Missing = "0x18505420";
constexpr const char* kVoiceMissing = "0x18512230";

int32_t SeVolume() { return SoundLevelVolume(SoundSettings.level[EffectSetting]); }
bool SeOn() { return SoundSettings.on[EffectSetting] != 0; }

std::string NumberedVoiceArchive(int64_t archive) {
  char name[40];
  // At least two digits: 3 gives "snd\data03.qvx" and 12 gives "snd\data12.qvx".
  std::snprintf(name, sizeof name, "snd\\data%.2lld.qvx", static_cast<long long>(archive));
  return name;
}

bool PlaySeKind1(int entry) {
  SoundArchiveFile f;
  if (!OpenSoundArchive("data04.qvx", f)) return MissingArchive(kSeMissing);
  SoundEngineStateRecord& s = SoundEngineState;
  const int r = s.rotation;
  // The StopSounds bits of buffers 0 to 3. The last is 0x20 because 0x10 has another meaning
  // there: it silences buffer 0 without releasing it.
  const int masks[] = {2, 4, 8, 0x20};
  StopSounds(masks[r]);
  s.se[r] = LoadSeSlot(entry, std::move(f), SeVolume(), s.se[r], r);
  if (s.se[r] && SeOn()) s.se[r]->Play(false);
  // Four buffers in turn let up to four effects overlap, and a fifth replaces the oldest. The turn
  // moves on even when the load failed or effects are switched off.
  s.rotation = (r + 1) % 4;
  return true;
}

bool PlayVoiceKind2To4(int kind, int entry) {
  static const char* const names[] = {"Snd\\data00.qvx", "Snd\\data01.qvx", "Snd\\data02.qvx"};
  static const char* const codes[] = {kVoice0Missing, kVoice1Missing, kVoiceMissing};
  SoundArchiveFile f;
  if (!OpenSoundArchive(names[kind - 2], f)) return MissingArchive(codes[kind - 2]);
  // The kind is also the index into SoundSettings. The test comes after the opening, so a missing
  // archive is reported even with this voice switched off, while a voice already playing is left
  // alone.
  if (!SoundSettings.on[kind]) return true;
  StopSounds(1);
  SoundEngineState.voiceThread.run = 1;
  PlayVoiceFromArchive(entry, std::move(f), VoiceLevelVolume(SoundSettings.level[kind]));
  // Kind 3 stores 1 here, the number SetVolumeLevel looks for before it applies a kind 3 level to
  // the held voice.
  SoundEngineState.lastVoiceArchiveNumber = kind - 2;
  return true;
}

// Kind 5 into the extra buffer, kind 6 into SE buffer 0, both through slot 4.
bool PlayOnceThroughSlot4(Buffer& target, int entry, bool silentWhenOff) {
  SoundArchiveFile f;
  if (!OpenSoundArchive("data04.qvx", f)) return MissingArchive(kSeMissing);
  ReleaseSlotBuffer(target);
  target = LoadSeSlot(entry, std::move(f), SeVolume(), target, 4);
  if (!target) return true;
  // With effects off, kind 5 stays loaded but unstarted. Kind 6 runs silently instead, so code
  // that watches buffer 0, such as PlayRandomSe, still finds it busy for the length of the sound.
  if (SeOn()) {
    target->Play(false);
  } else if (silentWhenOff) {
    target->SetVolume(platform::kSilentVolume);
    target->Play(false);
  }
  return true;
}

bool PlayRepeatedPcm(int64_t n, int entry) {
  SoundArchiveFile f;
  if (!OpenSoundArchive("data04.qvx", f)) return MissingArchive(kSeMissing);
  Buffer& se0 = SoundEngineState.se[0];
  ReleaseSlotBuffer(se0);
  se0 = LoadRepeatedPcmSoundBuffer(entry, std::move(f), n);
  if (!se0) return true;
  se0->SetVolume(SeOn() ? SeVolume() : platform::kSilentVolume);
  se0->Play(false);
  return true;
}

// The voice rows that replay a held voice (the rows 7 to 100, 101 and up, 0x10000000 + c).
// setting: index of on and level; archive: the "snd\data%.2d.qvx" number.
bool PlayNumberedVoice(int entry, int64_t archive, int setting, bool exRow) {
  if (setting < 0 || setting >= SoundSettingCount) return true;  // outside SoundSettings: not a kind
  SoundEngineStateRecord& s = SoundEngineState;
  const bool on = SoundSettings.on[setting] != 0;
  const int32_t volume = VoiceLevelVolume(SoundSettings.level[setting]);
  // The two families remember their entries apart. The ex rows compare the archive with
  // lastVoiceArchiveNumber, which kinds 2 to 4 also set, so a voice of those kinds from another
  // archive makes the next ex request load again.
  const bool same = exRow ? entry == s.lastVoiceExEntry && archive == s.lastVoiceArchiveNumber
                          : entry == s.lastVoiceEntry && archive == s.lastVoiceArchive;
  if (same && s.voice && on) {
    RestartOnce(*s.voice, volume);
    return true;
  }
  SoundArchiveFile f;
  if (!OpenSoundArchive(NumberedVoiceArchive(archive), f)) return MissingArchive(kVoiceMissing);
  // Nothing is remembered for a voice that is switched off, so asking for it again once it is on
  // does not count as a repeat because of this call.
  if (!on) return true;
  if (exRow) {
    s.lastVoiceExEntry = entry;
  } else {
    s.lastVoiceEntry = entry;
    s.lastVoiceArchive = static_cast<int>(archive);
  }
  s.voiceThread.run = 1;
  PlayVoiceFromArchive(entry, std::move(f), volume);
  s.lastVoiceArchiveNumber = static_cast<int>(archive);
  return true;
}

bool PlaySystemSound(const Buffer& b) {
  if (b && SeOn()) RestartOnce(*b, SeVolume());
  return true;
}

bool PlayReusedExtraSe(int entry) {
  // Unlike the other effect rows, this one returns before it opens the archive, so with effects
  // off a missing archive goes unreported.
  if (!SeOn()) return true;
  SoundEngineStateRecord& s = SoundEngineState;
  if (s.extraSe && s.lastExtraSeEntry == entry) {
    RestartOnce(*s.extraSe, SeVolume());
    return true;
  }
  SoundArchiveFile f;
  if (!OpenSoundArchive("data04.qvx", f)) return MissingArchive(kSeMissing);
  // Decode slot 4 and the extra buffer are stopped before both are filled again.
  StopSounds(0x40);
  s.extraSe = LoadSeSlot(entry, std::move(f), SeVolume(), s.extraSe, 4);
  if (s.extraSe) s.extraSe->Play(false);
  s.lastExtraSeEntry = entry;
  return true;
}

}  // namespace

bool PlaySoundKind(int kind, int entry) {
  SoundEngineStateRecord& s = SoundEngineState;
  if (kind == KindMusic) {
    SoundArchiveFile f;
    if (!OpenSoundArchive("data05.qvx", f)) return MissingArchive(kMusicMissing);
    // The archive was opened just to learn whether it is there; PlayBgmFromArchive gets the entry
    // number and no file.
    f = {};
    s.musicThread.run = 1;
    PlayBgmFromArchive(entry, SoundLevelVolume(SoundSettings.level[MusicSetting]));
    return true;
  }
  if (kind == KindSe) return PlaySeKind1(entry);
  if (kind >= 2 && kind <= 4) return PlayVoiceKind2To4(kind, entry);
  if (kind == KindExtraSe) return PlayOnceThroughSlot4(s.extraSe, entry, false);
  if (kind == KindSeOnBuffer0) return PlayOnceThroughSlot4(s.se[0], entry, true);
  // A negative kind has its high bits set too, so the comparison keeps it out of both bit tests. A
  // code with both bits counts as repeated PCM because that row comes first.
  if (kind > KindSeOnBuffer0 && (kind & KindRepeatedPcmBit)) {
    return PlayRepeatedPcm(int64_t{kind} - KindRepeatedPcmBit, entry);
  }
  if (kind > KindSeOnBuffer0 && (kind & KindVoiceExBit)) {
    // For example 0x10000003 gives c = 3: archive "snd\data03.qvx" with the setting three places
    // after FirstVoiceSetting. The sum is capped before it is narrowed to int, and
    // PlayNumberedVoice turns away an index outside the settings.
    const int64_t c = int64_t{kind} - KindVoiceExBit;
    return PlayNumberedVoice(entry, c, static_cast<int>(std::min<int64_t>(FirstVoiceSetting + c, 1 << 20)), true);
  }
  // These single codes have to be tested before the open-ended range below, which would take any
  // of them that lies inside it for a voice.
  switch (kind) {
    case KindHoverSound: return PlaySystemSound(s.hover);
    case KindClickSound: return PlaySystemSound(s.click);
    case KindPromptSound: return PlaySystemSound(s.prompt);
    case KindMenuSoundA: return PlaySystemSound(s.menuA);
    case KindMenuSoundB: return PlaySystemSound(s.menuB);
    case KindReusedExtraSe: return PlayReusedExtraSe(entry);
    default: break;
  }
  // Kind 101 plays from archive 1 and kind 102 from archive 2, all under one shared setting. In
  // the row below the archive number picks the setting as well: kind 9 means archive 2 and the
  // setting two places after the first.
  if (kind >= KindAllVoices) return PlayNumberedVoice(entry, kind - 100, AllVoicesSetting, false);
  if (kind >= KindFirstNumberedVoice) {
    return PlayNumberedVoice(entry, kind - KindFirstNumberedVoice, FirstVoiceSetting + kind - KindFirstNumberedVoice, false);
  }
  return true;
}

}  // namespace sound
