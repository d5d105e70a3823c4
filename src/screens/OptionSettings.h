#pragma once
// The player's options, set on the option screen and stored in "data\System.qvx".
#include <cstdint>

namespace screens {

struct OptionSettingsRecord {
  int FontRank = 0;             // text speed 0-3
  int FontFlag = 0;             // font variant 0/1
  int AutoRank = 0;             // auto-mode speed 0-2
  uint8_t FontShadow = 0;
  uint8_t SkipFlag = 0;         // skip read text only
  uint8_t AutoWait = 0;         // auto mode waits for the voice
  int EffectFlag = 0;           // effects off
  uint8_t MovieMenu = 0;
  uint8_t FullScreenFlag = 0;
  uint8_t WideOption = 0;       // full screen in the wide variant
  uint8_t MovieRepeatFlag = 0;
  uint8_t WindowToggleFlag = 0;
};

extern OptionSettingsRecord OptionSettings;

}  // namespace screens
