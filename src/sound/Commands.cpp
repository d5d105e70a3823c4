/*
 * Carries out the script's sound commands. Each handler takes its values from the argument list,
 * updates the state that is saved or shown with a message, and passes the playing on to the sound
 * engine or the background layer. The result tells the story reader whether to read on in the same
 * step or to yield. Two handlers, InitializeLine and MovieScript_Randmize, run further script
 * commands themselves, so they depend on the reader's position and limit their own work.
 */
#include "sound/Commands.h"

#include <algorithm>
#include <cstring>

#include "engine/GameMode.h"
#include "engine/LogicTick.h"
#include "engine/RunFlags.h"
#include "platform/Rand15.h"
#include "screens/OptionSettings.h"
#include "sound/BackgroundSound.h"
#include "sound/SoundEngine.h"
#include "sound/SoundEngineState.h"
#include "sound/SoundSettings.h"
#include "story/GameVariables.h"
#include "story/MessageRecords.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"
#include "story/ScriptReader.h"

namespace sound {

// Starts at 0, so a slot's first draw of group 0 already counts as a repeat and moves on to group
// 1 if there is one.
int32_t RandomizeLastPick[RandomizeSlots]{};

namespace {

constexpr int kGoOn = story::kCommandGoOn;
constexpr int kYield = story::kCommandYield;


// A kind offset by a script value, kept inside int (a value beyond it names no row anyway).
int KindPlus(int64_t base, int64_t value) {
  // Added in 64 bits and then clamped, because a script value near the int limit would overflow a
  // plain int sum.
  return static_cast<int>(std::clamp<int64_t>(base + value, INT32_MIN, INT32_MAX));
}

// on[2 + character] for a character that names a voice setting; false beyond SoundSettings.
bool VoiceOn(int32_t character) {
  const int64_t i = int64_t{FirstVoiceSetting} + character;
  return i >= 0 && i < SoundSettingCount && SoundSettings.on[i] != 0;
}

bool ValidBgSlot(int32_t slot) { return slot >= 0 && slot < BgSlotCount; }

// Holding Ctrl lets a voice through only for unread text while skipping read text only.
bool CtrlLetsVoiceThrough(int32_t character) {
  return engine::CurrentMessageUnread() && screens::OptionSettings.SkipFlag == 1 && VoiceOn(character);
}

void RecordVoice(const story::ScriptArgs& a) {
  story::MessageRecord& m = story::MessageRecords[0];
  m.voiceNumber = Arg(a, 0);
  m.voiceCharacter = Arg(a, 1);
  m.speakerPosition = Arg(a, 2);
}

// Leaves currentMusicNumber alone; the callers set it to 0 themselves.
void StopMusicAtOnce() {
  StopBgm();
  SoundSettings.fadeFlags &= ~3;
}

// r = rand() x n / 32767 truncated through a single-precision value; the draw of 32767 itself,
// which would give n, is kept inside the range as n - 1.
int RandomBelow(int n) {
  // With n = 4 a draw of 16383 gives 1.99994 and so 1, while 16384 gives 2.00006 and so 2.
  const float r = static_cast<float>(platform::Rand15() * static_cast<double>(n) / 32767.0);
  return std::min(static_cast<int>(r), n - 1);
}

}  // namespace

int SetBGM(const story::ScriptArgs& a) {
  const int32_t number = Arg(a, 0);
  // The music already playing goes on without a restart, and the reader without a pause.
  if (number == SoundSettings.currentMusicNumber) return kGoOn;
  StopBgm();
  BgmOggClose();
  // Drops the fade bit StopBGM sets, so a fade-out still under way doesn't carry over to the new
  // music.
  SoundSettings.fadeFlags &= ~3;
  PlaySoundKind(KindMusic, number);
  SoundSettings.currentMusicNumber = number;
  return kYield;
}

int StopBGM(const story::ScriptArgs& a) {
  if (SoundSettings.currentMusicNumber == 0) return kGoOn;
  // Set before the switch, because case 0 stops at once and clears it again. Other values than 0
  // to 2 fade with the duration last used.
  SoundSettings.fadeFlags |= 1;
  switch (Arg(a, 0)) {
    case 0: StopMusicAtOnce(); break;
    case 1: SoundSettings.fadeDuration = 3500; break;
    case 2: SoundSettings.fadeDuration = 2500; break;
    default: break;
  }
  // Zeroed while the fade may still be running, so that SetBGM with the same number starts the
  // music again instead of taking it as playing.
  SoundSettings.currentMusicNumber = 0;
  MarkBgmFadeStart();
  // Held Ctrl or switched-off music cuts the fade short.
  if (engine::CtrlHeld() || !SoundSettings.on[MusicSetting]) {
    StopMusicAtOnce();
  } else {
    UpdateBgmFade();
  }
  return kGoOn;
}

// The message record is filled before the tests below, so it names the effect even when nothing is
// heard.
int SetSE(const story::ScriptArgs& a) {
  story::MessageRecords[0].seNumber = Arg(a, 0);
  story::MessageRecords[0].seKind = GetSeRoundRobinIndex();
  if (RandomSeState.mode || !SoundSettings.on[EffectSetting] || engine::RunFlags.AutoSkipFlag) return kGoOn;
  // Ctrl silences effects only where skipping is allowed.
  if (engine::CtrlHeld() && !engine::RunFlags.SkipForbidden) return kGoOn;
  const int32_t repeat = Arg(a, 1);
  PlaySoundKind(repeat == 0 ? KindSe : KindPlus(KindRepeatedPcmBit, repeat), Arg(a, 0));
  return kGoOn;
}

int StopSE(const story::ScriptArgs&) {
  // Ends a random series as well; otherwise its next effect would follow the stop.
  RandomSeState.mode = 0;
  StopSounds(0x6E);
  return kGoOn;
}

int SetRandSE(const story::ScriptArgs& a) {
  const int32_t count = Arg(a, 0);
  if (count < 1 || count > 8) return kYield;  // a list of 1 to 8 entries only
  RandomSeStateRecord& r = RandomSeState;
  r.count = count;
  r.interval = Arg(a, 1);
  // Eight values are copied whatever the count, but the draw below uses only the first count of
  // them.
  for (int i = 0; i < 8; ++i) r.entries[i] = Arg(a, 2 + i);
  r.tickCounter = 0;
  r.mode = 1;
  // The first effect sounds at once instead of after an interval. With a count of 3, a draw of 7
  // picks entry 1.
  const int32_t entry = r.entries[platform::Rand15() % count];
  story::MessageRecords[0].seNumber = entry;
  story::MessageRecords[0].seKind = GetSeRoundRobinIndex();
  PlaySoundKind(KindSe, entry);
  return kYield;
}

// The number is noted for the saved game before playing. A slot out of range changes nothing,
// since BgSoundCommand checks it too.
int SetBGSE(const story::ScriptArgs& a) {
  const int32_t slot = Arg(a, 1);
  if (ValidBgSlot(slot)) BgSoundSlots.effectNumbers[slot] = Arg(a, 0);
  BgSoundCommand(Arg(a, 0), 0, slot);
  return kYield;
}

int StopBGSE(const story::ScriptArgs& a) {
  const int32_t slot = Arg(a, 0);
  if (ValidBgSlot(slot)) BgSoundSlots.effectNumbers[slot] = 0;
  BgSoundCommand(0, 10, slot);
  return kYield;
}

int StopBGSEAll(const story::ScriptArgs&) {
  std::fill(std::begin(BgSoundSlots.effectNumbers), std::end(BgSoundSlots.effectNumbers), 0);
  BgSoundCommand(0, 100, 0);
  return kYield;
}

int SetBGCV(const story::ScriptArgs& a) {
  const int32_t slot = Arg(a, 1);
  if (!ValidBgSlot(slot)) return kYield;
  BgSoundSlots.voiceNumbers[slot] = Arg(a, 0);
  char* name = BgSoundSlots.voiceArchives[slot];
  std::strncpy(name, a.strings[0], BgVoiceNameBytes - 1);
  // strncpy writes no end mark when the name fills the space, so a long name is cut to 254
  // characters here.
  name[BgVoiceNameBytes - 1] = '\0';
  PlayBgVoiceFromFile(name, Arg(a, 0), slot);
  return kYield;
}

int StopBGCV(const story::ScriptArgs& a) {
  const int32_t slot = Arg(a, 0);
  // A number of 0 is enough to mark the slot empty; the archive name stays.
  if (ValidBgSlot(slot)) BgSoundSlots.voiceNumbers[slot] = 0;
  BgSoundCommand(0, 20, slot);
  return kYield;
}

int StopBGCVAll(const story::ScriptArgs&) {
  std::fill(std::begin(BgSoundSlots.voiceNumbers), std::end(BgSoundSlots.voiceNumbers), 0);
  BgSoundCommand(0, 200, 0);
  return kYield;
}

int SetCV(const story::ScriptArgs& a) {
  RecordVoice(a);
  if (SoundSettings.currentMusicNumber == 0) PlaySoundKind(KindMusic, 0);
  if (engine::RunFlags.AutoSkipFlag) return kGoOn;
  const int32_t character = Arg(a, 1);
  // Under Ctrl the voice needs a game mode other than 1 and unread text, besides its own switch.
  if (!engine::CtrlHeld() || (engine::GameMode != 1 && CtrlLetsVoiceThrough(character))) {
    PlaySoundKind(KindPlus(2, character), Arg(a, 0));
  }
  return kGoOn;
}

// Unlike SetCV it plays under Ctrl wherever skipping is forbidden, doesn't look at the game mode,
// and yields afterwards.
int SetCVEx(const story::ScriptArgs& a) {
  RecordVoice(a);
  if (engine::RunFlags.AutoSkipFlag) return kGoOn;
  const int32_t character = Arg(a, 1);
  if (engine::RunFlags.SkipForbidden || !engine::CtrlHeld() || CtrlLetsVoiceThrough(character)) {
    PlaySoundKind(KindPlus(KindVoiceExBit, character), Arg(a, 0));
  }
  return kYield;
}

// Plays one of count voices numbered from first. Mode 0 draws from all of them; mode 1 admits
// those whose GameFlags byte from base on is set; mode 2 and up does the same with OmakeFlags page
// mode - 2.
int SetCVRandam(const story::ScriptArgs& a) {
  const int32_t mode = Arg(a, 0);
  const int32_t first = Arg(a, 1);
  const int32_t base = Arg(a, 2);
  const int32_t count = Arg(a, 3);
  const int kind = KindPlus(KindVoiceExBit, Arg(a, 4));
  if (count < 1 || count > 32) return kYield;  // the candidate list holds 32
  const int r = RandomBelow(count);
  if (mode == 0) {
    PlaySoundKind(kind, first + r);
    return kYield;
  }
  bool candidate[32] = {};
  bool any = false;
  for (int i = 0; i < count; ++i) {
    // In 64 bits, so the range tests see the true index even for extreme script values.
    const int64_t at = int64_t{base} + i;
    const int64_t page = int64_t{mode} - 2;
    candidate[i] = mode == 1 ? at >= 0 && at < story::GameFlagCount && story::GameVariables.GameFlags[at]
                             : page >= 0 && page < story::OmakePages && at >= 0 && at < story::OmakeFlagsPerPage &&
                                   story::OmakeFlags[page][at];
    any |= candidate[i];
  }
  // Needed for the search below, which would circle for ever with no candidate.
  if (!any) return kYield;
  // Walks on from the draw and wraps round: with count 4, a draw of 2 and candidates 0 and 1, it
  // passes 2 and 3 and takes 0. A candidate behind a gap is thus picked more often.
  int at = r;
  while (!candidate[at]) at = (at + 1) % count;
  PlaySoundKind(kind, first + at);
  return kYield;
}

int StopCV(const story::ScriptArgs&) {
  StopSounds(1);
  return kYield;
}

int SetSystemSE(const story::ScriptArgs& a) {
  ReloadSystemSounds(Arg(a, 0), Arg(a, 1), Arg(a, 2));
  return kYield;
}

int InitializeLine(const story::ScriptArgs&) {
  ResetSoundChannels();
  // Until a command yields (normally InitializeLineEnd); bounded, in case the block never does. A
  // block cut short by the budget is read on by the following steps from where it stopped.
  const engine::RunBudget budget;
  // At least one command runs, however little of the budget is left.
  for (int i = 0; i < engine::kMaxCommandsPerTick && !(i > 0 && budget.Spent()); ++i) {
    if (story::ExecuteScriptCommand() == kYield) break;
  }
  return kYield;
}

// Does nothing but yield, which is what ends InitializeLine's loop.
int InitializeLineEnd(const story::ScriptArgs&) { return kYield; }

int MovieScript_SetSound(const story::ScriptArgs& a) {
  RegisterSoundChannelFile(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 4), a.strings[0], Arg(a, 3) != 0);
  return kGoOn;
}

