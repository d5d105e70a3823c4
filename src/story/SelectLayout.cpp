#include "story/SelectLayout.h"

namespace story {

SelectLayoutRecord SelectLayout{};

}  // namespace story
