#pragma once
// The state of a running modal dialog and what input does to it, shared by both backends.
// Only src/platform/ sees this header.
#include <vector>

#include "platform/Dialog.h"
#include "platform/Input.h"

namespace platform::dialog {

struct ControlState {
  DialogControl control;
  bool checked = false;
  int minimum = 0, maximum = 100, position = 0;
};

constexpr int kOk = 1, kCancel = 2;

class Model final : public DialogContext {
 public:
  Model(const DialogTemplate& dialog, const DialogProcedure& procedure);

  void SetText(int id, const std::string& textCp932) override;
  void SetCheck(int id, bool on) override;
  bool IsChecked(int id) const override;
  void SetSliderRange(int id, int minimum, int maximum) override;
  void SetSliderPosition(int id, int position) override;
  int SliderPosition(int id) const override;
  void End(int result) override;

  // Init, then the focus on the first control that takes it.
  void Start();
  // A click on control id: a check box flips and says so, a push button says so.
  void Click(int id);
  // Slider id to position (held to its range), then HScroll.
  void MoveSlider(int id, int position);
  // Tab, Space, the arrows, Enter and Esc; other keys do nothing.
  void Press(Key key);
  // The close box or a quit signal.
  void Cancel();
  // Destroy; once, after the dialog has ended.
  void Finish();

  bool ended() const { return ended_; }
  int result() const { return result_; }
  const DialogTemplate& dialog() const { return dialog_; }
  const std::vector<ControlState>& controls() const { return controls_; }
  // Index into controls() of the focused control, -1 none.
  int focus() const { return focus_; }
  void SetFocus(int index);

 private:
  ControlState* Find(int id);
  const ControlState* Find(int id) const;
  void Send(DialogMessage message, int id);

  const DialogTemplate& dialog_;
  const DialogProcedure& procedure_;
  std::vector<ControlState> controls_;
  int focus_ = -1;
  bool ended_ = false;
  bool finished_ = false;
  int result_ = kCancel;
};

// Check boxes, sliders and push buttons take the focus.
bool TakesFocus(DialogControlKind kind);

}  // namespace platform::dialog
