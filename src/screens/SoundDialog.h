#pragma once
// The sound-settings dialogs (109 for three voice settings, 106 for two), reached only by a command
// sent to the window from outside: the switches and levels of SoundSettings with live preview.
#include "platform/Dialog.h"
#include "sound/SoundSettings.h"

namespace screens {

// The dialog's working copy: every change goes here, OK copies it back whole.
extern sound::SoundSettingsRecord SoundDialogCopy;

void SoundDialogProcThreeVoices(platform::DialogContext& dialog, platform::DialogMessage message, int id);
void SoundDialogProcTwoVoices(platform::DialogContext& dialog, platform::DialogMessage message, int id);

// Runs dialog 106 when the third voice caption of "System.ini" is empty, else 109; its result
// (1 OK, 2 Cancel).
int OpenSoundSettingsDialog();

}  // namespace screens
