#pragma once
// The choice commands' shared pieces: the already-chosen lookup and the custom choice screen
// (GameMode 63) read from a section of "data06.qvx".
#include <cstdint>

namespace story {

// Kind 0 reads GameFlags, kinds 1 to 3 OmakeFlags pages 0 to 2; any other kind, or a flag outside
// its table, reads as not set.
bool ChoiceFlagSet(int32_t kind, int32_t flag);
// Clears the layout (hover frames stay), loads sprite picture into the screen picture and its
// mask, and reads the layout section. False when the section could not be read.
bool OpenSelectLayout(int section, int picture);
// Answer n's text, cut to 99 bytes.
void SetSelectText(const char* text, int n);
// Answer n takes its already-chosen frame when the flag is set and its normal frame is shown.
void MarkSelectReaded(int32_t kind, int32_t flag, int n);
// The choice screen's picture and mask (800 x 600), taken on first use; null before.
uint8_t* SelectScreenPicture();
uint8_t* SelectScreenMask();

}  // namespace story
