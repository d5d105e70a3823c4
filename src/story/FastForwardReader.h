#pragma once
// The fast-forward reader that Ctrl runs, and the scene skip's pass to the end mark.
namespace story {

// Reads and applies one command in its fast-forward form: engine::kInstantStop when the run stops
// there, any other value when it goes on. Names this reader doesn't know are passed over. Besides
// the commands that stop it, the run stops when a command takes the game out of the story modes
// (the story then goes on in the normal reader) and when no command is left.
int ExecuteScriptCommandInstant();

// Reads up to and including the next EndSkip and applies only SetTitle, SetFlag, SetOmake, the
// branch of GetFlag and LoadScript; the normal reader goes on after the EndSkip. Always true.
bool FastForwardToEndSkip();

}  // namespace story
