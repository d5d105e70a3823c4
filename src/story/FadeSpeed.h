#pragma once
// The fade speeds of the scene commands' speed indexes and the kinds of their rule-picture changes.
#include <cstdint>

namespace story {

// Alpha units per 10 seconds: index 1 1,593, 2 2,800, 3 4,500, 4 6,200, 5 8,000.
constexpr int32_t kSpeedTable[] = {1593, 2800, 4500, 6200, 8000};
// What an index past a command's table gives, so no fade is left without a speed.
constexpr int32_t kOtherFadeSpeed = 6200;

// The speed of index 1..highest; any other index gives other.
int32_t FadeSpeed(int32_t index, int32_t highest, int32_t other = kOtherFadeSpeed);

// The kind of a rule-picture change (record 27, and the pattern wipe of a cover coming up) for the
// kind argument 0-4; false for any other argument.
bool RuleFadeKind(int32_t argument, int32_t& kind);
// The kind of a cover going away through a rule picture, for the kind argument 0-4.
bool RuleUnfadeKind(int32_t argument, int32_t& kind);

}  // namespace story
