// What a save must hold before the game is restored from it. Picture, sprite and section numbers
// and rectangles are left to the bounded loaders and the clipping; everything checked here would
// otherwise index a table, size a buffer, divide or end a scan wrongly.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Config.h"
#include "savedata/SaveFile.h"
#include "savedata/SaveLayout.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/ScriptControl.h"

namespace savedata {

namespace {

// The tables hold ReadFlagScripts by ReadFlagMessages entries, so the last valid index is one less
// than each size.
constexpr int kLastScript = story::ReadFlagScripts - 1;
constexpr int kLastMessage = story::ReadFlagMessages - 1;
constexpr int kMaxAnimationFrames = 128;
constexpr int kRandomSeEntries = 10;

bool ModeIsSaved(int mode) { return mode <= 49 || mode == 55 || mode == 63 || mode == 64 || mode == 67; }

// A zero byte must lie inside the field itself, or a string read would run on into whatever
// follows it.
bool Ended(const void* field, size_t bytes) { return std::memchr(field, 0, bytes) != nullptr; }

// The script exists in the story archive and counter commands can be skipped inside it.
std::string CheckPosition(int32_t script, int32_t counter, const char* what) {
  // The range is tested before the archive is asked for the script.
  if (script < 0 || script > kLastScript) return std::string(what) + " script number out of range";
  const auto commands = story::CountScriptCommands(story::ScenarioStore.storyArchive, script);
  if (!commands) return std::string(what) + " script not in the story archive";
  // A counter equal to the command count is accepted, as the position just after the last command:
  // a script of 40 commands allows 0 to 40.
  if (counter < 0 || counter > *commands) return std::string(what) + " command counter past its script";
  return {};
}

// Only the upper limits are tested; a picture exactly as large as the screen fits.
bool PictureFits(const render::EffectRecord& r) {
  return r.width <= engine::GetScreenWidth() && r.height <= engine::GetScreenHeight();
}

}  // namespace

// Returns the reason for the first check that fails, and an empty string when all pass. It only
// reads the image.
std::string CheckSave(const SaveImage& m) {
  if (!ModeIsSaved(m.mode)) return "stored mode no save is taken in";
  if (std::string why = CheckPosition(m.scriptNumber, m.commandCounter, "saved"); !why.empty()) return why;
  // The movie's start position is checked only in the movie mode, since the second field can hold
  // a fade speed instead of a counter.
  if (m.mode == SavedMovieMode) {
    const auto& movie = m.movieScript;
    if (std::string why = CheckPosition(movie.startScript, movie.startCounterOrFadeSpeed, "movie start");
        !why.empty())
      return why;
  }
  // No lower limit is needed for a decoded save, because a pair is built from two unsigned bytes
  // and can't be negative.
  if (m.messageNumber > kLastMessage) return "message number out of range";
  if (!Ended(m.title, story::kSaveTitleBytes)) return "title not ended";
  if (!Ended(m.backgroundMovie + movie::BackgroundMovieNameAt, movie::BackgroundMovieNameBytes)) return "movie name not ended";
  for (const auto& name : m.bgVoiceArchives)
    if (!Ended(name, sizeof name)) return "background voice archive name not ended";
  for (const screens::FrameSlot& slot : m.frames) {
    const auto inTable = [](int32_t f) { return f >= 0 && f < screens::FramesPerSlot; };
    if (!inTable(slot.currentFrame) || !inTable(slot.lastFrame)) return "frame table frame out of range";
  }
  // The animation state is walked in groups of 16 bytes with the frame count 4 bytes into each, at
  // 4, 20, 36 and so on.
  for (size_t at = 4; at < render::SavedAnimationStateBytes; at += 16) {
    const int32_t frames = GetLe32(m.animationState, at);
    if (frames < 0 || frames > kMaxAnimationFrames) return "animation frame count out of range";
  }
  for (const render::EffectRecord* slot : {&m.slotA, &m.slotB}) {
    // The speed field is a frame index only under the parts-animation kinds, where 0 to 127 is
    // valid. Under other kinds it is not judged.
    if ((slot->kind & SavedPartsAnimationKinds) && (slot->speed < 0 || slot->speed >= kMaxAnimationFrames))
      return "animation frame index out of range";
  }
  const sound::RandomSeStateRecord& se = m.randomSe;
  if (se.count < 0 || se.count > kRandomSeEntries) return "random sound-effect count out of range";
  // An empty list is accepted only while the mode is 0.
  if (se.mode != 0 && se.count == 0) return "random sound effects on without entries";
  if (m.overlay.subKind != 0 && !PictureFits(m.overlay)) return "object-parts picture beyond the screen";
  // The size counts only when both kind and subKind are set; a fade record that is off may hold
  // any rectangle.
  if (m.fade.kind != 0 && m.fade.subKind != 0 && !PictureFits(m.fade)) return "free-parts picture beyond the screen";
  return {};
}

}  // namespace savedata
