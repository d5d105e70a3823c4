#pragma once
// The history view inside the message window (GameMode 6): Page Up and Page Down step through
// MessageRecords, the right click leaves it.

namespace engine {

// The choice modes, in which record 1 is the message before the choice and the view's floor.
bool IsChoiceReadingMode(int mode);

// One message older from mode; false where the step is refused outright.
bool StepHistoryOlder(int mode);
// One message newer while the view is open; at its floor the view closes.
bool StepHistoryNewer();
// Back to the current message at once.
bool LeaveHistoryView();

}  // namespace engine
