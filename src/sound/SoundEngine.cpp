// Start-up and shut-down of the sound engine, the stops, and the small calls other parts make.
#include "sound/SoundEngine.h"

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"

namespace sound {

SoundEngineStateRecord SoundEngineState;
RandomSeStateRecord RandomSeState{};

namespace {

void Release(Buffer& b) {
  if (b) b->Stop();
  b.reset();
}

// A system sound from "data04.qvx", opened anew for each.
void LoadSystemSound(Buffer& into, int entry, int slot) {
  SoundArchiveFile f;
  // Without the archive the buffer stays as it was. An empty one is no error later, since
  // PlaySystemSound and PlayCountdownTick skip it.
  if (!OpenSoundArchive("data04.qvx", f)) return;
  into = LoadSeSlot(entry, std::move(f), SoundLevelVolume(SoundSettings.level[EffectSetting]), into, slot);
}

}  // namespace

// False means only that the audio device did not open. A missing effect archive still gives true
// and leaves the system sounds empty.
bool InitSound() {
  if (!platform::OpenAudioDevice()) return false;
  SoundEngineState.deviceOpen = true;
  SoundEngineState.rotation = 0;
  for (Buffer& b : SoundEngineState.se) b.reset();
  SoundEngineState.extraSe.reset();
  SoundArchiveFile f;
  if (!OpenSoundArchive("data04.qvx", f)) return true;
  f = {};
  // The numbers are the archive entry and the decode slot. Slots 2 to 4 are shared with the
  // ordinary effects; each system sound has a buffer of its own.
  LoadSystemSound(SoundEngineState.hover, 7, 3);
  LoadSystemSound(SoundEngineState.click, 9, 4);
  LoadSystemSound(SoundEngineState.prompt, 4, 2);
  return true;
}

void ShutdownSound() {
  SoundEngineStateRecord& s = SoundEngineState;
  // Decoding is stopped first, then the buffers it fills are released, and the device is closed
  // last. Because deviceOpen is cleared, a second call does not close the device again.
  StopBgm();
  StopSounds(1);
  StopAllSoundChannels();
  StopBackgroundSound();
  for (int k = 0; k < SeDecodeSlotCount; ++k) {
    StopSeSlot(k);
    s.seSlots[k].block = {};
  }
  for (Buffer* b : {&s.se[0], &s.se[1], &s.se[2], &s.se[3], &s.extraSe, &s.hover, &s.click, &s.prompt, &s.menuA,
                    &s.menuB, &s.countdownTick}) {
    Release(*b);
  }
  if (s.deviceOpen) platform::CloseAudioDevice();
  s.deviceOpen = false;
}

void StopBgm() {
  DecodeThread& t = SoundEngineState.musicThread;
  // The thread has to end before its compressed block and the music buffer go away, since it works
  // on both.
  StopDecodeThread(t);
  t.block = {};
  Release(SoundEngineState.music);
  BgmOggClose();
}

void StopSounds(int mask) {
  SoundEngineStateRecord& s = SoundEngineState;
  if ((mask & 1) && s.voice) {
    StopDecodeThread(s.voiceThread);
    VoiceOggClose();
    s.voiceThread.block = {};
    Release(s.voice);
  }
  if (mask & 2) {
    // In random mode buffer 0 is stopped but kept, because PlayRandomSe switches the mode off when
    // it finds that buffer empty.
    if (RandomSeState.mode) {
      if (s.se[0]) s.se[0]->Stop();
    } else {
      StopSeSlot(0);
      ReleaseSlotBuffer(s.se[0]);
    }
  }
  // Bits 4, 8 and 0x20 stand for buffers 1, 2 and 3, each with the decode slot of the same number.
  // A mask of 12 thus stops buffers 1 and 2.
  const int rotating[] = {4, 8, 0x20};
  for (int i = 0; i < 3; ++i) {
    if (mask & rotating[i]) {
      StopSeSlot(i + 1);
      ReleaseSlotBuffer(s.se[i + 1]);
    }
  }
  if (mask & 0x40) {
    StopSeSlot(4);
    ReleaseSlotBuffer(s.extraSe);
  }
  // Buffer 0 is silenced and stopped but stays loaded, so ReplaySeBuffer can start it again. If
  // bit 2 was also set outside random mode, the buffer is already gone.
  if ((mask & 0x10) && s.se[0]) {
    s.se[0]->SetVolume(platform::kSilentVolume);
    s.se[0]->Stop();
  }
}

void SetVolumeLevel(int kind, int level) {
  SoundEngineStateRecord& s = SoundEngineState;
  if (kind == 0 && s.music) s.music->SetVolume(SoundLevelVolume(level));
  if (kind == 1 && s.se[0]) s.se[0]->SetVolume(SoundLevelVolume(level));
  // Kinds 2 and 3 share one voice buffer. Kind 3 applies only while the last voice came from
  // archive 1, so its level does not change a voice from another archive.
  if ((kind == 2 || (kind == 3 && s.lastVoiceArchiveNumber == 1)) && s.voice) s.voice->SetVolume(VoiceLevelVolume(level));
}

void SetBgmBufferVolume(int32_t hundredthsDb) {
  if (SoundEngineState.music) SoundEngineState.music->SetVolume(hundredthsDb);
}

void MuteBgmOnDeactivate(int active) {
  Buffer& music = SoundEngineState.music;
  if (!music) return;
  if (!active) {
    music->SetVolume(platform::kSilentVolume);
  } else if (SoundSettings.on[MusicSetting]) {
    music->SetVolume(SoundLevelVolume(SoundSettings.level[MusicSetting]));
  }
}

// UpdateBgmFade measures the elapsed time from this moment, so it has to be set when a fade
// begins.
void MarkBgmFadeStart() { SoundEngineState.fadeStart = platform::NowMs(); }
int GetSeRoundRobinIndex() { return SoundEngineState.rotation; }
// No archive entry has a negative number, so the next numbered voice is loaded anew and not
// replayed.
void ForgetLastVoice() { SoundEngineState.lastVoiceEntry = -1; }
void ForgetLastVoiceEx() { SoundEngineState.lastVoiceExEntry = 0; }

void ReplaySeBuffer() {
  if (SoundEngineState.se[0]) SoundEngineState.se[0]->Play(false);
}

void ReloadSystemSounds(int hover, int click, int prompt) {
  SoundEngineStateRecord& s = SoundEngineState;
  // The two menu sounds are dropped as well and stay empty until LoadMenuSounds fills them. If the
  // archive cannot be opened, all five remain silent.
  for (Buffer* b : {&s.hover, &s.click, &s.prompt, &s.menuA, &s.menuB}) ReleaseSlotBuffer(*b);
  SoundArchiveFile f;
  if (!OpenSoundArchive("data04.qvx", f)) return;
  f = {};
  LoadSystemSound(s.hover, hover, 3);
  LoadSystemSound(s.click, click, 4);
  LoadSystemSound(s.prompt, prompt, 2);
}

void LoadMenuSounds(int a, int b) {
  LoadSystemSound(SoundEngineState.menuA, a, 3);
  LoadSystemSound(SoundEngineState.menuB, b, 4);
}

void LoadCountdownTickSe() {
  // Loaded once and then kept, so repeated calls cost nothing while the buffer is held.
  if (!SoundEngineState.countdownTick) LoadSystemSound(SoundEngineState.countdownTick, 13, 0);
}

void PlayCountdownTick() {
  if (SoundEngineState.countdownTick) {
    RestartOnce(*SoundEngineState.countdownTick, SoundLevelVolume(SoundSettings.level[EffectSetting]));
  }
}

}  // namespace sound
