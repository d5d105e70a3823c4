/*
 * Drives a dialog model by keys and clicks, with no window, and compares the messages its
 * procedure receives. Recorder supplies both the template and the procedure; a test hands them to
 * a Model, starts it, presses keys and reads back focus, control state and result. The recorded
 * list shows order and repetition, which the state alone would not.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/DialogModel.h"

namespace {

using platform::DialogControlKind;
using platform::DialogMessage;
using platform::Key;

// A label, a check box 10, a slider 20 (0-5), push buttons 1 and 2; every message is recorded.
struct Recorder {
  std::vector<std::pair<DialogMessage, int>> messages;
  platform::DialogTemplate dialog{7, "t", 100, 100,
                                  {{DialogControlKind::Label, 0, 0, 0, 10, 10, "x"},
                                   {DialogControlKind::CheckBox, 10, 0, 10, 10, 10, "c"},
                                   {DialogControlKind::Slider, 20, 0, 20, 10, 10, ""},
                                   {DialogControlKind::Button, 1, 0, 30, 10, 10, "OK"},
                                   {DialogControlKind::Button, 2, 0, 40, 10, 10, "Cancel"}}};
  // The procedure captures this, so a copied Recorder would still log into the one it was copied
  // from.
  platform::DialogProcedure procedure = [this](platform::DialogContext& d, DialogMessage m, int id) {
    messages.emplace_back(m, id);
    if (m == DialogMessage::Init) d.SetSliderRange(20, 0, 5);
    if (m == DialogMessage::Command && (id == 1 || id == 2)) d.End(id);
  };
};

TEST(DialogModel, KeysMoveTheFocusPressControlsAndEnd) {
  Recorder r;
  platform::dialog::Model model(r.dialog, r.procedure);
  model.Start();
  // Focus is an index into the template's controls, not an id: the check box with id 10 sits at
  // index 1.
  EXPECT_EQ(model.focus(), 1);  // the label takes no focus
  model.Press(Key::Space);
  EXPECT_TRUE(model.IsChecked(10));
  model.Press(Key::Tab);
  // From 0 the slider goes to 1, 2 and back to 1.
  model.Press(Key::Right);
  model.Press(Key::Right);
  model.Press(Key::Left);
  EXPECT_EQ(model.SliderPosition(20), 1);
  model.Press(Key::Left);
  model.Press(Key::Left);  // held at the range's end, still reported
  EXPECT_EQ(model.SliderPosition(20), 0);
  model.Press(Key::Tab);
  model.Press(Key::Tab);
  model.Press(Key::Tab);  // round to the check box again
  EXPECT_EQ(model.focus(), 1);
  // Enter on the check box ends the dialog with button 1 and does not toggle the box, so no second
  // Command 10 is expected.
  model.Press(Key::Enter);
  EXPECT_TRUE(model.ended());
  EXPECT_EQ(model.result(), 1);
  model.Click(10);  // after the end nothing reaches the procedure
  // Finish is called twice, yet the list below holds a single Destroy.
  model.Finish();
  model.Finish();
  const std::vector<std::pair<DialogMessage, int>> expected = {
      {DialogMessage::Init, 0},     {DialogMessage::Command, 10}, {DialogMessage::HScroll, 20},
      {DialogMessage::HScroll, 20}, {DialogMessage::HScroll, 20}, {DialogMessage::HScroll, 20},
      {DialogMessage::HScroll, 20}, {DialogMessage::Command, 1},  {DialogMessage::Destroy, 0}};
  EXPECT_EQ(r.messages, expected);
}

TEST(DialogModel, EscAndTheCloseBoxCancel) {
  for (bool esc : {true, false}) {
    Recorder r;
    platform::dialog::Model model(r.dialog, r.procedure);
    model.Start();
    if (esc) model.Press(Key::Esc);
    else model.Cancel();
    EXPECT_EQ(model.result(), 2);
  }
}

}  // namespace
