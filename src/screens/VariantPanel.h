#pragma once
// The picture-variant panel: a row of on/off buttons over the story screen that switch the shown
// background and up to four characters between prepared variants. Each button's state is a byte
// of OmakeFlags (kept in "data\Flag.qvx"); the panel's own two bits are GameFlags (kept in saves).
#include <cstdint>
#include <span>

namespace screens {

constexpr int VariantButtonCount = 10;
constexpr int VariantRows = 512;
constexpr int VariantBackgrounds = 512;
constexpr int VariantsPerBackground = 16;
constexpr int VariantCharacters = 4;
constexpr int32_t VariantAnyState = 9;  // a background condition that matches either state

struct VariantPanelStateRecord {
  uint8_t setUp = 0;             // 1 once OpenVariantPanel has run, until the program ends
  int32_t x = 0, y = 0, width = 0, height = 0;  // both edges inside
  int32_t buttonCount = 0;
  int32_t mode = 0;              // 0 hidden, 1 shown; mirrors GameFlags[own + 1]
  int32_t flagPage = 0;          // OmakeFlags page of the button states
  int32_t flagBase = 0;          // button j's state is OmakeFlags[page][base + j]
  int32_t ownFlag = 0;           // GameFlags[own]: background chosen through the panel; [own + 1]: shown
  int32_t currentBackground = 0;
  uint8_t* picture = nullptr;    // screen-sized: the buttons' off looks, on looks height rows lower
  uint8_t* mask = nullptr;
  uint8_t hover = 0;
  int32_t alpha = 0;
};

struct VariantButtonRecord {
  int32_t x, y, width, height;   // on the screen; also the hit area, edges included
  int32_t sourceX, sourceY;      // the off look in the panel picture
};

struct CharacterVariantRecord {
  int32_t character;             // 0-3: the button that switches it
  int32_t pictureA;              // while the button is off
  int32_t pictureB;              // while it is on
  uint8_t defined;
};

struct BackgroundVariantRecord {
  int32_t conditions[4];         // buttons 0-3: 9 any state, else the flag byte it must equal
  int32_t picture;
  int32_t present;
};

struct VariantCharacterEntry {
  int32_t slot;                  // the standing-picture slot (0-2) the character is shown in
  int32_t inUse;
  int32_t row;                   // the CharacterVariant row shown
};

extern VariantPanelStateRecord VariantPanelState;
extern VariantButtonRecord VariantButton[VariantButtonCount];
extern CharacterVariantRecord CharacterVariant[VariantRows];
extern BackgroundVariantRecord BackgroundVariant[VariantBackgrounds][VariantsPerBackground];
extern VariantCharacterEntry VariantCharacterEntries[VariantCharacters];

// Sets the panel up from a panel record (x, y, width, height, button count, flag page, flag base,
// layout section, own flag index) and reads its section. A record whose flags lie outside their
// tables is refused, the panel staying as it was. True either way.
bool OpenVariantPanel(std::span<const int32_t> record);
// False when "data06.qvx" can't be opened (its message is shown; the game goes on).
bool ParseVariantPanelLayout(int section);
void SetVariantMode(int on);
bool IsVariantModeOn();
bool IsVariantPanelOpen();
uint8_t GetVariantFlag();
uint8_t GetVariantMode();
// The picture of background bg's first variant matching the buttons; -1 when none matches.
int PickBackgroundVariant(int bg);
// Picture A or B of the row by its character's button; records where the character is shown.
int PickCharacterVariant(int row, int slot);
// Forgets the characters shown in layer slot slot.
void ForgetVariantKey(int slot);
// The plain background commands leave the panel's background.
void ClearVariantMode();
bool VariantPanelHover(int x, int y);
// One frame: steps the alpha and draws the buttons into a screen-sized picture.
void DrawVariantPanel(uint8_t* destination);
// True when the click flipped a button.
bool VariantPanelClick(int x, int y);
void FreeVariantPanel();

}  // namespace screens
