// Numbered commands from outside: an X11 client message of type _YOMITE_COMMAND (format 32, the
// number in its first long) sent to the main window reaches the engine as a Command event, as a
// WM_COMMAND from another program would. Wayland has no such message; nothing arrives there.
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/SdlBackend.h"

namespace platform::sdl {

void EnableOutsideCommands() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool OutsideCommand(const SDL_Event& e, WindowEvent& out) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type != ClientMessage || x.xclient.format != 32) return false;
  static const Atom command = XInternAtom(x.xclient.display, "_YOMITE_COMMAND", False);
  if (x.xclient.message_type != command) return false;
  const long number = x.xclient.data.l[0];
  if (number < 0 || number > 0xFFFF) return false;
  out = {.kind = WindowEventKind::Command, .command = static_cast<int>(number)};
  return true;
}

}  // namespace platform::sdl
