#pragma once
// The choice window's slide animations, one step a tick on the choice-window control record.
namespace render {

void StepChoiceWindowSlide();

}  // namespace render
