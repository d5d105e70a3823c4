#pragma once
// Process select: the process buttons drawn over the story background (GameMode 61 and 62).

namespace screens {

// Reads the screen's layout section and builds its buttons.
bool OpenProcessSelect(int section);

}  // namespace screens
