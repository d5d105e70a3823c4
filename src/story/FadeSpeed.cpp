/*
 * Turns the small index arguments of fade commands into alpha speeds and rule-picture kinds by
 * table lookup.
 */
#include "story/FadeSpeed.h"

namespace story {

namespace {

constexpr int32_t kRuleFadeKinds[] = {0x2, 0x4, 0x12, 0x14, 0x8};
constexpr int32_t kRuleUnfadeKinds[] = {0x200, 0x400, 0x1200, 0x1400, 0x800};

bool KindOf(const int32_t (&table)[5], int32_t argument, int32_t& kind) {
  if (argument < 0 || argument > 4) return false;
  kind = table[argument];
  return true;
}

}  // namespace

int32_t FadeSpeed(int32_t index, int32_t highest, int32_t other) {
  // Testing against 5 as well keeps a larger highest inside the table; FadeSpeed(4, 3) gives 6200
  // by default.
  if (index < 1 || index > highest || index > 5) return other;
  return kSpeedTable[index - 1];
}

bool RuleFadeKind(int32_t argument, int32_t& kind) { return KindOf(kRuleFadeKinds, argument, kind); }
bool RuleUnfadeKind(int32_t argument, int32_t& kind) { return KindOf(kRuleUnfadeKinds, argument, kind); }

}  // namespace story
