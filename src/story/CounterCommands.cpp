// Counter arithmetic. Byte counters follow each command's own rule of saturation; long counters
// wrap at 32 bits, computed unsigned so that no overflow is undefined.
#include <cstdint>

#include "story/Commands.h"
#include "story/VariableAccess.h"

namespace story {

namespace {

int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }
int32_t WrapAdd(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrapMul(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// Truncating division; a divisor of 0 gives 0, and INT32_MIN / -1 wraps to INT32_MIN.
int32_t WrapDiv(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return WrapSub(0, a);
  return a / b;
}

// op 0 add, 1 subtract, 2 multiply, any other divide.
int32_t Operate(int32_t a, int32_t b, int32_t op) {
  switch (op) {
    case 0: return WrapAdd(a, b);
    case 1: return WrapSub(a, b);
    case 2: return WrapMul(a, b);
    default: return WrapDiv(a, b);
  }
}

// Unlock flags set on page from `from` to `to`, both included; indices outside the page count as
// clear, so the count is at most 1024.
int32_t CountOmake(int32_t page, int32_t from, int32_t to) {
  int32_t count = 0;
  for (int64_t i = from < 0 ? 0 : from; i <= to && i < OmakeFlagsPerPage; ++i) {
    if (OmakeAt(page, static_cast<int32_t>(i)) != 0) ++count;
  }
  return count;
}

}  // namespace

int SetCount(const ScriptArgs& args) {
  SetCountAt(args.integers[0], args.integers[1]);
  return 1;
}

// Saturates at the top only: a negative amount that goes below 0 wraps.
int AddCount(const ScriptArgs& args) {
  const int32_t n = args.integers[0];
  const int64_t sum = int64_t{CountAt(n)} + args.integers[1];
  SetCountAt(n, sum > 255 ? 255 : sum);
  return 1;
}

// Saturates at the bottom only: a negative amount that goes above 255 wraps.
int SumCount(const ScriptArgs& args) {
  const int32_t n = args.integers[0];
  const int64_t difference = int64_t{CountAt(n)} - args.integers[1];
  SetCountAt(n, difference < 0 ? 0 : difference);
  return 1;
}

int RandCount(const ScriptArgs& args) {
  SetCountAt(args.integers[0], RandomValue(args.integers[1], args.integers[2]));
  return 1;
}

// Byte operands can't overflow 32 bits; the result is clamped at both ends.
int SubCount(const ScriptArgs& args) {
  const int32_t result = Operate(CountAt(args.integers[1]), CountAt(args.integers[2]), args.integers[3]);
  SetCountAt(args.integers[0], result < 0 ? 0 : result > 255 ? 255 : result);
  return 1;
}

int SetLCount(const ScriptArgs& args) {
  SetLCountAt(args.integers[0], args.integers[1]);
  return 1;
}

int AddLCount(const ScriptArgs& args) {
  const int32_t n = args.integers[0];
  SetLCountAt(n, WrapAdd(LCountAt(n), args.integers[1]));
  return 1;
}

int SumLCount(const ScriptArgs& args) {
  const int32_t n = args.integers[0];
  SetLCountAt(n, WrapSub(LCountAt(n), args.integers[1]));
  return 1;
}

int RandLCount(const ScriptArgs& args) {
  SetLCountAt(args.integers[0], RandomValue(args.integers[1], args.integers[2]) & 0xFF);
  return 1;
}

int SubLCount(const ScriptArgs& args) {
  SetLCountAt(args.integers[0], Operate(LCountAt(args.integers[1]), LCountAt(args.integers[2]), args.integers[3]));
  return 1;
}

// The one counter command that ends a skip run.
int SubCountPlus(const ScriptArgs& args) {
  SetLCountAt(args.integers[0], Operate(LCountAt(args.integers[1]), CountAt(args.integers[2]), args.integers[3]));
  return 0;
}

// A percentage of nothing is left alone: with a divisor of 0 nothing is written.
int GetAverage(const ScriptArgs& args) {
  const int32_t a = CountAt(args.integers[1]);
  const int32_t b = CountAt(args.integers[2]);
  if (b == 0) return 1;
  int32_t q = a * 100 / b;
  if (a > 0 && q == 0) q = 1;
  SetCountAt(args.integers[0], q);
  return 1;
}

int GetLAverage(const ScriptArgs& args) {
  const int32_t a = LCountAt(args.integers[1]);
  const int32_t b = LCountAt(args.integers[2]);
  if (b == 0) return 1;
  int32_t q = WrapDiv(WrapMul(a, 100), b);
  if (a > 0 && q == 0) q = 1;
  SetLCountAt(args.integers[0], q);
  return 1;
}

int GetOmakePlus(const ScriptArgs& args) {
  SetCountAt(args.integers[1], CountOmake(args.integers[0], args.integers[2], args.integers[3]));
  return 1;
}

int GetLOmakePlus(const ScriptArgs& args) {
  SetLCountAt(args.integers[1], CountOmake(args.integers[0], args.integers[2], args.integers[3]));
  return 1;
}

}  // namespace story
