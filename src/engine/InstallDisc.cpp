/*
 * Refuses a start from an installer disc: the installer files must all be present and the current
 * folder must be a CD-ROM root before the warning is queued.
 */
#include "engine/Shell.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

namespace engine {

bool CheckInstallDiscStart() {
  static constexpr const char* kInstallerFiles[] = {"install.exe", "install.dat", "uninstalla.dat",
                                                    "uninstallb.dat", "redist\\dxsetup.exe"};
  for (const char* name : kInstallerFiles) {
    // One absent file is enough to allow the start, without asking about the drive.
    if (!platform::ResolveExisting(name)) return true;
  }
  if (!platform::IsCdromRoot(platform::CurrentFolder())) return true;
  // "CD-ROMドライブから起動はできません。" / "確認"
  platform::QueueMessageBox(
      "\x43\x44\x2D\x52\x4F\x4D\x83\x68\x83\x89\x83\x43\x83\x75\x82\xA9\x82\xE7\x8B\x4E\x93\xAE\x82\xCD"
      "\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42",
      "\x8A\x6D\x94\x46", platform::MessageBoxIcon::Warning);
  return false;
}

}  // namespace engine
