#include "engine/RunFlags.h"
#include "render/EffectStepper.h"

namespace render {

namespace {
constexpr int kPastEnd = 256;
constexpr long double kLargest = 1 << 30;
}  // namespace

int TimedAlpha(int32_t speed, uint32_t now) {
  if (speed <= 0) return kPastEnd;
  const int64_t elapsed = static_cast<int64_t>(now) - static_cast<int64_t>(EffectStartTime);
  // speed / 10,000 in single precision, the product rounded to single precision, then truncated.
  const float perMs = static_cast<float>(speed / 10'000.0);
  const long double product = static_cast<float>(static_cast<long double>(elapsed) * perMs);
  if (product <= 0) return 0;
  if (product >= kLargest) return static_cast<int>(kLargest);
  return static_cast<int>(product);
}

void FinishEffect() {
  AwaitedEffect = 0;
  engine::RunFlags.ScriptGoFlag = 1;
}

}  // namespace render
