#include "platform/Window.h"

#include <deque>
#include <mutex>
#include <string>

#include "platform/Backend.h"
#include "platform/Presenter.h"
#include "platform/SdlBackend.h"

namespace platform {
namespace {

// The headless window: its state and the queue of scripted events.
std::mutex headlessMutex;
std::deque<WindowEvent> headlessQueue;
bool headlessMinimised = false;
// A 16:9 desktop, so the wide option can be exercised headless.
DesktopSize headlessDesktop{1920, 1080};

// The caller must hold headlessMutex. It is not recursive, so code that already has it queues
// through here instead of QueueHeadlessEvent.
void QueueLocked(const WindowEvent& event) { headlessQueue.push_back(event); }

// What processing an event does to the tracked key state, on either backend.
void NoteProcessed(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEventKind::ButtonDown:
    case WindowEventKind::KeyDown:
      NoteKeyState(event.key, true);
      break;
    case WindowEventKind::ButtonUp:
    case WindowEventKind::KeyUp:
      NoteKeyState(event.key, false);
      break;
    default:
      break;
  }
}

}  // namespace

bool CreateMainWindow(std::string_view titleCp932, int clientWidth, int clientHeight) {
  // The windowed mode is requested first, on both backends, so the screen mode is set before the
  // window exists.
  RequestDisplayMode(true, clientWidth, clientHeight);
  if (!IsHeadless()) return sdl::CreateMainWindow(titleCp932, clientWidth, clientHeight);
  std::lock_guard guard(headlessMutex);
  // A new headless window starts without events or a minimised state left over from an earlier
  // one.
  headlessQueue.clear();
  headlessMinimised = false;
  return true;
}

void ShowMainWindow() {
  if (!IsHeadless()) sdl::ShowMainWindow();
}

void MinimiseMainWindow() {
  if (!IsHeadless()) return sdl::MinimiseMainWindow();
  std::lock_guard guard(headlessMutex);
  // A repeated call queues nothing, so one change of state gives one Activate event;
  // RestoreMainWindow does the same in reverse.
  if (headlessMinimised) return;
  headlessMinimised = true;
  QueueLocked({.kind = WindowEventKind::Activate, .active = false});
}

void RestoreMainWindow() {
  if (!IsHeadless()) return sdl::RestoreMainWindow();
  std::lock_guard guard(headlessMutex);
  if (!headlessMinimised) return;
  headlessMinimised = false;
  QueueLocked({.kind = WindowEventKind::Activate, .active = true});
}

bool IsMainWindowMinimised() {
  if (!IsHeadless()) return sdl::IsMainWindowMinimised();
  std::lock_guard guard(headlessMutex);
  return headlessMinimised;
}

void SetMainWindowTitle(std::string_view titleCp932) {
  if (!IsHeadless()) sdl::SetMainWindowTitle(titleCp932);
}

void PlaceMainWindow(int x, int y) {
  if (!IsHeadless()) sdl::PlaceMainWindow(x, y);
}

void DestroyMainWindow() {
  if (!IsHeadless()) sdl::DestroyMainWindow();
}

namespace {

// Takes the next raw event from the active backend. The lock ends with this call, so the key
// filter later runs without it and may call the window functions.
bool NextEvent(WindowEvent& event) {
  if (!IsHeadless()) return sdl::PollWindowEvent(event);
  std::lock_guard guard(headlessMutex);
  if (headlessQueue.empty()) return false;
  event = headlessQueue.front();
  headlessQueue.pop_front();
  // Becoming active again brings the window back, as the taskbar does.
  if (event.kind == WindowEventKind::Activate && event.active) headlessMinimised = false;
  return true;
}

}  // namespace

bool PollWindowEvent(WindowEvent& event) {
  while (NextEvent(event)) {
    const KeyPressFilter filter = CurrentKeyPressFilter();
    // A swallowed press is neither returned nor noted as held, and the loop moves on to the next
    // event. Its release still comes through and marks the key as up. The filter is fetched for
    // each event, so a change takes effect at once.
    if (event.kind == WindowEventKind::KeyDown && filter && filter(event.key)) continue;
    NoteProcessed(event);
    return true;
  }
  return false;
}

// Sets the simulated devices right away, as real hardware would be ahead of the event queue. Code
// that reads the device sees a key down before the matching event is polled.
void QueueHeadlessEvent(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEventKind::PointerMove:
      SetHeadlessCursor({event.x, event.y});
      break;
    case WindowEventKind::ButtonDown:
    case WindowEventKind::ButtonUp:
      // A click also moves the cursor, so a script needs no PointerMove before it.
      SetHeadlessCursor({event.x, event.y});
      SetHeadlessDeviceKey(event.key, event.kind == WindowEventKind::ButtonDown);
      break;
    case WindowEventKind::KeyDown:
    case WindowEventKind::KeyUp:
      SetHeadlessDeviceKey(event.key, event.kind == WindowEventKind::KeyDown);
      break;
    default:
      break;
  }
  // Taken only for the queue itself, after the cursor and key calls, so those run without this
  // lock held.
  std::lock_guard guard(headlessMutex);
  QueueLocked(event);
}

DesktopSize QueryDesktopSize() {
  if (!IsHeadless()) return sdl::QueryDesktopSize();
  std::lock_guard guard(headlessMutex);
  return headlessDesktop;
}

void SetHeadlessDesktopSize(DesktopSize size) {
  std::lock_guard guard(headlessMutex);
  headlessDesktop = size;
}

}  // namespace platform
