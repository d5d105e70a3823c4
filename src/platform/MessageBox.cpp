/*
 * Queued boxes gather in a list guarded by a mutex, and a flush swaps that list out and shows the
 * boxes one by one, so the lock is free while a modal box is up. A second list under the same
 * mutex keeps a copy of each box, questions included, until a test takes it. Questions skip the
 * queue: they are logged, recorded and answered within the call, by SDL or, headless, by a preset
 * answer.
 */
#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/Backend.h"
#include "platform/EventLog.h"
#include "platform/SdlBackend.h"
#include "platform/TextCodec.h"

namespace platform {

// Shows one box modally; implemented by the SDL backend.
void ShowSdlMessageBox(const QueuedMessageBox& box);
bool AskSdlOkCancel(const QueuedMessageBox& box);

namespace {
std::mutex queueMutex;
std::vector<QueuedMessageBox> pending;
std::vector<QueuedMessageBox> raised;
std::atomic<uint64_t> shownCount{0};
bool headlessOkCancelAnswer = false;
}  // namespace

void QueueMessageBox(std::string textCp932, std::string captionCp932, MessageBoxIcon icon) {
  LogEvent("msgbox", {Cp932ToUtf8(captionCp932), Cp932ToUtf8(textCp932)});
  {
    std::lock_guard guard(queueMutex);
    QueuedMessageBox box{std::move(textCp932), std::move(captionCp932), icon};
    // Copied here first, because the next line moves the box away.
    raised.push_back(box);
    pending.push_back(std::move(box));
  }
  // The loop shows boxes after an event; one raised during a tick may wait long for the next.
  if (!IsHeadless()) sdl::WakeEventLoop();
}

void FlushMessageBoxes() {
  std::vector<QueuedMessageBox> boxes;
  {
    std::lock_guard guard(queueMutex);
    // A box raised while these are being shown lands in the emptied list and waits for the next
    // flush.
    boxes.swap(pending);
  }
  for (const QueuedMessageBox& box : boxes) {
    if (IsHeadless()) {
      std::fprintf(stderr, "[%s] %s\n", Cp932ToUtf8(box.caption).c_str(), Cp932ToUtf8(box.text).c_str());
    } else {
      ShowSdlMessageBox(box);
    }
    ++shownCount;
  }
}

uint64_t ShownMessageBoxCount() { return shownCount; }

std::vector<QueuedMessageBox> TakeRaisedMessageBoxes() {
  std::lock_guard guard(queueMutex);
  std::vector<QueuedMessageBox> out;
  out.swap(raised);
  return out;
}

bool AskOkCancel(std::string textCp932, std::string captionCp932) {
  LogEvent("msgbox", {Cp932ToUtf8(captionCp932), Cp932ToUtf8(textCp932)});
  QueuedMessageBox box{std::move(textCp932), std::move(captionCp932), MessageBoxIcon::None};
  {
    std::lock_guard guard(queueMutex);
    raised.push_back(box);
  }
  if (IsHeadless()) return headlessOkCancelAnswer;
  return AskSdlOkCancel(box);
}

void SetHeadlessOkCancelAnswer(bool ok) { headlessOkCancelAnswer = ok; }

}  // namespace platform
