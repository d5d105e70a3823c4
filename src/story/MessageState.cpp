/*
 * Zero-initialised cells through which message commands hand state to later steps.
 */
#include "story/MessageState.h"

namespace story {

uint8_t KeepVoiceMark = 0;
SavedCommandCountRecord SavedCommandCount;
FontPositionOverrideRecord FontPositionOverride;

}  // namespace story
