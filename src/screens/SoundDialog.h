#pragma once
// The sound-settings dialog, reached only by a command sent to the window from outside.

namespace screens {

// Runs the dialog modally: two voice settings when the third caption is empty, else three.
bool OpenSoundSettingsDialog();

}  // namespace screens
