#include "story/ChoiceTimer.h"

namespace story {

ChoiceTimerRecord ChoiceTimer;

}  // namespace story
