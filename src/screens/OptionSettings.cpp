/*
 * Holds the single shared copy of the player's options, all starting at zero.
 */
#include "screens/OptionSettings.h"

namespace screens {

OptionSettingsRecord OptionSettings;

}  // namespace screens
