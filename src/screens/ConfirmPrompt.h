#pragma once
// The Yes/No prompt (GameMode 70): a dark band over the covered screen with a question strip and
// the Yes and No buttons. A caller opens it with an action code and an argument; Yes performs the
// action, No goes back to the screen it covered. Main thread, except DrawConfirmPrompt (render
// thread, under EngineLock).
#include <cstdint>

#include "render/EffectRecords.h"

namespace screens {

// Action codes; the question strip is the code mod 10.
constexpr int kTitleFadePrompt = 1;
constexpr int kQuitPrompt = 2;
constexpr int kMenuLoadPrompt = 4;
constexpr int kTitleNowPrompt = 5;
constexpr int kExploreRetryPrompt = 6;
constexpr int kAltTitleNowPrompt = 7;
constexpr int kSavePrompt = 13;
constexpr int kLoadPrompt = 14;
constexpr int kQuickLoadPrompt = 24;

constexpr int kExploreFolderBytes = 260;

struct PromptStateRecord {
  render::EffectRecord highlightCopy{};  // HighlightBox as it was when the prompt opened
  int modeUnder = 0;                     // also where the chart keeps the mode it covers
  int action = 0;
  int argument = 0;
  uint8_t stoppedMovie = 0;              // the prompt stopped a full-screen movie
  uint8_t altTitle = 0;                  // action 5 shows the alternative question (7)
  char folder[kExploreFolderBytes] = {}; // for the disc-search retry, terminated
};
extern PromptStateRecord PromptState;

// The button under the pointer: -1 none, 0 Yes, 1 No. Kept from one prompt to the next, so a
// prompt that opens under a pointer resting on the last hovered button plays no hover sound.
extern int ConfirmHoveredButton;

// The covered screen with the box drawn into it (800 x 600 x 3 bytes); null before start-up.
extern uint8_t* PromptSaveUnder;

// Allocates the save-under screen and loads the art (picture 29 of "Data00.qvx") into PromptArt.
bool CreateConfirmPromptBuffers();
void ReleaseConfirmPromptBuffers();

// Refused while a full-screen movie plays (mode 53) or a prompt is already up (mode 70): a prompt
// over a prompt would record 70 as the mode under it and No could never leave it.
bool OpenConfirmPrompt(int action, int argument);
void DrawConfirmPrompt();
bool ConfirmPromptHover(int x, int y);
bool ConfirmPromptClick(int x, int y);
// 0 Yes, 1 No: the system pointer goes onto the button.
void MoveCursorToConfirmButton(int no);
void SetAltTitlePromptText(int on);
// Keeps up to 259 bytes of name (cut before a character that doesn't fit whole).
void SetExploreRetryFolder(const char* name);

// The Yes of the open prompt (ConfirmPromptActions.cpp).
void ConfirmPromptYes();
// No: the click sound, then the prompt closes back to the screen it covered.
void ConfirmPromptNo();
// The prompt closes as No closes it, without a sound.
void CloseConfirmPrompt();

}  // namespace screens
