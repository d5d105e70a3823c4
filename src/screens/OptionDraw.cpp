// The option screen's frame and the repaint of every picture that shows the window colour.
#include <algorithm>
#include <cstring>

#include "engine/Config.h"
#include "engine/DisplayModes.h"
#include "engine/GameMode.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/NamePlate.h"
#include "render/ScenePictures.h"
#include "screens/ConfirmPrompt.h"
#include "screens/OptionControls.h"
#include "screens/OptionScreen.h"
#include "screens/OptionScreenState.h"
#include "screens/OptionSettings.h"
#include "screens/ScreenParts.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundSettings.h"

namespace screens {

namespace {

using render::FrameBuffers;

constexpr int kPanelColumns = 10, kPortraitColumns = 6;
constexpr int kVoiceOffRows = 144;
constexpr int kWindowRows = 166, kPlateRows = 32;
constexpr int kPatchX = 525, kPatchY = 320, kPatchW = 184, kPatchH = 16, kPatchSourceY = 340;

bool Set(const OptionButtonRecord& r) { return r.flags != 0; }

void PartsLook(const OptionButtonRecord& r, int64_t sx, int64_t sy) {
  DrawLook(FrameBuffers.ScreenPartsSheet, FrameBuffers.ScreenPartsMask, r.x, r.y, r.w, r.h, sx, sy);
}
void OverlayLook(const OptionButtonRecord& r, int64_t sx, int64_t sy) {
  DrawLook(OptionOverlay.picture, OptionOverlay.mask, r.x, r.y, r.w, r.h, sx, sy);
}

bool VoiceOn(int32_t v) { return v >= 0 && v < OptionVoiceEntries && sound::SoundSettings.on[2 + v] != 0; }
// Outside the table the level is -1, so no step with a value of 0 or more counts as filled.
int32_t VoiceLevel(int32_t v) { return v >= 0 && v < OptionVoiceEntries ? sound::SoundSettings.level[2 + v] : -1; }

// Whether a button's selected look shows: its switch on, its radio value chosen, its toggle set.
bool Selected(const OptionButtonRecord& r) {
  // The tests run in order and the first matching flag decides, so a record carrying flags of two
  // groups shows the state of the earlier one.
  const OptionSettingsRecord& o = OptionSettings;
  const int32_t f = r.flags;
  if (f & OptionMusicGroup) return sound::SoundSettings.on[0] != 0;
  if (f & OptionEffectGroup) return sound::SoundSettings.on[1] != 0;
  // A voice button keeps its voice index in value; a slider step keeps it in onX, because its
  // value is the level.
  if (f & (OptionVoiceGroup | OptionCharacterVoiceGroup)) return VoiceOn(r.value);
  for (int k = 0; k < 4; ++k)
    if (f & (OptionFontRank0 << k)) return o.FontRank == k;
  for (int k = 0; k < 2; ++k) {
    if (f & (OptionFontFlag0 << k)) return o.FontFlag == k;
    if (f & (OptionSkipFlag0 << k)) return o.SkipFlag == k;
  }
  for (int k = 0; k < 3; ++k)
    if (f & (OptionAutoRank0 << k)) return o.AutoRank == k;
  if (f & OptionShadowToggle) return o.FontShadow == 1;
  if (f & OptionAutoWaitToggle) return o.AutoWait == 1;
  if (f & OptionEffectFlagToggle) return o.EffectFlag == 1;
  // This toggle is inverted: its selected look stands for MovieMenu 0.
  if (f & OptionMovieMenuToggle) return o.MovieMenu == 0;
  if (f & OptionWindowMode) return o.FullScreenFlag == 0;
  if (f & OptionFullScreen) return o.FullScreenFlag == 1;
  return false;
}

// Whether a slider step's filled look shows: up to its group's level, while the group is on.
bool Filled(const OptionButtonRecord& r) {
  const sound::SoundSettingsRecord& s = sound::SoundSettings;
  // With the music level at 10, steps of value 10 and below are filled and 11 and up stay empty;
  // switched off, none is filled.
  if (r.flags & OptionMusicGroup) return s.on[0] && r.value <= s.level[0];
  if (r.flags & OptionEffectGroup) return s.on[1] && r.value <= s.level[1];
  if (r.flags & (OptionVoiceGroup | OptionCharacterVoiceGroup)) return VoiceOn(r.onX) && r.value <= VoiceLevel(r.onX);
  return false;
}

void DrawRecords() {
  for (int n = 0; n < OptionSampleRecord - 1; ++n) {
    const OptionButtonRecord& r = OptionButtonTable[n];
    // Buttons take their selected look from onX/onY, while steps take their filled look from
    // hoverX/hoverY, since onX of a voice step is its voice index.
    if ((r.flags & (OptionButton | OptionShadowToggle)) && Selected(r)) PartsLook(r, r.onX, r.onY);
    if ((r.flags & OptionStep) && Filled(r)) PartsLook(r, r.hoverX, r.hoverY);
    if (n < 2) {
      const OptionButtonRecord& wide = OptionWideRecords[n];
      const bool on = OptionSettings.WideOption != 0;
      // Flag 0x10 marks the choice that turns the wide option on and 0x20 the one that turns it
      // off, so the record matching the current setting is lit.
      if (((wide.flags & 0x10) && on) || ((wide.flags & 0x20) && !on)) PartsLook(wide, wide.onX, wide.onY);
    }
  }
}

// The colour block sits at the parts picture's bottom-left corner.
void DrawSample() {
  const OptionButtonRecord& s = OptionButtonTable[OptionSampleRecord];
  if (!Set(s)) return;
  const int h = engine::GetScreenHeight();
  // The source row counts from the top here: a 600-row sheet and a 40-row sample give row 560.
  // RepaintWindowColor fills the same corner as stored rows from 0. The block goes down first, at
  // the window colour's alpha, and the sample's own picture is laid over it.
  render::DrawRect(render::FrameTarget(), FrameBuffers.ScreenPartsSheet, nullptr, s.x, s.y, s.w, s.h, 0,
                   int64_t{h} - s.h, WindowColor.a);
  PartsLook(s, s.onX, s.onY);
}

void DrawVoicePanel() {
  const OptionButtonRecord& parts = OptionButtonTable[OptionPanelPartsRecord];
  const OptionButtonRecord& base = OptionButtonTable[OptionPanelBaseRecord];
  if (!Set(parts) || !HasOptionOverlay()) return;
  // parts.value is the selected voice. It is clamped because the grid and portrait positions below
  // are computed from it.
  const int32_t v = std::clamp(parts.value, 0, OptionAllVoices);
  // The base looks lie in rows of ten. Voice 13 is column 3 of row 1, so its look starts 3 *
  // base.w right of and base.h below the grid's origin; the switched-off looks repeat the grid 144
  // rows lower.
  const int64_t gridX = int64_t{parts.x} + (v % kPanelColumns) * int64_t{base.w};
  const int64_t gridY = int64_t{parts.y} + (v / kPanelColumns) * int64_t{base.h} + (VoiceOn(v) ? 0 : kVoiceOffRows);
  OverlayLook(base, gridX, gridY);
  // The portraits have their own grid of six columns, so voice 13 is column 1 of row 2 there. The
  // two panel records share the geometry: base.onX/onY is the place on screen, parts.hoverX/hoverY
  // the size drawn, parts.onX/onY the grid's origin and base.hoverX/hoverY the cell size.
  DrawLook(OptionOverlay.picture, OptionOverlay.mask, base.onX, base.onY, parts.hoverX, parts.hoverY,
           int64_t{parts.onX} + (v % kPortraitColumns) * int64_t{base.hoverX},
           int64_t{parts.onY} + (v / kPortraitColumns) * int64_t{base.hoverY});
  if (VoiceOn(v))
    for (const OptionButtonRecord& step : OptionVoiceTables.panelSteps)
      if (Set(step) && step.value <= VoiceLevel(v)) OverlayLook(step, step.hoverX, step.hoverY);
  bool anyOn = false;
  // The all-voices entry is left out of this loop. Its look depends on the others: it is lit when
  // at least one single voice is on, whatever its own switch says.
  for (int i = 0; i < OptionAllVoices; ++i) {
    const OptionButtonRecord& select = OptionVoiceTables.voiceSelect[i];
    if (!VoiceOn(i)) continue;
    anyOn = true;
    if (Set(select)) OverlayLook(select, select.onX, select.onY);
  }
  const OptionButtonRecord& all = OptionVoiceTables.voiceSelect[OptionAllVoices];
  if (anyOn && Set(all)) OverlayLook(all, all.onX, all.onY);
}

void DrawColorSliders() {
  for (int c = 0; c < 4; ++c) {
    const OptionButtonRecord& s = OptionButtonTable[OptionColorSliderRecord + c];
    if (!Set(s)) continue;
    // The knob is drawn value pixels right of the track's start and twice s.w wide: value 128 on a
    // track at x 100 puts its left edge at 228.
    DrawLook(FrameBuffers.ScreenPartsSheet, FrameBuffers.ScreenPartsMask, int64_t{s.x} + s.value, s.y, 2 * int64_t{s.w},
             s.h, s.onX, s.onY);
  }
}

void DrawBackgroundSound(const OptionSwitchRecord& sw, const OptionButtonRecord (&steps)[OptionStepCount], bool on,
                         int32_t level) {
  // enabled says whether the control exists on this screen, on whether the player has switched it
  // on. Without either, neither the button nor its steps are drawn.
  if (!sw.enabled || !on) return;
  PartsLook(sw.record, sw.record.onX, sw.record.onY);
  for (const OptionButtonRecord& step : steps)
    if (Set(step) && step.value <= level) PartsLook(step, step.hoverX, step.hoverY);
}

void DrawHighlightAndPopups() {
  const OptionButtonRecord& box = OptionButtonTable[OptionHighlightRecord];
  const int hoveredWide = OptionScreenState.hoveredWide;
  // Flag 8 shows the box and 0x10 takes its look from the overlay picture. A hovered wide record
  // gets its look only while no box is shown, and only when it would answer a click.
  if (box.flags & 8) {
    if (box.flags & 0x10) OverlayLook(box, box.hoverX, box.hoverY);
    else PartsLook(box, box.hoverX, box.hoverY);
  } else if (hoveredWide >= 0 && hoveredWide < 2 && option::WideAnswers()) {
    const OptionButtonRecord& wide = OptionWideRecords[hoveredWide];
    PartsLook(wide, wide.hoverX, wide.hoverY);
  }
  // The hovered number outlives the box: HideHighlight clears the flags alone, so a drag that
  // hides the box still shows its pop-up.
  const int32_t hovered = box.value;
  // 1000 and 2000 stand for the background effect and voice switches and are no record numbers, so
  // they must be handled before the table lookup.
  if (hovered == 1000 || hovered == 2000) {
    const OptionButtonRecord& p = OptionPopupTable.backgroundSound[hovered == 1000 ? 0 : 1];
    if (Set(p)) PartsLook(p, p.onX, p.onY);
    return;
  }
  // A hovered number of -1 means nothing is hovered and fails this test.
  if (hovered >= 0 && hovered < OptionRecordCount && Set(OptionPopupTable.popups[hovered])) {
    const OptionButtonRecord& p = OptionPopupTable.popups[hovered];
    PartsLook(p, p.onX, p.onY);
  }
  if (hoveredWide >= 0 && hoveredWide < 2 && Set(OptionPopupTable.sub[hoveredWide])) {
    const OptionButtonRecord& p = OptionPopupTable.sub[hoveredWide];
    PartsLook(p, p.onX, p.onY);
  }
}

// Colour c into stored rows from .. from + rows - 1 (rows are stored bottom first), columns 0 to
// columns - 1, of a picture of width x height.
void Paint(uint8_t* picture, int width, int height, int from, int rows, int columns, const WindowColorRecord& c) {
  if (!picture || width <= 0 || height <= 0) return;
  // Both ends are clamped to the picture, so a block that reaches past it is cut: from 590 with 32
  // rows in a 600-row picture paints rows 590 to 599.
  const int first = std::clamp(from, 0, height), last = std::clamp(from + rows, first, height);
  columns = std::clamp(columns, 0, width);
  for (int r = first; r < last; ++r)
    for (int x = 0; x < columns; ++x) {
      // Three bytes a pixel, blue first, with no padding between rows. In a picture 800 wide, row
      // 2 column 5 starts at byte 4815.
      uint8_t* p = picture + (static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
      p[0] = static_cast<uint8_t>(c.b);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.r);
    }
}

// The option parts are in the sheet while the screen is up, or the prompt is over it.
bool OptionPartsLoaded() {
  return engine::GameMode == 50 || (engine::GameMode == 70 && PromptState.modeUnder == 50);
}

}  // namespace

bool ComposeOptionScreen() {
  if (!FrameBuffers.FrameBuffer) return true;
  // The base frame is drawn only when its size fits the current screen; one of another size would
  // be read with the wrong row length. The parts after it are painted back to front, so the
  // highlight and the pop-ups end above the controls.
  if (OptionScreenState.baseFrame.size() == render::ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight()))
    render::BlendWhole(render::FrameTarget(), OptionScreenState.baseFrame.data(), nullptr, 255);
  DrawRecords();
  DrawSample();
  DrawVoicePanel();
  DrawColorSliders();
  const sound::BgSoundSettingsRecord& bg = sound::BgSoundSettings;
  DrawBackgroundSound(OptionVoiceTables.bgEffectSwitch, OptionVoiceTables.bgEffectSteps, bg.effectOn != 0, bg.effectLevel);
  DrawBackgroundSound(OptionVoiceTables.bgVoiceSwitch, OptionVoiceTables.bgVoiceSteps, bg.voiceOn != 0, bg.voiceLevel);
  DrawHighlightAndPopups();
  // Covers the same cases in which WideAnswers refuses the wide records: full screen, or a 4:3 or
  // 5:4 desktop.
  if (OptionSettings.FullScreenFlag || engine::IsDesktop4By3())
    DrawLook(FrameBuffers.ScreenPartsSheet, FrameBuffers.ScreenPartsMask, kPatchX, kPatchY, kPatchW, kPatchH, 0,
             kPatchSourceY);
  return true;
}

