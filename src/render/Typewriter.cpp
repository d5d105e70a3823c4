#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "render/EffectKinds.h"
#include "render/EffectStepper.h"
#include "render/WaitMarkList.h"
#include "screens/OptionSettings.h"
#include "story/MessageRecords.h"
#include "story/RevealCopy.h"

namespace render {

namespace {

constexpr int kCellsPerLine = 26;
constexpr int kClickWaitMode = 8;

void RevealAll(EffectRecord& r) {
  r.speed = r.height;
  r.kind = 1;
  FinishEffect();
}

// Cells revealed since start at one cell per unit: the clock difference is taken modulo 2^32, so
// a start of 0 (shown at once) or a start moved back is never in the future.
int64_t CellsSince(uint32_t now, int32_t start, int64_t unitMs) {
  return static_cast<int64_t>(now - static_cast<uint32_t>(start)) / unitMs;
}

// The next wait mark at or after the record's index; marks at cell 0 are passed over.
int NextWaitMark(int32_t from) {
  for (int j = from < 0 ? 0 : from; j < WaitMarkCount; ++j) {
    if (WaitMarkList[j] > 0) return j;
  }
  return -1;
}

bool LineEndsEarlyAt(int n) {
  if (n < 0 || n >= story::RevealCopyCells) return false;
  return story::RevealCopy[2 * n] == '/' && story::RevealCopy[2 * n + 1] == 'r';
}

}  // namespace

int StepTypewriter(int k, EffectRecord& r, uint32_t now) {
  engine::EngineLockGuard guard(engine::EngineLock);
  EffectRecord& added = ExtraEffectRecords[AddedTextRecord];
  // A unit of 0 or below has no rate: the text shows at once.
  if ((k == MessageTextRecord && screens::OptionSettings.FontRank == 0) || r.sourceX <= 0) {
    if (r.sourceX <= 0) added.kind = 0;
    RevealAll(r);
    return kStopTickUpdates;
  }
  const int64_t unitMs = static_cast<int64_t>(r.sourceX) * 10;
  const int32_t total = r.height;

  if (added.kind != 0) {
    const int64_t m = CellsSince(now, added.width, unitMs) + added.height;
    if (m > total) {
      added.kind = 0;
      RevealAll(r);
    } else {
      r.speed = static_cast<int32_t>(m);
    }
    return kStopTickUpdates;
  }

  const int64_t m = CellsSince(now, r.width, unitMs);
  if (m > total) {
    RevealAll(r);
    return kStopTickUpdates;
  }
  r.speed = static_cast<int32_t>(m);

  const int mark = NextWaitMark(r.subKind);
  if (mark >= 0 && WaitMarkList[mark] <= m) {
    r.speed = WaitMarkList[mark];
    WaitMarkList[mark] = 0;
    r.kind = 1;
    r.subKind = mark + 1;
    EffectRecords[HighlightBox].kind = 1;
    EffectRecords[HighlightBox].subKind = static_cast<int32_t>(now);
    engine::RunFlags.ClickWaitCount = 1;
    AwaitedEffect = 0;
    engine::GameMode = kClickWaitMode;
    return kStopTickUpdates;
  }

  const int n = r.speed;
  if (story::MessageRecords[0].layoutFlag == 0 && n % kCellsPerLine != 0 && LineEndsEarlyAt(n)) {
    const int64_t back = (kCellsPerLine - n % kCellsPerLine) * unitMs;
    r.width = static_cast<int32_t>(static_cast<uint32_t>(r.width) - static_cast<uint32_t>(back));
  }
  return kStopTickUpdates;
}

void ResumeRevealAfterWaitMark(uint32_t now) {
  EffectRecord& r = EffectRecords[MessageTextRecord];
  r.kind = 0x40;
  if (r.sourceX > 0) {
    const uint32_t shown = static_cast<uint32_t>(r.speed) * static_cast<uint32_t>(r.sourceX) * 10u;
    r.width = static_cast<int32_t>(now - shown);
  }
  AwaitedEffect = MessageTextRecord;
}

}  // namespace render
