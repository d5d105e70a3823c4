#pragma once
// The option screen (GameMode 50): the settings screen laid out by a section of "data06.qvx", and
// the message-window colour it edits. Every change takes effect at once; "data\System.qvx" keeps it.
#include <cstdint>

namespace screens {

// Ten signed 32-bit fields; every look is cut from the parts picture (ScreenPartsSheet).
struct OptionButtonRecord {
  int32_t x, y, w, h;
  int32_t onX, onY;        // the selected look
  int32_t hoverX, hoverY;  // the hover look, or a slider step's filled look
  int32_t flags;
  int32_t value;
};
static_assert(sizeof(OptionButtonRecord) == 40);

// Flag bits of a record.
constexpr int32_t OptionButton = 0x1, OptionStep = 0x2, OptionShadowToggle = 0x4;
constexpr int32_t OptionFontRank0 = 0x10, OptionFontFlag0 = 0x100, OptionSkipFlag0 = 0x400, OptionAutoRank0 = 0x1000;
constexpr int32_t OptionAutoWaitToggle = 0x8000, OptionMusicGroup = 0x10000, OptionEffectGroup = 0x20000;
constexpr int32_t OptionVoiceGroup = 0x100000, OptionCharacterVoiceGroup = 0x800000;
constexpr int32_t OptionEffectFlagToggle = 0x1000000, OptionMovieMenuToggle = 0x2000000;
constexpr int32_t OptionWindowMode = 0x4000000, OptionFullScreen = 0x8000000, OptionTitleBack = 0x10000000;
constexpr int32_t OptionQuit = 0x20000000, OptionReturnButton = 0x40000000;
constexpr int32_t OptionReset = static_cast<int32_t>(0x80000000u);

constexpr int OptionRecordCount = 256;
constexpr int OptionHelpRecord = 230, OptionDefaultRecord = 240, OptionSampleRecord = 241;
constexpr int OptionPanelPartsRecord = 242, OptionPanelBaseRecord = 243, OptionPanelRollRecord = 244;
constexpr int OptionColorSliderRecord = 250;  // 250-253: red, green, blue, alpha
constexpr int OptionHighlightRecord = 254;
constexpr int OptionVoiceEntries = 21;         // voices 0-19 and the all-voices entry 20
constexpr int OptionAllVoices = 20;
constexpr int OptionVoiceSelectCount = 30;
constexpr int OptionStepCount = 10;

extern OptionButtonRecord OptionButtonTable[OptionRecordCount];

struct OptionPopupTableRecord {
  OptionButtonRecord popups[OptionRecordCount];  // pop-up n shown while record n is hovered
  OptionButtonRecord sub[2];                     // for the two wide records
  OptionButtonRecord backgroundSound[2];         // 0 the background effects, 1 the background voices
};
extern OptionPopupTableRecord OptionPopupTable;

// Flags 0x11 (wide) and 0x21 (normal).
extern OptionButtonRecord OptionWideRecords[2];

struct OptionSwitchRecord {
  OptionButtonRecord record;
  int32_t enabled;
};

struct OptionVoiceTablesRecord {
  OptionButtonRecord voiceSelect[OptionVoiceSelectCount];  // 0-19 one voice each, 20 all voices
  OptionButtonRecord panelSteps[OptionStepCount];
  OptionButtonRecord bgEffectSteps[OptionStepCount];
  OptionButtonRecord bgVoiceSteps[OptionStepCount];
  OptionSwitchRecord bgEffectSwitch;
  OptionSwitchRecord bgVoiceSwitch;
};
extern OptionVoiceTablesRecord OptionVoiceTables;

struct OptionSamplesRecord {
  int32_t effect;                          // played when the effect level changes
  int32_t voice[OptionVoiceSelectCount];
  int32_t allVoices;
  int32_t allVoicesVoice;
  int32_t bgEffect;
  int32_t bgVoice;
};
extern OptionSamplesRecord OptionSamples;

struct OptionScreenRequestRecord {
  uint8_t requested = 0;  // never cleared once set
  int32_t section = 0;
};
extern OptionScreenRequestRecord OptionScreenRequest;

struct OptionOverlayRecord {
  uint8_t* picture = nullptr;  // 800 x 600: the voice panel's looks
  uint8_t* mask = nullptr;
  uint8_t loaded = 0;
};
extern OptionOverlayRecord OptionOverlay;

// Which control the held left button drags: 0 none, 1 music, 2 effects, 3 + v voice v, 250-253 a
// colour slider, 1000 background effects, 2000 background voices.
extern int32_t OptionDragOwner;
// The colour slider the last click chose, -1 none.
extern int32_t OptionColorSlider;

struct WindowColorRecord {
  int32_t r = 0, g = 0, b = 0, a = 0;
};
// The colour the window is drawn in; the colour the sliders start from; what the default button restores.
extern WindowColorRecord WindowColor;
extern WindowColorRecord KeptWindowColor;
extern WindowColorRecord DefaultWindowColor;

// The section is opened whenever the screen opens from now on.
void RequestOptionScreen(int section);
bool IsOptionScreenRequested();
bool OpenRequestedOptionScreen();
// Opens the screen from its section over the frame the caller composed; GameMode 50.
bool LoadOptionScreen(int section);
bool OptionScreenMouseMove(int x, int y);
bool OptionScreenClick(int x, int y);
// The right click presses the first return button, if there is one.
bool OptionScreenReturn();
bool ComposeOptionScreen();

// The scenario's colour: taken as the player's only while no other was chosen; always the default.
void ApplyWindowColor(int r, int g, int b, int a);
// The stored colour at start-up.
void RestoreWindowColor(int r, int g, int b, int a);
int GetWindowColorR();
int GetWindowColorG();
int GetWindowColorB();
int GetWindowColorA();
// The alpha the window is drawn at: a colour never set (all zero) shows the window opaque.
int WindowColorAlphaShown();
// The pictures that show the window colour.
bool RepaintWindowColor();

// SetOptionEx: sprite picture into the overlay, allocated once.
void LoadOptionOverlay(int picture);
bool HasOptionOverlay();
// 0 the picture, 1 the mask.
uint8_t* GetOptionOverlay(int which);
void FreeOptionOverlay();

}  // namespace screens
