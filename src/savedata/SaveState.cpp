// The game captured for a save, and the twenty steps that rebuild it from a checked save.
#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "render/NamePlate.h"
#include "render/PictureLoaders.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "savedata/SaveFile.h"
#include "savedata/SaveLayout.h"
#include "screens/MenuScript.h"
#include "screens/OptionScreen.h"
#include "screens/Screens.h"
#include "screens/VariantPanel.h"
#include "render/JpegMovie.h"
#include "sound/SoundEngine.h"
#include "sound/SoundSettings.h"
#include "story/MessageRecords.h"
#include "story/MessageState.h"
#include "story/MessageWindow.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/ScriptControl.h"

namespace savedata {

namespace {

using render::EffectRecord;
using render::EffectRecords;
using render::ExtraEffectRecords;
using render::FrameBuffers;

// Carries the on/off state of WindowOptionRecord inside the saved window's kind. CaptureSave sets
// it in the image only, and RestoreFields takes it out of the live record again.
constexpr int32_t kWindowOptionBit = 0x10;
constexpr int32_t kSlideshowKinds = 0x20000 | 0x40000;
constexpr int32_t kMemoryMoviePlaying = 0x10000000;
constexpr int32_t kMemoryMovieOverlay = 0x1000;
constexpr int kFirstPackSprite = 1502;
constexpr int kChartMode = 55;
constexpr int kCustomMenuMode = 64;
constexpr int kSysMenuMode = 67;
constexpr int kScreenMenuScript = 13;

// In these modes the voice to save sits in MessageRecords[1] instead of [0]; the restore uses the
// same test to decide whether the voice is brought back.
bool VoiceOfBacklogEntry(int mode) { return mode == 9 || mode == 10 || mode == 11 || mode == 28; }

int32_t MovieNumber(const uint8_t* record) {
  return GetLe32(std::span<const uint8_t>(record, movie::BackgroundMovieRecordBytes), movie::BackgroundMovieNumberAt);
}

int ScreenBytes() { return engine::GetScreenWidth() * engine::GetScreenHeight() * 3; }

// Clears a full screen of three-byte pixels, 1,440,000 bytes at 800 x 600, so the buffer has to be
// at least that large. Null is passed over.
void ClearPicture(uint8_t* picture) {
  if (picture) std::memset(picture, 0, static_cast<size_t>(ScreenBytes()));
}

void ClearFirstBytes(uint8_t* picture) {
  if (picture) std::memset(picture, 0, 4);
}

// The name plate's cell in the plate sheet, by the screen's width.
void PlaceNamePlate(int number) {
  EffectRecord& plate = EffectRecords[render::NamePlateRecord];
  if (engine::IsNarrowScreen()) {
    plate.x = 0, plate.y = 345, plate.width = 120, plate.height = 30;
  } else {
    plate.x = 9, plate.y = 435, plate.width = 136, plate.height = 34;
  }
  // The sheet has five plates to a row. On the wide screen number 7 is column 2 of row 1, so its
  // source is x = 2 * 136 = 272 and y = 34.
  plate.sourceX = number % 5 * plate.width;
  plate.sourceY = number / 5 * plate.height;
}

void Place(EffectRecord& r, int x, int y, int sx, int sy, int w, int h) {
  r.x = x, r.y = y, r.sourceX = sx, r.sourceY = sy, r.width = w, r.height = h;
}

void SkipTo(int32_t commands) { story::SkipCommands(commands); }

// Steps 1-10: the fields into the game, in file order.
struct Remembered {
  EffectRecord text;
  screens::LayoutRecord namePosition;
  bool restoreVoice;
};

Remembered RestoreFields(const SaveImage& m) {
  // A save made in mode 5 comes back in mode 0; the later steps go by ReturnMode and not by the
  // saved mode.
  engine::ReturnMode = m.mode == 5 ? 0 : m.mode;
  const int returnMode = engine::ReturnMode;

  // A nonzero byte of any value becomes 1, so the flags in the game are only 0 or 1.
  for (int i = 0; i < story::GameFlagCount; ++i) story::GameVariables.GameFlags[i] = m.gameFlags[i] != 0 ? 1 : 0;
  std::memcpy(story::GameVariables.GameCounts, m.gameCounts, sizeof m.gameCounts);
  // This is only the low byte: script 300 reads as 44 here. The full number replaces it further
  // down, before RestorePosition jumps to the script.
  story::CurrentScriptNumber = m.scriptLow;
  story::CommandCounter = m.commandCounter;
  // Only the first bytes of the title; the full title is copied over them further down.
  std::memcpy(story::SaveTitle, m.titleHead, TitleHeadBytes);
  EffectRecords[render::BackgroundRecord].subKind = m.background;
  EffectRecords[render::TransitionRecord].subKind = m.systemParts;

  EffectRecords[render::MessageWindowRecord] = m.window;
  EffectRecords[render::SlotARecord] = m.slotA;
  EffectRecords[render::SlotBRecord] = m.slotB;
  EffectRecords[render::PictureListRecord] = m.pictureList;
  EffectRecord& window = EffectRecords[render::MessageWindowRecord];
  // The bit is cleared before the menu script runs. The saved buttons, frames, items and objects
  // are copied after that, so they replace whatever the script puts into those tables.
  if (window.kind & kWindowOptionBit) {
    window.kind &= ~kWindowOptionBit;
    EffectRecords[render::WindowOptionRecord].kind = 1;
    screens::RunMenuScript(window.subKind, 0);
  } else {
    EffectRecords[render::WindowOptionRecord].kind = 0;
  }

  std::copy(std::begin(m.buttons), std::end(m.buttons), screens::ButtonTable);
  std::copy(std::begin(m.frames), std::end(m.frames), screens::FrameTable);
  std::copy(std::begin(m.menuItems), std::end(m.menuItems), screens::MenuItemTable);
  std::copy(std::begin(m.objects), std::end(m.objects), screens::ObjectTable);

  sound::SoundSettings.currentMusicNumber = m.music;
  if (m.music != 0) sound::PlaySoundKind(sound::KindMusic, m.music);

  EffectRecords[render::NamePlateRecord].subKind = m.namePlate;
  story::MessageRecords[0].namePlateIndex = m.namePlate;
  PlaceNamePlate(m.namePlate);
  if (render::NamePlate.On) render::LoadNamePicture(m.namePlate, 0);

  EffectRecords[11].subKind = m.menuScript;
  story::MessageNumber = m.messageNumber;

  // Goes by ReturnMode, so the mode 5 to 0 change is already taken into account. Voice 0 means
  // there is none to bring back.
  const bool restoreVoice = m.voice != 0 && (VoiceOfBacklogEntry(returnMode) || returnMode == 63);
  // Receives the saved flag, 0 or 1, and not the number of a voice.
  story::MessageRecords[0].voiceNumber = m.voiceFlag;
  // Undoes the packing in CaptureSave: 41 gives subKind 20 and kind 1.
  EffectRecords[render::WindowStyleRecord].subKind = m.windowStyle / 2;
  EffectRecords[render::WindowStyleRecord].kind = m.windowStyle & 1;

  std::memcpy(story::SaveTitle, m.title, story::kSaveTitleBytes);
  story::CurrentScriptNumber = m.scriptNumber;
  movie::MovieScriptState = m.movieScript;
  std::memcpy(movie::BackgroundMovieRecord, m.backgroundMovie, sizeof m.backgroundMovie);
  // LoadAnimationState takes its blocks from the image's own section through a separate reader, in
  // the order SaveAnimationState wrote them.
  SaveLayoutReader animation(m.animationState);
  render::LoadAnimationState(animation);
  sound::RandomSeState = m.randomSe;
  EffectRecords[render::OverlayPictureRecord] = m.overlay;
  ExtraEffectRecords[render::WindowPictureRecord] = m.windowPicture;
  EffectRecords[render::MessageTextRecord] = m.text;
  ExtraEffectRecords[render::FadeRecord] = m.fade;
  screens::WindowLayout[story::LayoutNamePosition] = m.namePosition;
  const EffectRecord& fade = m.fade;
  // Both have to be nonzero: kind 0 means no fade is on, and subKind 0 names no picture to load.
  if (fade.kind != 0 && fade.subKind != 0) {
    // A new picture at the saved size, so the decode never outgrows the one it replaces.
    render::SizedPicture& parts = render::FreePartsPicture;
    if (render::AllocateSizedPicture(parts, fade.width, fade.height))
      render::LoadSprite08(fade.subKind, parts.pixels, parts.mask, fade.width, fade.height);
  }

  std::copy(std::begin(m.layers), std::end(m.layers), EffectRecords + render::LayerPictureRecord);
  for (int k = 0; k < SlotCount; ++k) {
    render::LayerAnimationState& a = render::CharacterLayerSet.animation[k];
    a.tick = m.slotTick[k];
    a.wait = m.slotWait[k];
    a.frame = m.slotFrame[k];
    a.state = m.slotState[k];
    a.kept = m.slotKept[k];
    a.phase = m.phases[k];
  }
  std::memcpy(render::CharacterLayerSet.waitTable, m.waitTable, sizeof m.waitTable);
  story::FontPositionOverride = {static_cast<uint8_t>(m.fontOverrideOn), m.fontOverrideX, m.fontOverrideY};
  if (m.fontOverrideOn) {
    EffectRecords[render::MessageTextRecord].x = m.fontOverrideX;
    EffectRecords[render::MessageTextRecord].y = m.fontOverrideY;
  }
  std::copy(std::begin(m.bgEffects), std::end(m.bgEffects), sound::BgSoundSlots.effectNumbers);
  std::copy(std::begin(m.bgVoices), std::end(m.bgVoices), sound::BgSoundSlots.voiceNumbers);
  std::memcpy(sound::BgSoundSlots.voiceArchives, m.bgVoiceArchives, sizeof m.bgVoiceArchives);
  return {m.text, m.namePosition, restoreVoice};
}

// Slot 0 draws into the slideshow buffers, slot 1 into its own pair; SlotMask has to pair up the
// same way.
uint8_t* SlotPicture(int slot) { return slot == 0 ? FrameBuffers.SlideshowBuffer : FrameBuffers.SlotBPicture; }
uint8_t* SlotMask(int slot) { return slot == 0 ? FrameBuffers.SlideshowMask : FrameBuffers.SlotBMask; }

// Step 11: the pictures the records name.
void RestorePictures() {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  render::LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, EffectRecords[render::BackgroundRecord].subKind);
  render::LoadSprite(EffectRecords[render::TransitionRecord].subKind, FrameBuffers.SystemPartsPicture,
                     FrameBuffers.SystemPartsMask, w, h);
  for (int slot = 0; slot < 2; ++slot) {
    EffectRecord& r = EffectRecords[render::SlotARecord + slot];
    // Number 0 means the slot is empty, and its buffers are left alone.
    if (r.subKind == 0) continue;
    // A slot with a parts animation gets its picture from AdvanceAnimation; any other slot loads
    // its number as one sprite at screen size.
    if (r.kind & SavedPartsAnimationKinds) render::AdvanceAnimation(r, slot, SlotPicture(slot), SlotMask(slot));
    else render::LoadSprite(r.subKind, SlotPicture(slot), SlotMask(slot), w, h);
  }
  PlaceNamePlate(EffectRecords[render::NamePlateRecord].subKind);
  render::WindowToggleMark = {};
}

// Step 12: the parts of the saved window style.
void RestoreWindowStyle() {
  const EffectRecord& style = EffectRecords[render::WindowStyleRecord];
  // Kind 0 means no style is on, and neither part is touched.
  if (style.kind == 0) return;
  // Style 20 gets both the chart part and the quick button, styles 1 and 10 only the button.
  if (style.subKind == 20) {
    EffectRecord& chart = EffectRecords[render::ChartPartRecord];
    Place(chart, 416, 576, 469, 174, 72, 18);
    chart.kind = 1;
    // The chart part's number travels in the message window's sourceX, so that record has to be
    // restored before this step.
    chart.subKind = EffectRecords[render::MessageWindowRecord].sourceX;
  }
  if (style.subKind == 1 || style.subKind == 10 || style.subKind == 20) {
    EffectRecord& quick = EffectRecords[render::QuickButtonArea];
    Place(quick, 670, 479, 0, 270, 128, 22);
    quick.kind = 1;
  }
}

// Steps 13 and 14: the read position.
void RestorePosition(const SaveImage& m) {
  const int returnMode = engine::ReturnMode;
  // Steps back one command before the position is sought; the distances below are counted from
  // this lowered value.
  story::AddToCommandCounter(-1);
  story::SelectScenarioArchive(1);
  story::JumpToScript(story::CurrentScriptNumber);
  int32_t& c = story::CommandCounter;
  if (returnMode == 0 || returnMode == 12) {
    // With the counter at 49 here, SkipTo is given 48, or 46 when voiceFlag is set. The counter is
    // then lowered by the same amount, so that it agrees with the place reached in the script.
    const int32_t back = m.voiceFlag ? 3 : 1;
    SkipTo(c - back);
    c -= back;
  } else if (returnMode != SavedMovieMode) {
    SkipTo(c);
  }
  engine::RunFlags.ClickWaitCount = 0;
  EffectRecords[render::BackgroundRecord].kind = 1;
  EffectRecords[render::MessageTextRecord].kind = 0;
  EffectRecords[render::HighlightBox].kind = 0;
  engine::RunFlags.ScriptGoFlag = 0;

  // The saved menu script runs first and the fixed one after it, so the second works on top of
  // what the first set up.
  if (returnMode == 30) {
    screens::RunMenuScript(EffectRecords[11].subKind, 0);
    screens::RunMenuScript(kScreenMenuScript, 0);
  } else if (returnMode == SavedMovieMode) {
    auto& movie = movie::MovieScriptState;
    // The movie's start point replaces the saved read position: script and counter are both set to
    // it, so the script goes on from where the movie was started.
    story::JumpToScript(movie.startScript);
    SkipTo(movie.startCounterOrFadeSpeed);
    story::CurrentScriptNumber = movie.startScript;
    story::CommandCounter = movie.startCounterOrFadeSpeed;
    // RestoreMovie reads this later; with active at 0 it takes the StartMpgPackMovie branch if a
    // pack movie was playing.
    movie.active = 0;
  } else if (returnMode == kChartMode) {
    // The chart to open travels in the message window's width, as restored by RestoreFields.
    screens::OpenChart(EffectRecords[render::MessageWindowRecord].width);
  }
}

// Step 15: a JPEG background movie, the parts animations and slideshows of the slots.
void RestoreSlotMotion() {
  uint8_t* record = movie::BackgroundMovieRecord;
  // Only 1 and 2 in the first byte mean a JPEG movie. Both load it, and 2 also sets up the random
  // play.
  if (record[0] == 1 || record[0] == 2) {
    ClearFirstBytes(FrameBuffers.BackgroundBuffer);
    const int32_t number = MovieNumber(record);
    render::LoadJpegMovie(number, reinterpret_cast<const char*>(record + movie::BackgroundMovieNameAt));
    if (record[0] == 2) {
      // Each pair of bytes is joined with a factor of 255, not 256: 2 and 10 give 520. Whatever
      // fills the record has to split the numbers the same way.
      movie::RandomPlayState.count = record[1] * 255 + record[2];
      movie::RandomPlayState.counter = 0;
      movie::RandomPlayState.limit = record[3] * 255 + record[4];
      // The movie's number takes the place of the saved background number, whose picture
      // RestorePictures has already loaded.
      EffectRecords[render::BackgroundRecord].subKind = number;
    }
    EffectRecords[render::BackgroundRecord].kind = 1;
    EffectRecords[render::BackgroundRecord].speed = 0;
  }
  for (int slot = 0; slot < 2; ++slot) {
    EffectRecord& r = EffectRecords[render::SlotARecord + slot];
    if (r.kind & SavedPartsAnimationKinds) {
      // The frames come from the section again; the slot keeps its kind, so that the compositor
      // goes on stepping it (0x8000 on top would draw it alone, never stepped, over nothing else).
      render::LoadPartsAnimation(slot, r.subKind);
    } else if (r.kind & kSlideshowKinds) {
      // The script is sought again four commands earlier: from a counter of 48 it goes to 44.
      // SkipTo comes first because it works from the counter not yet lowered. A slideshow in the
      // second slot takes off four more, as it starts from the lowered value.
      r.speed = 0;
      story::JumpToScript(story::CurrentScriptNumber);
      SkipTo(story::CommandCounter - 4);
      story::AddToCommandCounter(-4);
      // Picture and mask are blanked, so nothing the slot held before the load is left in them.
      ClearPicture(SlotPicture(slot));
      ClearPicture(SlotMask(slot));
    }
  }
}

// Step 16: the message window and the layer set.
void RestoreWindowAndLayers(const Remembered& kept) {
  const EffectRecord& custom = ExtraEffectRecords[render::WindowPictureRecord];
  // Kind 0 means no custom window, and the default layout is set in its place.
  if (custom.kind != 0) {
    story::LoadWindowLayout(custom.subKind);
    story::LoadWindowPicture(custom.speed);
    screens::RepaintWindowColor();
    screens::LayoutRecord& frame = screens::WindowLayout[story::LayoutWindowFrame];
    // The saved frame goes over the one from the layout file, so it has to be written after
    // LoadWindowLayout.
    frame.x = custom.x, frame.y = custom.y, frame.w = custom.width, frame.h = custom.height;
    frame.srcX = custom.sourceX, frame.srcY = custom.sourceY;
    // Put back last, since loading the layout and picture may move the text and the name; the
    // values come from the save and not from the live records.
    EffectRecords[render::MessageTextRecord] = kept.text;
    screens::WindowLayout[story::LayoutNamePosition] = kept.namePosition;
  } else {
    story::SetDefaultWindowLayout();
  }
  for (int k = 0; k < SlotCount; ++k) {
    const int picture = EffectRecords[render::LayerPictureRecord + k].subKind;
    // Picture 0 is an empty layer. The parts number comes from a second run of records that is
    // indexed by the same k.
    if (picture != 0) render::LoadCharacterLayer(picture, EffectRecords[render::LayerPartsRecord + k].subKind, k);
  }
  const EffectRecord& overlay = EffectRecords[render::OverlayPictureRecord];
  if (overlay.subKind != 0) {
    render::SizedPicture& parts = render::ObjectPartsPicture;
    // Object sprites are counted from 0; a number from the file past that range names none.
    const bool named = overlay.subKind > 0 && overlay.subKind <= INT_MAX - kFirstPackSprite;
    // The picture is allocated at the saved size even when the number names no sprite; only the
    // loading is left out. The upper limit in named keeps the sum from overflowing: object 1 loads
    // sprite 1503.
    if (render::AllocateSizedPicture(parts, overlay.width, overlay.height) && named)
      render::LoadSprite(overlay.subKind + kFirstPackSprite, parts.pixels, parts.mask, overlay.width,
                         overlay.height);
  }
}

// Step 17: the message on screen; false when the load ends here.
bool RestoreMessage(const Remembered& kept) {
  const int returnMode = engine::ReturnMode;
  // A narrow screen or the custom menu skips the message, but the variants and the movie are still
  // restored.
  if (engine::IsNarrowScreen() || returnMode == kCustomMenuMode) return true;
  // For the chart and the system menu RestoreSave stops here, without the variant and movie steps.
  if (returnMode == kChartMode || returnMode == kSysMenuMode) return false;
  const bool choice = returnMode == 9 || returnMode == 10 || returnMode == 11 || returnMode == 63;
  // The objects copied from the save are dropped again in these modes, before the message window
  // is rebuilt.
  if (choice) std::memset(screens::ObjectTable, 0, sizeof screens::ObjectTable);
  // Modes below 28 other than 9, 10 and 11 leave the window to the script. Each mode for which
  // restoreVoice can be true, 9, 10, 11, 28 and 63, does get in here.
  if (choice || returnMode >= 28) {
    story::RestoreMessageWindow();
    if (kept.restoreVoice) story::RestoreVoiceFromScript();
    story::SetBacklogView(1);
  }
  return true;
}

// Step 18: the picture-variant panel chooses the pictures again.
void RestoreVariants() {
  if (!screens::IsVariantPanelOpen()) return;
  // The keys remembered so far belong to the game before the load, so they go before new variants
  // are picked.
  for (int k = 0; k < SlotCount; ++k) screens::ForgetVariantKey(k);
  // The value stays the same; the call is there for what the setter does, so it is not redundant.
  screens::SetVariantMode(screens::GetVariantMode());
  if (screens::GetVariantFlag()) {
    const int picture = screens::PickBackgroundVariant(EffectRecords[render::BackgroundRecord].subKind);
    // A negative answer means no variant, and the background already loaded stays.
    if (picture >= 0) render::LoadScreenPicture(FrameBuffers.BackgroundBuffer, 0, picture);
  }
  for (int k = 0; k < SlotCount; ++k) {
    const int row = EffectRecords[render::LayerPictureRecord + k].subKind;
    // Loads over the layer that RestoreWindowAndLayers put there, this time with the chosen
    // variant and parts number 0.
    if (row != 0) render::LoadCharacterLayer(screens::PickCharacterVariant(row, k), 0, k);
  }
}

// Step 19: a pack movie that was playing starts again.
void RestoreMovie() {
  const uint8_t* record = movie::BackgroundMovieRecord;
  // Any other number means no pack movie was running, and the overlay flags are then left alone
  // too.
  if (MovieNumber(record) != kMemoryMoviePlaying) return;
  const char* name = reinterpret_cast<const char*>(record + movie::BackgroundMovieNameAt);
  const auto& state = movie::MovieScriptState;
  movie::SetMovieFrameBufferMode(1);
  // The state chooses the player: 0 starts an MPG pack movie and 1 a WMV one, both followed by
  // RunMemoryMovie. Any other value goes to RunFileMovie without a start here.
  if (state.active == 0) {
    movie::StartMpgPackMovie(name, state.playCount, state.loopLimit != 0);
  } else if (state.active == 1) {
    ClearPicture(FrameBuffers.BackgroundBuffer);
    movie::LoadWmvPackMovie(name, state.playCount);
    movie::SetMovieLoop(state.loopLimit);
    movie::StartMovieWatch();
  }
  if (state.active == 0 || state.active == 1) movie::RunMemoryMovie();
  else movie::RunFileMovie();
  render::OverlayFlags = kMemoryMovieOverlay;
}

}  // namespace

