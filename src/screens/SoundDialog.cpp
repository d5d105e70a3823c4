// The two sound-settings dialogs: their controls, and the procedures that edit a working copy of
// SoundSettings with a live preview of each level.
#include "screens/SoundDialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "sound/SoundEngine.h"
#include "story/MessageRecords.h"

namespace screens {

// The settings being edited: filled from SoundSettings at Init, changed by Toggle and Slide, and
// written back on OK. Cancelling therefore has to undo the audible previews but not the stored
// values.
sound::SoundSettingsRecord SoundDialogCopy;

namespace {

using platform::DialogContext;
using platform::DialogControl;
using platform::DialogControlKind;
using platform::DialogMessage;
using platform::DialogTemplate;

constexpr int kOk = 1, kCancel = 2;
constexpr int kLevelMax = 20;
constexpr int32_t kSilent = -10000;

// "サウンド設定", "一人目", "二人目", "三人目", "ミュート", "BGMの設定", "システム音の設定",
// "ボイスの設定" and "ｷｬﾝｾﾙ" in CP932.
constexpr const char* kTitle = "\x83\x54\x83\x45\x83\x93\x83\x68\x90\xdd\x92\xe8";
constexpr const char* kVoiceNames[] = {"\x88\xea\x90\x6c\x96\xda", "\x93\xf1\x90\x6c\x96\xda",
                                       "\x8e\x4f\x90\x6c\x96\xda"};
constexpr const char* kMute = "\x83\x7e\x83\x85\x81\x5b\x83\x67";
constexpr const char* kMusicGroup = "\x42\x47\x4d\x82\xcc\x90\xdd\x92\xe8";
constexpr const char* kSystemGroup = "\x83\x56\x83\x58\x83\x65\x83\x80\x89\xb9\x82\xcc\x90\xdd\x92\xe8";
constexpr const char* kVoiceGroup = "\x83\x7b\x83\x43\x83\x58\x82\xcc\x90\xdd\x92\xe8";
constexpr const char* kCancelText = "\xb7\xac\xdd\xbe\xd9";

// The controls of one setting: its check box and slider ids, and the setting they edit.
struct SettingControls {
  int check;
  int slider;
  int setting;  // index into SoundSettings.on and .level
};

// Dialog 109: music, sound effects, voices 0-2; dialog 106: music, sound effects, voices 0-1.
constexpr SettingControls kThreeVoices[] = {{1005, 1006, 0}, {1010, 1011, 1}, {1012, 1014, 2}, {1008, 1009, 3}, {1015, 1013, 4}};
// The two dialogs reuse ids for different controls: 1005 is the music check box in the three-voice
// table and the first voice's slider here, so a procedure must go with the table its dialog was
// built from.
constexpr SettingControls kTwoVoices[] = {{1001, 1000, 0}, {1002, 1003, 1}, {1004, 1005, 2}, {1006, 1007, 3}};

// One setting's rows at y (dialog units): the check box, the slider, MIN and MAX under it.
void AddSetting(std::vector<DialogControl>& c, const SettingControls& s, int y, const char* text) {
  c.push_back({DialogControlKind::CheckBox, s.check, 16, y, 120, 10, text});
  c.push_back({DialogControlKind::Slider, s.slider, 16, y + 11, 179, 14, ""});
  c.push_back({DialogControlKind::Label, 0, 18, y + 26, 24, 8, "MIN"});
  c.push_back({DialogControlKind::Label, 0, 176, y + 26, 24, 8, "MAX"});
}

DialogTemplate Dialog(bool threeVoices) {
  const SettingControls* s = threeVoices ? kThreeVoices : kTwoVoices;
  const int voices = threeVoices ? 3 : 2;
  DialogTemplate d;
  d.id = threeVoices ? 109 : 106;
  d.title = kTitle;
  d.width = 211;
  d.height = threeVoices ? 267 : 241;
  std::vector<DialogControl>& c = d.controls;
  c.push_back({DialogControlKind::GroupBox, 0, 7, 2, 197, 50, kMusicGroup});
  AddSetting(c, s[0], 12, threeVoices ? "BGM-ON" : kMute);
  c.push_back({DialogControlKind::GroupBox, 0, 7, 56, 197, 50, kSystemGroup});
  AddSetting(c, s[1], 66, threeVoices ? "SE - ON" : kMute);
  // A voice takes 38 units: with three voices the group is 12 + 114 = 126 high and its rows start
  // at 120, 158 and 196.
  c.push_back({DialogControlKind::GroupBox, 0, 7, 110, 197, 12 + 38 * voices, kVoiceGroup});
  for (int k = 0; k < voices; ++k) AddSetting(c, s[2 + k], 120 + 38 * k, kVoiceNames[k]);
  const int buttons = d.height - 20;
  c.push_back({DialogControlKind::Button, kOk, 95, buttons, 50, 14, "OK"});
  c.push_back({DialogControlKind::Button, kCancel, 154, buttons, 50, 14, kCancelText});
  return d;
}

// A voice caption of "System.ini" as far as its 48 bytes go.
std::string VoiceCaption(int k) {
  const char* caption = engine::SystemIni.Captions[k];
  return std::string(caption, strnlen(caption, engine::kIniCaptionSize));
}

// In the two-voice dialog a voice shows its bare name, so just the check mark tells whether it is
// on.
std::string Caption(int setting, bool on, bool threeVoices) {
  if (setting == 0) return on ? "BGM ON" : "BGM OFF";
  if (setting == 1) return on ? "SE ON" : "SE OFF";
  const std::string name = VoiceCaption(setting - 2);
  return threeVoices ? name + (on ? " ON" : " OFF") : name;
}

// The voice setting (0-2) of the message the dialog previews voices for.
int PreviewedVoice(bool threeVoices) {
  // The three-voice dialog looks at message record 0, the other at the record BacklogViewIndex
  // points to. An index outside the records gives -1, which matches no voice.
  const int index = threeVoices ? 0 : story::BacklogViewIndex;
  if (index < 0 || index >= story::MessageRecordCount) return -1;
  return story::MessageRecords[index].voiceCharacter;
}

bool MusicFading() { return sound::SoundSettings.fadeFlags != 0; }

// A stored level outside 0-20 shows at the nearest end.
void Initialise(DialogContext& dialog, std::span<const SettingControls> settings, bool threeVoices) {
  // Rendering stays off while the dialog is up; Destroy turns it on again.
  engine::RunFlags.RenderEnable = 0;
  SoundDialogCopy = sound::SoundSettings;
  for (const SettingControls& s : settings) {
    dialog.SetSliderRange(s.slider, 0, kLevelMax);
    dialog.SetSliderPosition(s.slider, sound::SoundSettings.level[s.setting]);
    const bool on = sound::SoundSettings.on[s.setting] != 0;
    dialog.SetCheck(s.check, on);
    dialog.SetText(s.check, Caption(s.setting, on, threeVoices));
  }
}

// Every buffer a preview may have changed goes back to the stored settings.
void RestorePreviews(bool threeVoices) {
  const sound::SoundSettingsRecord& stored = sound::SoundSettings;
  // Music that is stored as off has to be silenced again, as Toggle may have made it audible.
  if (stored.on[0] == 1) sound::SetVolumeLevel(0, stored.level[0]);
  else sound::SetBgmBufferVolume(kSilent);
  sound::SetVolumeLevel(1, stored.level[1]);
  const int voice = PreviewedVoice(threeVoices);
  // Voice levels follow music and effects in the array: voice 1 is level[3].
  if (voice >= 0 && voice <= 2) sound::SetVolumeLevel(2, stored.level[2 + voice]);
}

// Flips the working copy; of the settings, only music is heard to change at once. In the two-voice
// dialog a voice caption does not depend on the state, so its text is not set again.
void Toggle(DialogContext& dialog, const SettingControls& s, bool threeVoices) {
  uint8_t& on = SoundDialogCopy.on[s.setting];
  on = on ? 0 : 1;
  if (s.setting == 0) {
    if (on) sound::SetVolumeLevel(0, SoundDialogCopy.level[0]);
    else sound::SetBgmBufferVolume(kSilent);
  }
  if (s.setting < 2 || threeVoices) dialog.SetText(s.check, Caption(s.setting, on != 0, threeVoices));
}

void Slide(DialogContext& dialog, const SettingControls& s, bool threeVoices) {
  const int position = dialog.SliderPosition(s.slider);
  // Kept even while the setting is off, so OK stores it; the return below just skips the preview.
  SoundDialogCopy.level[s.setting] = position;
  if (!SoundDialogCopy.on[s.setting]) return;
  if (s.setting == 0) {
    // In the two-voice dialog a preview does not cut across a running music fade; the three-voice
    // dialog sets the volume regardless.
    if (threeVoices || !MusicFading()) sound::SetVolumeLevel(0, position);
  } else if (s.setting == 1) {
    sound::SetVolumeLevel(1, position);
  } else if (PreviewedVoice(threeVoices) == s.setting - 2) {
    // Heard only when the previewed message belongs to this voice: moving voice 1's slider,
    // setting 3, needs PreviewedVoice to be 1.
    sound::SetVolumeLevel(2, position);
  }
}

// Both dialogs run through here and differ in their table and flag. Commands and scrolls are
// matched to a setting by control id, and an id outside the table changes nothing.
void Procedure(DialogContext& dialog, DialogMessage message, int id, std::span<const SettingControls> settings,
               bool threeVoices) {
  switch (message) {
    case DialogMessage::Init: Initialise(dialog, settings, threeVoices); return;
    case DialogMessage::Destroy: engine::RunFlags.RenderEnable = 1; return;
    case DialogMessage::Command:
      if (id == kOk) {
        sound::SoundSettings = SoundDialogCopy;
        dialog.End(kOk);
        return;
      }
      if (id == kCancel) {
        // Works from SoundSettings, which the edits have not touched, and runs before the dialog
        // ends.
        RestorePreviews(threeVoices);
        dialog.End(kCancel);
        return;
      }
      for (const SettingControls& s : settings)
        if (s.check == id) Toggle(dialog, s, threeVoices);
      return;
    case DialogMessage::HScroll:
      for (const SettingControls& s : settings)
        if (s.slider == id) Slide(dialog, s, threeVoices);
      return;
  }
}

}  // namespace

// The dialog callback takes no table or flag, so one function per dialog binds them.
void SoundDialogProcThreeVoices(DialogContext& dialog, DialogMessage message, int id) {
  Procedure(dialog, message, id, kThreeVoices, true);
}

void SoundDialogProcTwoVoices(DialogContext& dialog, DialogMessage message, int id) {
  Procedure(dialog, message, id, kTwoVoices, false);
}

int OpenSoundSettingsDialog() {
  // A non-empty third voice caption picks the larger dialog. The same flag chooses template and
  // procedure, which keeps control ids and table in step.
  const bool threeVoices = engine::SystemIni.Captions[2][0] != 0;
  return platform::RunModalDialog(Dialog(threeVoices), threeVoices ? SoundDialogProcThreeVoices : SoundDialogProcTwoVoices);
}

}  // namespace screens
