#pragma once
// Effect kinds that end a fade with a change of the game's course. Each steps the awaited record
// k and returns what the effect stepper returns (1 running, 2 stop this tick's updates).
namespace render {

int StepJumpFade(int k);             // 0x100: fade in, then jump to the pending script
int StepReturnFade(int k);           // 0x400: fade out, then back to the mode that was left
int StepSceneSkip(int k);            // 0x800, 0x1000: fade, then fast-forward to the end mark
int StepImmediateJump(int k);        // 0x4000
int StepTitleBackgroundFade(int k);  // 0x100000 (turns into a fade-out) and 0x200000 (ends)
int StepLoadFade(int k);             // 0x40000000: fade in, then quick or slot load
int StepTitleReturnFade(int k);      // 0x80000000: fade in, then back to the title

}  // namespace render