// Copies the live state and changes none of it. It takes no lock itself, so the caller holds
// EngineLock for the whole call, as SaveSlot and SaveQuick do; otherwise the fields could come
// from different moments.
SaveImage CaptureSave() {
  SaveImage m;
  const int mode = engine::GameMode;
  m.mode = static_cast<uint8_t>(mode);
  std::memcpy(m.gameFlags, story::GameVariables.GameFlags, sizeof m.gameFlags);
  std::memcpy(m.gameCounts, story::GameVariables.GameCounts, sizeof m.gameCounts);
  // Only the low byte fits this field; scriptNumber below keeps the whole number.
  m.scriptLow = static_cast<uint8_t>(story::CurrentScriptNumber);
  m.fakeResume = movie::FakeResumePoint;
  // When a resume point is set, its counter is saved in place of the current one, so the load goes
  // on from that point.
  m.commandCounter = m.fakeResume.set ? m.fakeResume.counter : story::CommandCounter;
  std::memcpy(m.titleHead, story::SaveTitle, TitleHeadBytes);
  std::memcpy(m.title, story::SaveTitle, story::kSaveTitleBytes);
  m.background = EffectRecords[render::BackgroundRecord].subKind;
  m.systemParts = static_cast<uint8_t>(EffectRecords[render::TransitionRecord].subKind);
  m.window = EffectRecords[render::MessageWindowRecord];
  if (EffectRecords[render::WindowOptionRecord].kind != 0) m.window.kind |= kWindowOptionBit;
  m.slotA = EffectRecords[render::SlotARecord];
  m.slotB = EffectRecords[render::SlotBRecord];
  m.pictureList = EffectRecords[render::PictureListRecord];
  std::copy(std::begin(screens::ButtonTable), std::end(screens::ButtonTable), m.buttons);
  std::copy(std::begin(screens::FrameTable), std::end(screens::FrameTable), m.frames);
  std::copy(std::begin(screens::MenuItemTable), std::end(screens::MenuItemTable), m.menuItems);
  std::copy(std::begin(screens::ObjectTable), std::end(screens::ObjectTable), m.objects);
  m.music = static_cast<uint8_t>(sound::SoundSettings.currentMusicNumber);
  m.namePlate = static_cast<uint8_t>(EffectRecords[render::NamePlateRecord].subKind);
  m.menuScript = static_cast<uint8_t>(EffectRecords[11].subKind);
  m.messageNumber = story::MessageNumber;
  m.voice = static_cast<uint8_t>(story::MessageRecords[VoiceOfBacklogEntry(mode) ? 1 : 0].voiceNumber);
  // Set only when a voice belongs to the current message and the mode is 0. RestorePosition then
  // goes back three commands instead of one.
  m.voiceFlag = story::MessageRecords[0].voiceNumber != 0 && mode == 0 ? 1 : 0;
  const EffectRecord& style = EffectRecords[render::WindowStyleRecord];
  // Packs two values into one byte: subKind 20 with kind 1 gives 41. It can be undone only while
  // kind is 0 or 1 and subKind at most 127.
  m.windowStyle = static_cast<uint8_t>(style.subKind * 2 + style.kind);

  m.scriptNumber = story::CurrentScriptNumber;
  m.movieScript = movie::MovieScriptState;
  std::memcpy(m.backgroundMovie, movie::BackgroundMovieRecord, sizeof m.backgroundMovie);
  SaveLayoutWriter animation;
  render::SaveAnimationState(animation);
  // Copies no more than the section holds; when the state is shorter, the rest of the section
  // keeps what SaveImage starts with.
  std::copy_n(animation.Bytes().begin(), std::min(animation.Bytes().size(), sizeof m.animationState),
              m.animationState);
  m.randomSe = sound::RandomSeState;
  m.overlay = EffectRecords[render::OverlayPictureRecord];
  m.windowPicture = ExtraEffectRecords[render::WindowPictureRecord];
  m.text = EffectRecords[render::MessageTextRecord];
  m.fade = ExtraEffectRecords[render::FadeRecord];
  m.namePosition = screens::WindowLayout[story::LayoutNamePosition];
  std::copy_n(EffectRecords + render::LayerPictureRecord, LayerRecordCount, m.layers);
  for (int k = 0; k < SlotCount; ++k) {
    const render::LayerAnimationState& a = render::CharacterLayerSet.animation[k];
    m.slotTick[k] = a.tick;
    m.slotWait[k] = a.wait;
    m.slotFrame[k] = a.frame;
    m.slotState[k] = a.state;
    m.slotKept[k] = a.kept;
    m.phases[k] = a.phase;
  }
  std::memcpy(m.waitTable, render::CharacterLayerSet.waitTable, sizeof m.waitTable);
  m.fontOverrideOn = story::FontPositionOverride.on;
  m.fontOverrideX = story::FontPositionOverride.x;
  m.fontOverrideY = story::FontPositionOverride.y;
  std::copy(std::begin(sound::BgSoundSlots.effectNumbers), std::end(sound::BgSoundSlots.effectNumbers), m.bgEffects);
  std::copy(std::begin(sound::BgSoundSlots.voiceNumbers), std::end(sound::BgSoundSlots.voiceNumbers), m.bgVoices);
  std::memcpy(m.bgVoiceArchives, sound::BgSoundSlots.voiceArchives, sizeof m.bgVoiceArchives);
  return m;
}

// Expects an image that has passed CheckSave and a caller holding EngineLock, as Load provides.
// The fields go in first because the later steps read the records and not the image.
void RestoreSave(const SaveImage& image) {
  const Remembered kept = RestoreFields(image);
  RestorePictures();
  RestoreWindowStyle();
  RestorePosition(image);
  // Has to follow RestorePosition: a slideshow slot rewinds from the counter that step leaves
  // behind.
  RestoreSlotMotion();
  RestoreWindowAndLayers(kept);
  if (!RestoreMessage(kept)) return;
  RestoreVariants();
  RestoreMovie();
}

}  // namespace savedata
