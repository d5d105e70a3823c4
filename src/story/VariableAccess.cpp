/*
 * Scales a 15-bit random number in doubles, where base plus range can't overflow, and checks it
 * before narrowing.
 */
#include "story/VariableAccess.h"

#include <cmath>

#include "platform/Rand15.h"

namespace story {

int32_t RandomValue(int32_t base, int32_t range) {
  const double r = platform::Rand15();
  const double value = std::trunc(r * range / 32767.0 + base);
  if (!(value >= INT32_MIN && value <= INT32_MAX)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace story
