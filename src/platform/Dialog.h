#pragma once
// Modal dialogs owned by the main window, in place of the Win32 dialog manager: group boxes, check
// boxes, sliders, labels and push buttons laid out in dialog units, driven by a dialog procedure
// until it ends the dialog. Main thread only.
//
// A click on a check box flips its mark and sends Command with its id; a push button sends Command
// with its id; a slider moved (by the mouse or, focused, by the arrow keys one step at a time)
// sends HScroll with its id. Tab moves the focus, Space presses the focused control, Enter sends
// Command 1 (OK), Esc and the close box send Command 2 (Cancel). A quit signal sends Command 2; the
// dialog is then ended with 2 whatever the procedure did, and the main window gets its Destroyed
// event afterwards, so the program ends in order.
//
// SDL: a window of its own, drawn in software on this thread, text from the platform's glyph source.
// Input to the main window is dropped while the dialog is up. Headless: each turn of the dialog's
// loop is a numbered tick of 33 ms that runs no logic tick and composes no frame; scripted input
// lines "TICK control ID" (a click on control ID) and "TICK control ID N" (slider ID moved to N),
// "keydown esc" and "keydown enter" reach it; the event log gets "dialog ID" when it opens and
// "dialog-end ID RESULT" when it ends. A headless run that reaches its last tick ends the dialog as
// Cancel and the run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class DialogControlKind : uint8_t { GroupBox, CheckBox, Slider, Label, Button };

struct DialogControl {
  DialogControlKind kind = DialogControlKind::Label;
  int id = 0;                    // 0 for controls nothing addresses (labels, group boxes)
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::string text;              // CP932
};

struct DialogTemplate {
  int id = 0;
  std::string title;             // CP932
  int width = 0, height = 0;     // dialog units
  std::vector<DialogControl> controls;
  int defaultButton = 1;         // drawn as the default push button
};

enum class DialogMessage : uint8_t { Init, Command, HScroll, Destroy };

// What a dialog procedure may do to its dialog. Ids that name no control are ignored.
class DialogContext {
 public:
  virtual ~DialogContext() = default;
  virtual void SetText(int id, const std::string& textCp932) = 0;
  virtual void SetCheck(int id, bool on) = 0;
  virtual bool IsChecked(int id) const = 0;
  virtual void SetSliderRange(int id, int minimum, int maximum) = 0;
  virtual void SetSliderPosition(int id, int position) = 0;
  virtual int SliderPosition(int id) const = 0;
  virtual void End(int result) = 0;
};

using DialogProcedure = std::function<void(DialogContext& dialog, DialogMessage message, int id)>;

// Runs the dialog until its procedure ends it (or a quit signal): the result given to End.
int RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure);

// The main window raised and given the keyboard focus (headless: only counted).
void FocusMainWindow();
uint64_t FocusRequestCount();

}  // namespace platform
