/*
 * Tests points against option records and applies level changes to the shared sound settings. A
 * setter stores the level, plays the group's sample if it has one and the level is new, and
 * adjusts the live volume where that can be heard now. The setters don't look at the group's on
 * switch, so that check belongs to the caller.
 */
#include "screens/OptionControls.h"

#include "engine/Commands.h"
#include "engine/DisplayModes.h"
#include "screens/OptionSettings.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"
#include "story/MessageRecords.h"

namespace screens::option {

namespace {

constexpr int kChildWindowMovieMode = 25;
constexpr int kAllVoicesKindBase = 100;

sound::SoundSettingsRecord& Sound() { return sound::SoundSettings; }

}  // namespace

bool Holds(const OptionButtonRecord& r, int x, int y) {
  // The far edges are summed in 64 bits so a large x + w can't overflow. A record at x 100 with w
  // 20 holds 100 to 120, which is 21 columns.
  return r.flags != 0 && x >= r.x && int64_t{x} <= int64_t{r.x} + r.w && y >= r.y && int64_t{y} <= int64_t{r.y} + r.h;
}

bool VoiceOn(int32_t v) { return v >= 0 && v < OptionVoiceEntries && Sound().on[2 + v] != 0; }

bool MusicPreviewed() {
  return engine::OptionReturnState.GameMode != kChildWindowMovieMode && sound::SoundEngineState.music &&
         Sound().currentMusicNumber != 0;
}

int32_t ShownVoice() {
  const int i = engine::OptionReturnState.BacklogViewIndex;
  return i >= 0 && i < story::MessageRecordCount ? story::MessageRecords[i].voiceCharacter : -1;
}

bool WideAnswers() { return OptionSettings.FullScreenFlag == 0 && !engine::IsDesktop4By3(); }

void ShowHighlight(const OptionButtonRecord& r, int32_t sx, int32_t sy, int32_t flags, int32_t value) {
  OptionButtonTable[OptionHighlightRecord] = {r.x, r.y, r.w, r.h, 0, 0, sx, sy, flags, value};
}

void HideHighlight() { OptionButtonTable[OptionHighlightRecord].flags = 0; }

void SetMusicLevel(int32_t level) {
  Sound().level[0] = level;
  if (MusicPreviewed()) sound::SetVolumeLevel(0, level);
}

void SetEffectLevel(int32_t level, bool click) {
  // A held drag calls this on every mouse move, so the sample plays only when the level really
  // changes.
  if (Sound().level[1] != level) {
    Sound().level[1] = level;
    sound::PlaySoundKind(sound::KindReusedExtraSe, OptionSamples.effect);
  }
  // A click sets channel 0 directly: level 20 gives 0, level 12 gives -1200 and level 0 gives
  // -3000.
  if (click) sound::SetSoundChannelVolume(0, (level - 20) * 150);
  else sound::SetVolumeLevel(1, level);
}

void SetVoiceLevel(int32_t v, int32_t level, int kindBase) {
  if (v < 0 || v >= OptionVoiceEntries) return;
  if (Sound().level[2 + v] != level) {
    Sound().level[2 + v] = level;
    sound::PlaySoundKind(v + kindBase, OptionSamples.voice[v]);
  }
  // The live voice volume follows only when the message on show belongs to this voice; otherwise
  // the level is just stored.
  if (ShownVoice() == v) sound::SetVolumeLevel(2, level);
}

void SetPanelLevel(int32_t v, int32_t level) {
  if (v != OptionAllVoices) {
    SetVoiceLevel(v, level, 7);
    return;
  }
  if (Sound().level[2 + OptionAllVoices] == level) return;
  // The bound includes the all-voices entry itself, which the early return above compares on the
  // next call.
  for (int i = 0; i <= OptionAllVoices; ++i) Sound().level[2 + i] = level;
  sound::PlaySoundKind(OptionSamples.allVoicesVoice + kAllVoicesKindBase, OptionSamples.allVoices);
}

void SetBgLevel(bool voices, int32_t level) {
  int32_t& stored = voices ? sound::BgSoundSettings.voiceLevel : sound::BgSoundSettings.effectLevel;
  if (stored == level) return;
  stored = level;
  sound::BgSoundCommand(voices ? OptionSamples.bgVoice : OptionSamples.bgEffect, voices ? 8000 : 4000, 0);
}

}  // namespace screens::option
