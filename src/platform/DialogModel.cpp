/*
 * Turns clicks, keys and slider moves into state changes, then tells the dialog procedure, which
 * answers through the same object as its DialogContext. The state changes before the message goes
 * out, so the procedure reads the new mark or position. End only records a result: the loop
 * feeding the input has to watch ended(), and Send drops messages from then on. The order is
 * Start, input, Finish.
 */
#include "platform/DialogModel.h"

#include <algorithm>

namespace platform::dialog {

bool TakesFocus(DialogControlKind kind) {
  return kind == DialogControlKind::CheckBox || kind == DialogControlKind::Slider ||
         kind == DialogControlKind::Button;
}

// Keeps references to both arguments, so they must outlive the model. The controls are copied
// because SetText and input change them.
Model::Model(const DialogTemplate& dialog, const DialogProcedure& procedure)
    : dialog_(dialog), procedure_(procedure) {
  for (const DialogControl& c : dialog.controls) controls_.push_back({c});
}

ControlState* Model::Find(int id) {
  // Controls that nothing addresses share id 0, so it finds none. Of several controls with one id,
  // the first wins.
  if (id == 0) return nullptr;
  for (ControlState& c : controls_)
    if (c.control.id == id) return &c;
  return nullptr;
}

const ControlState* Model::Find(int id) const { return const_cast<Model*>(this)->Find(id); }

void Model::Send(DialogMessage message, int id) {
  if (!ended_ && procedure_) procedure_(*this, message, id);
}

void Model::SetText(int id, const std::string& textCp932) {
  if (ControlState* c = Find(id)) c->control.text = textCp932;
}

void Model::SetCheck(int id, bool on) {
  if (ControlState* c = Find(id)) c->checked = on;
}

bool Model::IsChecked(int id) const {
  const ControlState* c = Find(id);
  return c && c->checked;
}

void Model::SetSliderRange(int id, int minimum, int maximum) {
  ControlState* c = Find(id);
  // std::clamp needs minimum <= maximum, so an inverted range is ignored. A position outside the
  // new range is pulled in: 80 becomes 50 when the range is set to 0 to 50.
  if (!c || minimum > maximum) return;
  c->minimum = minimum;
  c->maximum = maximum;
  c->position = std::clamp(c->position, minimum, maximum);
}

void Model::SetSliderPosition(int id, int position) {
  if (ControlState* c = Find(id)) c->position = std::clamp(position, c->minimum, c->maximum);
}

int Model::SliderPosition(int id) const {
  const ControlState* c = Find(id);
  return c ? c->position : 0;
}

void Model::End(int result) {
  ended_ = true;
  result_ = result;
}

void Model::Start() {
  Send(DialogMessage::Init, 0);
  for (size_t i = 0; i < controls_.size() && focus_ < 0; ++i)
    if (TakesFocus(controls_[i].control.kind)) focus_ = static_cast<int>(i);
}

void Model::SetFocus(int index) {
  if (index >= 0 && index < static_cast<int>(controls_.size()) && TakesFocus(controls_[index].control.kind))
    focus_ = index;
}

void Model::Click(int id) {
  ControlState* c = Find(id);
  if (!c) return;
  if (c->control.kind == DialogControlKind::CheckBox) {
    c->checked = !c->checked;
    Send(DialogMessage::Command, id);
  } else if (c->control.kind == DialogControlKind::Button) {
    Send(DialogMessage::Command, id);
  }
}

void Model::MoveSlider(int id, int position) {
  ControlState* c = Find(id);
  if (!c || c->control.kind != DialogControlKind::Slider) return;
  c->position = std::clamp(position, c->minimum, c->maximum);
  Send(DialogMessage::HScroll, id);
}

void Model::Press(Key key) {
  const ControlState* focused = focus_ >= 0 ? &controls_[static_cast<size_t>(focus_)] : nullptr;
  switch (key) {
    case Key::Tab: {
      const int n = static_cast<int>(controls_.size());
      for (int step = 1; step <= n; ++step) {
        // Walks on from the focused control and wraps: with 4 controls and the focus on index 3,
        // step 1 tries index 0. The last step is back at the start, so a lone focusable control
        // keeps the focus.
        const int i = (std::max(focus_, 0) + step) % n;
        if (TakesFocus(controls_[static_cast<size_t>(i)].control.kind)) {
          focus_ = i;
          break;
        }
      }
      return;
    }
    case Key::Space:
      if (focused && focused->control.kind != DialogControlKind::Slider) Click(focused->control.id);
      return;
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
      if (focused && focused->control.kind == DialogControlKind::Slider) {
        const int step = key == Key::Left || key == Key::Up ? -1 : 1;
        // At an end of the range the position stays put, but HScroll is still sent.
        MoveSlider(focused->control.id, focused->position + step);
      }
      return;
    case Key::Enter: Send(DialogMessage::Command, kOk); return;
    case Key::Esc: Cancel(); return;
    default: return;
  }
}

void Model::Cancel() { Send(DialogMessage::Command, kCancel); }

void Model::Finish() {
  if (finished_) return;
  finished_ = true;
  // Calls the procedure directly, because Send would drop the message now that the dialog has
  // ended.
  if (procedure_) procedure_(*this, DialogMessage::Destroy, 0);
}

}  // namespace platform::dialog
