#include "platform/Dialog.h"

#include <atomic>
#include <string>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DialogModel.h"
#include "platform/EventLog.h"
#include "platform/HeadlessRun.h"
#include "platform/SdlDialog.h"
#include "platform/Window.h"

namespace platform {

namespace {

constexpr uint32_t kTurnMs = 33;
std::atomic<uint64_t> focusRequests{0};

// One turn a tick: the tick ends, the next begins and its scripted input reaches the dialog. True
// when the run ends while the dialog is up.
bool RunHeadlessDialog(dialog::Model& model) {
  while (!model.ended()) {
    const int64_t tick = HeadlessTick();
    EndHeadlessTick(tick);
    if (HeadlessTicksRunOut(tick + 1)) return true;
    NextHeadlessTick();
    SleepMs(kTurnMs);
    BeginHeadlessTick(HeadlessTick());
    WindowEvent e;
    while (!model.ended() && PollWindowEvent(e)) {
      switch (e.kind) {
        case WindowEventKind::Control:
          if (e.hasValue) model.MoveSlider(e.control, e.value);
          else model.Click(e.control);
          break;
        case WindowEventKind::KeyDown: model.Press(e.key); break;
        case WindowEventKind::Close: model.Cancel(); break;
        case WindowEventKind::Destroyed: return true;
        default: break;  // the main window's input waits for no one
      }
    }
  }
  return false;
}

}  // namespace

int RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) {
  dialog::Model model(dialog, procedure);
  LogEvent("dialog", {std::to_string(dialog.id)});
  model.Start();
  const bool quit = IsHeadless() ? RunHeadlessDialog(model) : sdl::RunDialog(model);
  if (quit) {
    model.Cancel();
    if (!model.ended()) model.End(dialog::kCancel);
  }
  const int result = model.ended() ? model.result() : dialog::kCancel;
  model.Finish();
  LogEvent("dialog-end", {std::to_string(dialog.id), std::to_string(result)});
  // The quit is the main window's now: its loop ends the program in order.
  if (quit) {
    if (IsHeadless()) QueueHeadlessEvent({.kind = WindowEventKind::Destroyed});
    else sdl::ForwardQuit();
  }
  return result;
}

void FocusMainWindow() {
  ++focusRequests;
  if (!IsHeadless()) sdl::FocusMainWindow();
}

uint64_t FocusRequestCount() { return focusRequests; }

}  // namespace platform