// Goes on rather than yielding, so several channels can be started in the same step.
int LineStart(const story::ScriptArgs& a) {
  StartSoundChannel(Arg(a, 0));
  return kGoOn;
}

int MovieScript_StopLine(const story::ScriptArgs& a) {
  StopSoundChannel(Arg(a, 0));
  return kYield;
}

int MovieScript_StopALL(const story::ScriptArgs&) {
  StopAllSoundChannels();
  return kYield;
}

// Reads the next n x k commands as n groups of k and runs one of them. With n = 3, k = 2 and group
// 1 drawn, it skips 2 commands, runs 2, returns to the start and skips all 6.
int MovieScript_Randmize(const story::ScriptArgs& a) {
  const int32_t n = Arg(a, 0);
  const int32_t k = Arg(a, 1);
  const int32_t slot = Arg(a, 2);
  // A group's command may be another group (a loop back through a jump nests them without end):
  // the nesting is bounded, and so is the time a group's commands take.
  static int depth = 0;
  constexpr int kMaxDepth = 8;
  if (n < 1 || k < 0 || slot < 0 || slot >= RandomizeSlots || int64_t{n} * k > INT32_MAX || depth >= kMaxDepth)
    return kYield;
  int r = RandomBelow(n);
  // Avoids the same group twice running: with n = 3, a repeated 2 becomes 0. A single group
  // repeats, as (0 + 1) % 1 is 0.
  if (r == RandomizeLastPick[slot]) r = (r + 1) % n;
  RandomizeLastPick[slot] = r;
  // The group's commands may jump; reading goes on behind the groups in the block they stand in.
  const uint8_t archive = story::ScenarioStore.currentArchive;
  const size_t position = story::ScenarioStore.ScriptPosition;
  story::SkipCommands(r * k);
  ++depth;
  const engine::RunBudget budget;
  for (int i = 0; i < k && !(i > 0 && budget.Spent()); ++i) story::ExecuteScriptCommand();
  --depth;
  // Archive and position go back together, because the skip below counts from the first group,
  // wherever the chosen one led.
  story::ScenarioStore.currentArchive = archive;
  story::ScenarioStore.ScriptPosition = position;
  story::SkipCommands(n * k);
  return kYield;
}

// No fade here, and the number becomes 0 so that the next SetBGM isn't taken for music already
// playing.
int StopBGMInstant(const story::ScriptArgs&) {
  StopMusicAtOnce();
  SoundSettings.currentMusicNumber = 0;
  return kGoOn;
}

// Leaves the random series' mode as it is, unlike StopSE.
int StopSEInstant(const story::ScriptArgs&) {
  StopSounds(0x6E);
  return kGoOn;
}

// Clears the record's effect instead of storing the argument, so a message read this way names
// none.
int SetSEInstant(const story::ScriptArgs&) {
  story::MessageRecords[0].seNumber = 0;
  story::MessageRecords[0].seKind = 0;
  return kGoOn;
}

int SetCVInstant(const story::ScriptArgs& a) {
  RecordVoice(a);
  return kGoOn;
}

}  // namespace sound
