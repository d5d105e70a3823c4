// The option screen's hover with its drags, its click and the right click's return.
#include <algorithm>

#include "engine/CommandNumbers.h"
#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/Input.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "movie/MovieControl.h"
#include "platform/Input.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "render/EffectRecords.h"
#include "render/Scene.h"
#include "screens/OptionControls.h"
#include "screens/OptionScreen.h"
#include "screens/OptionScreenState.h"
#include "screens/OptionSettings.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundChannels.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"

namespace screens {

namespace {

using namespace option;
using engine::EngineLock;
using engine::EngineLockGuard;

constexpr int32_t kHighlightShown = 8, kFromOverlay = 0x10;
constexpr int32_t kBgEffectHover = 1000, kBgVoiceHover = 2000;
constexpr int32_t kMusicOwner = 1, kEffectOwner = 2, kVoiceOwner = 3;
constexpr int kGeneralHovered = 241, kGeneralClicked = 200;
constexpr int kChildWindowMovieMode = 25, kJpegMovieMode = 40;
constexpr int32_t kSilent = -10000;
constexpr int kDefaultLevel = 10, kDefaultEffectLevel = 12, kResetSwitches = 6;

sound::SoundSettingsRecord& Sound() { return sound::SoundSettings; }
OptionButtonRecord& Highlight() { return OptionButtonTable[OptionHighlightRecord]; }
void SetHovered(int32_t n) { Highlight().value = n; }

bool Held() { return platform::IsKeyDown(platform::Key::LeftButton); }
// One drag at a time: 0 means free, and a control may act only if nobody or itself owns the drag.
// This keeps a drag begun on one slider from changing another it passes over. Voice v owns as 3 +
// v, so voice 5 is owner 8.
bool OwnerIs(int32_t owner) { return OptionDragOwner == 0 || OptionDragOwner == owner; }

bool Group(const OptionButtonRecord& r, int32_t group) { return (r.flags & group) != 0; }

// One hover record: true when it ended the call.
bool HoverGeneral(int n, bool& dragging) {
  const OptionButtonRecord& r = OptionButtonTable[n];
  if (r.flags & (OptionButton | OptionShadowToggle)) {
    // During a drag a button neither lights up nor ends the call. Setting dragging stops the
    // record loop, and the later tests still run, so a colour slider can follow the pointer and a
    // released button is noticed.
    if (OptionDragOwner != 0) {
      dragging = true;
      return false;
    }
    ShowHighlight(r, r.hoverX, r.hoverY, kHighlightShown, n);
    return true;
  }
  if (!(r.flags & OptionStep)) return true;
  // The hovered number is set even with the mouse button up, so the step's pop-up shows without a
  // drag.
  SetHovered(n);
  if (!Held()) return true;
  if (Group(r, OptionMusicGroup)) {
    // A group that is switched off keeps its level, and no drag starts on it.
    if (OwnerIs(kMusicOwner) && Sound().on[0]) {
      HideHighlight();
      SetMusicLevel(r.value);
      OptionDragOwner = kMusicOwner;
    }
  } else if (Group(r, OptionEffectGroup)) {
    if (OwnerIs(kEffectOwner) && Sound().on[1]) {
      if (Sound().level[1] != r.value) HideHighlight();
      SetEffectLevel(r.value, false);
      OptionDragOwner = kEffectOwner;
    }
  } else if (Group(r, OptionVoiceGroup | OptionCharacterVoiceGroup)) {
    // On a step record onX is the voice index and value the level.
    const int32_t v = r.onX;
    const bool perCharacter = Group(r, OptionCharacterVoiceGroup);
    if (OwnerIs(kVoiceOwner + v) && VoiceOn(v)) {
      HideHighlight();
      SetVoiceLevel(v, r.value, perCharacter ? 262 : 7);
      // Steps of the per-character group respect a running drag but never claim one.
      if (!perCharacter) OptionDragOwner = kVoiceOwner + v;
    }
  }
  return true;
}

bool HoverPanel(int x, int y) {
  const OptionButtonRecord& parts = OptionButtonTable[OptionPanelPartsRecord];
  const OptionButtonRecord& base = OptionButtonTable[OptionPanelBaseRecord];
  const OptionButtonRecord& roll = OptionButtonTable[OptionPanelRollRecord];
  if (parts.flags == 0) return false;
  // Holds rejects a record with flags 0, so the base's rectangle is tested through a copy with
  // flags 1. The base then answers whatever its own flags are.
  if (Holds({base.x, base.y, base.w, base.h, 0, 0, 0, 0, 1, 0}, x, y)) {
    ShowHighlight(base, roll.onX, roll.onY, kHighlightShown | kFromOverlay, OptionPanelBaseRecord);
    // Reaching the base button ends a drag even while the mouse button is still down.
    OptionDragOwner = 0;
    return true;
  }
  const int32_t v = parts.value;
  for (const OptionButtonRecord& step : OptionVoiceTables.panelSteps) {
    // A panel step's right edge is one pixel in.
    if (!Holds(step, x, y) || x == step.x + step.w) continue;
    // Everything in the panel reports the base record as hovered, so the whole panel shares one
    // pop-up.
    SetHovered(OptionPanelBaseRecord);
    if (Held() && OwnerIs(kVoiceOwner + v) && VoiceOn(v)) {
      HideHighlight();
      SetPanelLevel(v, step.value);
      OptionDragOwner = kVoiceOwner + v;
    }
    return true;
  }
  for (int i = 0; i < OptionAllVoices; ++i) {
    const OptionButtonRecord& select = OptionVoiceTables.voiceSelect[i];
    if (!Holds(select, x, y)) continue;
    // The roll record holds two looks: x/y for the voice buttons here and onX/onY for the base
    // button above.
    ShowHighlight(select, roll.x, roll.y, kHighlightShown | kFromOverlay, OptionPanelBaseRecord);
    return true;
  }
  const OptionButtonRecord& all = OptionVoiceTables.voiceSelect[OptionAllVoices];
  if (Holds(all, x, y)) {
    ShowHighlight(all, all.hoverX, all.hoverY, kHighlightShown | kFromOverlay, OptionPanelBaseRecord);
    return true;
  }
  return false;
}

// A colour slider's track: its knob may run 255 pixels past its width.
bool OnTrack(const OptionButtonRecord& s, int x, int y) {
  return s.flags != 0 && x >= s.x && int64_t{x} <= int64_t{s.x} + s.w + 255 && y >= s.y && int64_t{y} <= int64_t{s.y} + s.h;
}

void SetColorComponent(int c, int32_t value) {
  OptionButtonRecord& s = OptionButtonTable[OptionColorSliderRecord + c];
  // The value is clamped because a drag can leave the track on either side: for a track at x 100,
  // pointer x 400 gives 300 and is stored as 255, and x 90 gives -10 and is stored as 0.
  s.value = std::clamp(value, 0, 255);
  // The order must match the slider records: red, green, blue, alpha.
  int32_t* components[4] = {&WindowColor.r, &WindowColor.g, &WindowColor.b, &WindowColor.a};
  *components[c] = s.value;
}

bool HoverColorSliders(int x, int y) {
  for (int c = 0; c < 4; ++c) {
    const int n = OptionColorSliderRecord + c;
    const OptionButtonRecord& s = OptionButtonTable[n];
    if (s.flags == 0) continue;
    // Only the slider picked by the last click can be dragged. Its own track isn't tested here, so
    // the knob keeps following a pointer that has slipped off it.
    if (Held() && OwnerIs(n) && OptionColorSlider == n) {
      SetColorComponent(c, x - s.x);
      SetHovered(n);
      // Repaints on every move of the drag, so the pictures show the colour while it is being
      // chosen.
      RepaintWindowColor();
      OptionDragOwner = n;
      return true;
    }
    if (OnTrack(s, x, y)) {
      SetHovered(n);
      return true;
    }
  }
  return false;
}

bool HoverBackgroundSound(int x, int y, bool voices) {
  const OptionSwitchRecord& sw = voices ? OptionVoiceTables.bgVoiceSwitch : OptionVoiceTables.bgEffectSwitch;
  if (!sw.enabled) return false;
  const int32_t hover = voices ? kBgVoiceHover : kBgEffectHover;
  if (Holds(sw.record, x, y)) {
    ShowHighlight(sw.record, sw.record.hoverX, sw.record.hoverY, kHighlightShown, hover);
    return true;
  }
  const bool on = voices ? sound::BgSoundSettings.voiceOn != 0 : sound::BgSoundSettings.effectOn != 0;
  for (const OptionButtonRecord& step : voices ? OptionVoiceTables.bgVoiceSteps : OptionVoiceTables.bgEffectSteps) {
    if (!Holds(step, x, y)) continue;
    // Only a switched-on group can be dragged. The hover number, 1000 or 2000, doubles as the drag
    // owner.
    if (Held() && on && OwnerIs(hover)) {
      HideHighlight();
      SetBgLevel(voices, step.value);
      OptionDragOwner = hover;
    }
    return true;
  }
  return false;
}

// Full screen as the settings ask (wide when the option is on and the desktop wide); a refused
// switch clears the flag again, so it says what the player sees.
void SwitchToFullScreen() {
  // The flag is set before the switch, so a refusal that clears it during the call isn't
  // overwritten afterwards.
  OptionSettings.FullScreenFlag = 1;
  engine::SwitchToFullScreen();
}

void DropToWindowIfFull() {
  if (OptionSettings.FullScreenFlag) engine::DropToWindow();
  OptionSettings.FullScreenFlag = 0;
}

// Switches 0-5 on, levels 0-5 to level.
void ResetFirstSettings() {
  // Entry 0 is music, 1 effects and 2 to 5 the first four voices; later voices keep their
  // settings.
  for (int i = 0; i < kResetSwitches; ++i) {
    Sound().on[i] = 1;
    Sound().level[i] = kDefaultLevel;
  }
}

void ResetOptions() {
  OptionSettingsRecord& o = OptionSettings;
  o.AutoRank = 1;
  o.FontFlag = 1;
  o.EffectFlag = 0;
  o.SkipFlag = 0;
  Sound().fadeFlags = 0;
  Sound().fadeDuration = 0;
  Sound().autoStartTime = 0;
  Sound().autoDelay = 0;
  o.FontRank = 2;
  o.AutoWait = 1;
  o.WindowToggleFlag = 1;
  o.FontShadow = 1;
  o.MovieRepeatFlag = 1;
}

// Resets less than Default does: the later voices, the window colour and the live volumes are left
// alone, but the screen goes back to a window.
void Reset() {
  ResetOptions();
  OptionSettings.MovieMenu = 0;
  // In full screen the stored window setting is what the player sees.
  DropToWindowIfFull();
  ResetFirstSettings();
}

void Default() {
  ResetOptions();
  ResetFirstSettings();
  // Has to follow ResetFirstSettings, which has just set the effect level to 10; the final value
  // is 12.
  Sound().level[1] = kDefaultEffectLevel;
  for (int v = 0; v < OptionVoiceEntries; ++v) {
    Sound().on[2 + v] = 1;
    Sound().level[2 + v] = kDefaultLevel;
  }
  // Storing levels doesn't change what is playing, so the three volumes are applied here as well.
  sound::SetVolumeLevel(0, Sound().level[0]);
  sound::SetVolumeLevel(1, Sound().level[1]);
  sound::SetVolumeLevel(2, kDefaultLevel);
  KeptWindowColor = DefaultWindowColor;
  const int32_t c[4] = {DefaultWindowColor.r, DefaultWindowColor.g, DefaultWindowColor.b, DefaultWindowColor.a};
  // SetColorComponent moves the knobs, which Return later reads back as the kept colour. It clamps
  // to 0-255, so the whole record is copied once more below before the repaint.
  for (int i = 0; i < 4; ++i) SetColorComponent(i, c[i]);
  WindowColor = DefaultWindowColor;
  RepaintWindowColor();
}

void Return() {
  {
    // OptionScreenClick already holds this lock when the return button brings it here, so
    // EngineLock must allow the same thread to take it again.
    EngineLockGuard guard(EngineLock);
    OptionColorSlider = -1;
    sound::StopSounds(15);
    sound::ResumeBgSoundEffects(sound::BgSoundSettings.effectOn != 0);
    sound::ResumeBgVoices(sound::BgSoundSettings.voiceOn != 0);
    engine::OptionReturnStateRecord& back = engine::OptionReturnState;
    // The saved mode is put back before the checks at the end of this block, which read
    // engine::GameMode. The record's own copy is zeroed a few lines down and can't serve them.
    engine::GameMode = back.GameMode;
    render::AwaitedEffect = back.AwaitedEffect;
    engine::RunFlags.ScriptGoFlag = back.ScriptGoFlag;
    back.GameMode = 0;
    back.ScriptGoFlag = 0;
    sound::ReplaySeBuffer();
    if (engine::GameMode == kChildWindowMovieMode && render::OverlayFlags != 0) movie::RestartWindowMovie();
    if (engine::GameMode == kJpegMovieMode) sound::ReapplySoundChannelMutes();
  }
  // Only sliders the section made hold a colour to keep.
  int32_t* kept[4] = {&KeptWindowColor.r, &KeptWindowColor.g, &KeptWindowColor.b, &KeptWindowColor.a};
  for (int c = 0; c < 4; ++c) {
    const OptionButtonRecord& s = OptionButtonTable[OptionColorSliderRecord + c];
    // The knob's value is what is kept, so a colour picked by a click without a drag is kept too,
    // although WindowColor hasn't taken it yet.
    if (s.flags != 0) *kept[c] = s.value;
  }
}

void Help() {
  // Full screen is left first, so the text opens over an ordinary desktop with the main window
  // minimised.
  DropToWindowIfFull();
  platform::MinimiseMainWindow();
  platform::ShellOpen("open", "readme.txt");
}

// Steps of a group that is switched off change nothing, yet the click still counts as handled. The
// effect group passes click = true and so sets its channel volume directly, unlike the drag.
void ClickStep(const OptionButtonRecord& r) {
  if (Group(r, OptionMusicGroup)) {
    if (Sound().on[0]) SetMusicLevel(r.value);
  } else if (Group(r, OptionEffectGroup)) {
    if (Sound().on[1]) SetEffectLevel(r.value, true);
  } else if (Group(r, OptionVoiceGroup | OptionCharacterVoiceGroup)) {
    if (VoiceOn(r.onX)) SetVoiceLevel(r.onX, r.value, Group(r, OptionCharacterVoiceGroup) ? 262 : 7);
  }
}

void ClickButton(const OptionButtonRecord& r) {
  OptionSettingsRecord& o = OptionSettings;
  // The first matching group acts and the rest are ignored, so the order of these tests matters
  // for a record with several flags.
  const int32_t f = r.flags;
  if (f & OptionMusicGroup) {
    Sound().on[0] = Sound().on[0] ? 0 : 1;
    // Switching off silences the buffer and leaves level[0] as it is, so switching on can bring
    // back the old volume, provided music is being previewed.
    if (!Sound().on[0]) sound::SetBgmBufferVolume(kSilent);
    else if (MusicPreviewed()) sound::SetVolumeLevel(0, Sound().level[0]);
  } else if (f & OptionEffectGroup) {
    Sound().on[1] = Sound().on[1] ? 0 : 1;
  } else if (f & (OptionVoiceGroup | OptionCharacterVoiceGroup)) {
    // value comes from the record, so it is checked before it indexes the switches; a voice
    // outside the table does nothing.
    if (r.value >= 0 && r.value < OptionVoiceEntries) Sound().on[2 + r.value] = Sound().on[2 + r.value] ? 0 : 1;
  } else if (f & (OptionFontRank0 * 0xF)) {
    // The ranks are neighbouring bits from OptionFontRank0 up, and the mask 0xF covers the four of
    // them. The bit shifted by 2 selects rank 2, the same mapping as Selected uses for drawing.
    o.FontRank = f & OptionFontRank0 ? 0 : f & (OptionFontRank0 << 1) ? 1 : f & (OptionFontRank0 << 2) ? 2 : 3;
  } else if (f & (OptionFontFlag0 * 3)) {
    o.FontFlag = f & OptionFontFlag0 ? 0 : 1;
  } else if (f & (OptionSkipFlag0 * 3)) {
    o.SkipFlag = f & OptionSkipFlag0 ? 0 : 1;
  } else if (f & (OptionAutoRank0 * 7)) {
    o.AutoRank = f & OptionAutoRank0 ? 0 : f & (OptionAutoRank0 << 1) ? 1 : 2;
  } else if (f & OptionAutoWaitToggle) {
    o.AutoWait = o.AutoWait ? 0 : 1;
  } else if (f & OptionEffectFlagToggle) {
    o.EffectFlag = o.EffectFlag == 0 ? 1 : 0;
  } else if (f & OptionMovieMenuToggle) {
    o.MovieMenu = o.MovieMenu ? 0 : 1;
  } else if (f & OptionWindowMode) {
    // Pressing the button of the mode already in force does nothing, so the display isn't switched
    // needlessly.
    if (o.FullScreenFlag) DropToWindowIfFull();
  } else if (f & OptionFullScreen) {
    if (!o.FullScreenFlag) SwitchToFullScreen();
  } else if (f & OptionTitleBack) {
    engine::OnCommand(engine::GetMainWindow(), engine::kCommandTitle);
  } else if (f & OptionQuit) {
    engine::OnCommand(engine::GetMainWindow(), engine::kCommandQuit);
  } else if (f & OptionReturnButton) {
    Return();
  } else if (f & OptionReset) {
    Reset();
  }
}

void ClickWide(int i, int x, int y) {
  const OptionButtonRecord& wide = OptionWideRecords[i];
  if (!Holds(wide, x, y) || !WideAnswers()) return;
  // Each record can only move the option to its own side: 0x20 switches it off and 0x10 on. A
  // click on the choice already active changes nothing.
  if ((wide.flags & 0x20) && OptionSettings.WideOption) OptionSettings.WideOption = 0;
  else if ((wide.flags & 0x10) && !OptionSettings.WideOption) OptionSettings.WideOption = 1;
}

// The base: voice v on and off (the all entry with it); a step; a select button.
bool ClickPanel(int x, int y) {
  OptionButtonRecord& parts = OptionButtonTable[OptionPanelPartsRecord];
  const OptionButtonRecord& base = OptionButtonTable[OptionPanelBaseRecord];
  if (parts.flags == 0) return false;
  const int32_t v = std::clamp(parts.value, 0, OptionAllVoices);
  // Entries 0 and 1 are music and effects. Past them on[i] is voice i, and on[OptionAllVoices] is
  // the all-voices switch.
  uint8_t* on = Sound().on + 2;
  if (Holds({base.x, base.y, base.w, base.h, 0, 0, 0, 0, 1, 0}, x, y)) {
    if (v == OptionAllVoices) {
      on[OptionAllVoices] = on[OptionAllVoices] ? 0 : 1;
      // The all-voices switch is flipped first and then copied, so every voice ends in the same
      // state even if they were mixed.
      for (int i = 0; i < OptionAllVoices; ++i) on[i] = on[OptionAllVoices];
    } else if (!on[v]) {
      // Switching on one voice also switches on the all-voices entry, which stands for at least
      // one voice being on.
      on[v] = on[OptionAllVoices] = 1;
    } else {
      on[v] = 0;
      bool anyOn = false;
      // Only voices with a select button count, since the player can't reach the others here. With
      // 2 and 5 on, switching 5 off leaves the all-voices entry on; switching 2 off as well clears
      // every entry, those without a button included.
      for (int i = 0; i < OptionAllVoices; ++i) anyOn = anyOn || (on[i] && OptionVoiceTables.voiceSelect[i].flags != 0);
      if (!anyOn)
        for (int i = 0; i <= OptionAllVoices; ++i) on[i] = 0;
    }
    return true;
  }
  for (const OptionButtonRecord& step : OptionVoiceTables.panelSteps) {
    if (!Holds(step, x, y) || x == step.x + step.w) continue;
    // A step of a switched-off voice takes the click but leaves the level alone.
    if (VoiceOn(v)) SetPanelLevel(v, step.value);
    return true;
  }
  for (int i = 0; i <= OptionAllVoices; ++i) {
    if (!Holds(OptionVoiceTables.voiceSelect[i], x, y)) continue;
    // The comparison must come before the assignment. Choosing the voice already selected doesn't
    // make the sound side forget its last voice.
    if (parts.value != i) sound::ForgetLastVoice();
    parts.value = i;
    return true;
  }
  return false;
}

bool ClickBackgroundSound(int x, int y, bool voices) {
  const OptionSwitchRecord& sw = voices ? OptionVoiceTables.bgVoiceSwitch : OptionVoiceTables.bgEffectSwitch;
  if (!sw.enabled) return false;
  int32_t& on = voices ? sound::BgSoundSettings.voiceOn : sound::BgSoundSettings.effectOn;
  if (Holds(sw.record, x, y)) {
    on = on ? 0 : 1;
    return true;
  }
  for (const OptionButtonRecord& step : voices ? OptionVoiceTables.bgVoiceSteps : OptionVoiceTables.bgEffectSteps) {
    if (!Holds(step, x, y)) continue;
    SetBgLevel(voices, step.value);
    return true;
  }
  return false;
}

void ClickColorSliders(int x, int y) {
  // Drops the slider picked earlier, so a click beside all the tracks leaves none to drag.
  OptionColorSlider = 0;
  for (int c = 0; c < 4; ++c) {
    const int n = OptionColorSliderRecord + c;
    const OptionButtonRecord& s = OptionButtonTable[n];
    if (!OnTrack(s, x, y)) continue;
    OptionColorSlider = n;
    // OnTrack accepts points up to s.w + 255 past the start because the knob has a width. On a
    // track at x 100 with w 16, a click at 371 gives 271 and is cut to 255. Below 0 can't happen,
    // as OnTrack requires x >= s.x.
    const int32_t value = std::min(x - s.x, 255);
    OptionButtonTable[n].value = value;
    // With Enter the colour is set at once; a click waits for the drag to repaint it.
    if (platform::IsKeyDown(platform::Key::Enter)) {
      SetColorComponent(c, value);
      RepaintWindowColor();
    }
    return;
  }
}

}  // namespace

bool OptionScreenMouseMove(int x, int y) {
  EngineLockGuard guard(EngineLock);
  bool dragging = false;
  for (int n = 0; n < kGeneralHovered && !dragging; ++n) {
    const OptionButtonRecord& r = OptionButtonTable[n];
    // Either of the first two records wins over its wide partner where they overlap. The partner
    // counts only if it has one of the two choice flags.
    if (n < 2 && !Holds(r, x, y) && Holds(OptionWideRecords[n], x, y) && (OptionWideRecords[n].flags & 0x30)) {
      OptionScreenState.hoveredWide = n;
      return true;
    }
    // HoverGeneral returns false only for a button met during a drag; then the loop stops and the
    // panel, sliders and background controls get their turn.
    if (Holds(r, x, y) && HoverGeneral(n, dragging)) return true;
  }
  if (HoverPanel(x, y) || HoverColorSliders(x, y) || HoverBackgroundSound(x, y, false) ||
      HoverBackgroundSound(x, y, true))
    return true;
  // Reached only when no control has answered the point. With the mouse button up the drag is
  // over, and the picked colour slider is let go too, so later moves can't shift it.
  if (OptionDragOwner != 0 && !Held()) {
    OptionColorSlider = -1;
    OptionDragOwner = 0;
  }
  OptionScreenState.hoveredWide = -1;
  SetHovered(-1);
  HideHighlight();
  return true;
}

bool OptionScreenClick(int x, int y) {
  EngineLockGuard guard(EngineLock);
  // Only records 0 to 199 are clicked this way, fewer than the 241 that hover; the help, default,
  // panel, background sound and colour controls have their own tests below.
  for (int n = 0; n < kGeneralClicked; ++n) {
    // The wide record doesn't end the click: the record of the same number is still tested after
    // it.
    if (n < 2) ClickWide(n, x, y);
    const OptionButtonRecord& r = OptionButtonTable[n];
    if (!Holds(r, x, y)) continue;
    // A shadow toggle or a step may come without OptionButton, so both are handled here;
    // ClickButton sees only records that have that flag.
    if (!(r.flags & OptionButton)) {
      if (r.flags & OptionShadowToggle) OptionSettings.FontShadow = OptionSettings.FontShadow ? 0 : 1;
      else if (r.flags & OptionStep) ClickStep(r);
    } else {
      ClickButton(r);
    }
    return true;
  }
  if (Holds(OptionButtonTable[OptionHelpRecord], x, y)) {
    Help();
    return true;
  }
  if (Holds(OptionButtonTable[OptionDefaultRecord], x, y)) {
    Default();
    return true;
  }
  if (ClickPanel(x, y) || ClickBackgroundSound(x, y, true) || ClickBackgroundSound(x, y, false)) return true;
  // The sliders come last because they are tried only when nothing else took the click.
  ClickColorSliders(x, y);
  return true;
}

bool OptionScreenReturn() {
  // Turns the right click into a left click one pixel inside the first return button, so both ways
  // out run the same Return. That works only if the record is among those OptionScreenClick walks
  // and no earlier one covers the point. With no return button nothing happens.
  for (const OptionButtonRecord& r : OptionButtonTable)
    if (r.flags & OptionReturnButton) return OptionScreenClick(r.x + 1, r.y + 1);
  return true;
}

}  // namespace screens
