#include "story/RevealCopy.h"

namespace story {

char RevealCopy[RevealCopyBytes]{};

}  // namespace story
