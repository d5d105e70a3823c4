#pragma once
// "System.ini", the fixed product configuration, and the two files the player's state lives in:
// "data\System.qvx" (settings) and "data\Flag.qvx" (read marks and unlocks).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

constexpr size_t kIniStringSize = 48;  // each string holds at most 47 bytes and its terminator
constexpr size_t kIniCaptionSize = 48;

struct SystemIniStrings {
  char FirstString[kIniStringSize] = {};
  char Title[kIniStringSize] = {};  // window class name and title; its bytes key the data files
  int Width = 0;
  int Height = 0;
  uint8_t Digit = 0;
  // The sound-switch captions: 48 bytes from the file and a terminator that is always 0.
  char Captions[3][kIniCaptionSize + 1] = {};
};

struct ScreenSizeRecord {
  int Width = 0;
  int Height = 0;
};

extern SystemIniStrings SystemIni;

// The title a script gives with SetInitialize (at most 99 bytes). It is kept apart from
// SystemIni.Title: the data files stay keyed by the title they were written with.
constexpr size_t kTitleStringBytes = 100;
extern char TitleString[kTitleStringBytes];
extern ScreenSizeRecord ScreenSize;

// Parses the bytes of "System.ini". Refuses (false, out untouched) a file that ends early, a length
// that is not four decimal digits or is 48 or more, and a screen size other than 800 x 600.
bool ParseSystemIni(std::span<const uint8_t> bytes, SystemIniStrings& out);

// Reads "System.ini" from the working folder into SystemIni and ScreenSize; false when it can't be
// read or is refused.
bool LoadSystemIni();

int GetScreenWidth();
int GetScreenHeight();
// The 640 x 480 layout, whose window, text and plate sit elsewhere than on the 800-wide screen.
bool IsNarrowScreen();
// Title byte i, the key of the data files; 0 past the end of the title.
uint8_t GetTitleKeyChar(int i);

constexpr size_t kSettingsFileSize = 95;
constexpr size_t kFlagFileSize = 65920;

// Every setting "data\System.qvx" stores to its default, and the music fade and the auto-mode
// timing to 0; the window colour keeps its value. The read marks and unlocks are left as they are:
// they hold what "data\Flag.qvx" gave, whatever became of the settings.
void ApplyDefaultSettings();

// The bytes of "data\System.qvx" into the settings, keyed by the title. False (nothing changed)
// when the file ends before the K2 section; a file cut short after that keeps what it holds and
// takes the defaults for the rest.
bool ParseSettingsFile(std::span<const uint8_t> bytes);
std::vector<uint8_t> BuildSettingsFile();

// The bytes of "data\Flag.qvx": sets the read marks and unlocks it holds (never clears one);
// bytes missing at the end set nothing.
void ParseFlagFile(std::span<const uint8_t> bytes);
// A flag counts as set only when its byte is exactly 1.
std::vector<uint8_t> BuildFlagFile();

// Reads both data files; the flag file is read even when the settings file is missing or short.
// False when either file is missing or the settings file is short or can't be read: the caller
// then applies ApplyDefaultSettings. A file that is there but can't be read is reported once and
// kept: no later SaveSystemFiles writes over it.
bool LoadSystemFiles();
// Writes both data files, each through a temporary file; false when one can't be written (the
// flag file is then not written when the settings file failed). The first failure is reported in
// a box; the next call tries again.
bool SaveSystemFiles();

}  // namespace engine
