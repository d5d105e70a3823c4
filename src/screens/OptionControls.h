#pragma once
// What the option screen's hover and click share: hit tests, the setting groups and the sound
// previews. Only src/screens/.
#include <cstdint>

#include "screens/OptionScreen.h"

namespace screens::option {

// Set and holding the point, all four edges included.
bool Holds(const OptionButtonRecord& r, int x, int y);
// The voice group of a step or switch record's voice index; 20 is the all-voices entry.
bool VoiceOn(int32_t v);
// Whether the screen previews music levels: music playing and not over the child-window movie.
bool MusicPreviewed();
// The voice setting of the message that was shown when the screen opened.
int32_t ShownVoice();
// The wide records answer only in a window on a desktop neither 4:3 nor 5:4.
bool WideAnswers();

void ShowHighlight(const OptionButtonRecord& r, int32_t sx, int32_t sy, int32_t flags, int32_t value);
void HideHighlight();

// A music, effect or voice level from a step; the sample when it changes. kindBase: 7 for the
// voice group, 262 for the per-character group.
void SetMusicLevel(int32_t level);
void SetEffectLevel(int32_t level, bool click);
void SetVoiceLevel(int32_t v, int32_t level, int kindBase);
// The voice panel's level for the selected voice, every voice when it is the all-voices entry.
void SetPanelLevel(int32_t v, int32_t level);
void SetBgLevel(bool voices, int32_t level);

}  // namespace screens::option
