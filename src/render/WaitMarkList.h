#pragma once
// The cells at which the "/w" marks of the message being shown stand, in text order. The message
// commands clear the list before they render; the typewriter stops at each entry in turn.
#include <cstdint>

namespace render {

constexpr int WaitMarkCount = 10;
extern int32_t WaitMarkList[WaitMarkCount];

}  // namespace render