// Writes the colour into the source pictures themselves, so whatever is drawn from them later has
// it. Each target is painted only under its own condition, and a missing picture is passed over by
// Paint.
bool RepaintWindowColor() {
  const WindowColorRecord& c = WindowColor;
  // A colour never set (all zero) paints nothing: the pictures keep their own.
  if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) return true;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  const OptionButtonRecord& sample = OptionButtonTable[OptionSampleRecord];
  // The sample's block: w columns by h + 1 rows at the bottom-left of the option parts only.
  if (OptionPartsLoaded() && Set(sample)) Paint(FrameBuffers.ScreenPartsSheet, w, h, 0, sample.h + 1, sample.w, c);
  if (render::EffectRecords[render::TransitionRecord].subKind == 1) {
    const render::SizedPicture& window = render::WindowPicture;
    // The window's own picture is painted except for its topmost row; without one, the lowest 166
    // rows of the system parts are painted over the full width.
    if (render::ExtraEffectRecords[render::WindowPictureRecord].kind != 0)
      Paint(window.pixels, window.width, window.height, 0, window.height - 1, window.width, c);
    else
      Paint(FrameBuffers.SystemPartsPicture, w, h, 0, kWindowRows, w, c);
  }
  if (render::NamePlate.On) {
    render::FillNamePlate(static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.r));
  } else if (render::NameTemplateFlag) {
    // Stored rows run bottom first, so the last 32 are the top of the picture: rows 568 to 599
    // when the height is 600.
    Paint(FrameBuffers.NameTemplatePicture, w, h, h - kPlateRows, kPlateRows, w, c);
  }
  return true;
}

}  // namespace screens
