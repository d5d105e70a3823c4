/*
 * Shows a queued message box through SDL, either to inform or to ask for OK or Cancel, after
 * converting its CP932 strings to the UTF-8 that SDL expects.
 */
#include <SDL.h>

#include "platform/MessageBox.h"
#include "platform/TextCodec.h"

namespace platform {

void ShowSdlMessageBox(const QueuedMessageBox& box) {
  Uint32 flags = box.icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
  // Named strings keep the c_str() pointers valid throughout the call.
  std::string caption = Cp932ToUtf8(box.caption);
  std::string text = Cp932ToUtf8(box.text);
  SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr);
}

bool AskSdlOkCancel(const QueuedMessageBox& box) {
  std::string caption = Cp932ToUtf8(box.caption);
  std::string text = Cp932ToUtf8(box.text);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
  };
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, caption.c_str(), text.c_str(), 2, buttons, nullptr};
  int pressed = 0;
  // Only OK gives true. A box that could not be shown, or was closed without a button, counts as
  // Cancel.
  return SDL_ShowMessageBox(&data, &pressed) == 0 && pressed == 1;
}

}  // namespace platform
