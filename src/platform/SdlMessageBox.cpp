#include <SDL.h>

#include "platform/MessageBox.h"
#include "platform/TextCodec.h"

namespace platform {

void ShowSdlMessageBox(const QueuedMessageBox& box) {
  Uint32 flags = box.icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
  std::string caption = Cp932ToUtf8(box.caption);
  std::string text = Cp932ToUtf8(box.text);
  SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
