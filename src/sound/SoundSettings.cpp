/*
 * Holds the two shared settings records, zeroed at start: switches off, levels 0.
 */
#include "sound/SoundSettings.h"

namespace sound {

SoundSettingsRecord SoundSettings{};
BgSoundSettingsRecord BgSoundSettings{};

}  // namespace sound
