#pragma once
// Message boxes. A box may be raised on any thread and under the engine lock; it is queued and shown
// on the main thread by FlushMessageBoxes (each loop turn, and before the program exits).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class MessageBoxIcon { None, Warning };

struct QueuedMessageBox {
  std::string text;     // CP932
  std::string caption;  // CP932
  MessageBoxIcon icon = MessageBoxIcon::None;
};

// Queues the box and logs "msgbox CAPTION TEXT" at once.
void QueueMessageBox(std::string textCp932, std::string captionCp932, MessageBoxIcon icon = MessageBoxIcon::None);

// Main thread only: shows every queued box in order (SDL: a modal box; headless: standard error).
void FlushMessageBoxes();
// Boxes FlushMessageBoxes has shown since start-up (tests).
uint64_t ShownMessageBoxCount();

// Every box raised since the last call, for tests; the queue itself is untouched.
std::vector<QueuedMessageBox> TakeRaisedMessageBoxes();

// Main thread only, never under the engine lock: a modal box with OK and Cancel; true for OK.
// Logged like a queued box and kept for TakeRaisedMessageBoxes. Headless: answered with the answer
// SetHeadlessOkCancelAnswer gave (Cancel until then).
bool AskOkCancel(std::string textCp932, std::string captionCp932);
void SetHeadlessOkCancelAnswer(bool ok);

}  // namespace platform
