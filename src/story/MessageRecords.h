#pragma once
// The current message and the backlog behind it.
#include <cstdint>

namespace story {

constexpr int MessageTextBytes = 512;

struct MessageRecord {
  int32_t namePlateIndex;   // cell of the speaker's name picture; 0 = none
  int32_t voiceNumber;      // 0 = none
  int32_t voiceCharacter;   // selects the voice's switch and level in SoundSettings
  int32_t speakerPosition;  // pan code of the voice
  int32_t seNumber;
  int32_t seKind;
  uint8_t textColor[3];     // blue, green, red
  char text[MessageTextBytes];  // Shift-JIS, NUL-terminated, full-width spaces as "/s"
  uint8_t layoutFlag;       // 1 = laid out again left-aligned
};
static_assert(sizeof(MessageRecord) == 540);

// 0 the current message, 1-64 the backlog newest first, 65 the name-plate hand-over kept after
// a load for a pending choice, 66 the choice copy.
constexpr int MessageRecordCount = 70;
constexpr int BacklogDepth = 64;
constexpr int ChoiceNamePlateRecord = 65;
constexpr int ChoiceCopyRecord = 66;

extern MessageRecord MessageRecords[MessageRecordCount];

// Which MessageRecords entry the message window shows: 0 the current message, n the n-th older.
extern int BacklogViewIndex;

// The message window shows MessageRecords entry n from now on (n returned); Reset shows the
// current message.
int SetBacklogView(int n);
void ResetBacklogView();
int GetBacklogView();

}  // namespace story
