#pragma once
// What the real-window tests do as another X client: run a command for its output (xdotool), and
// send a client message to a window as a window manager or another program would.
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>
#include <string>

namespace window_test {

// The command's standard output, line breaks at its end removed.
inline std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return {};
  std::string out;
  char buffer[128];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A format-32 client message of the given type carrying two values.
inline bool SendClientMessage(unsigned long window, const char* type, long first, long second) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = first;
  e.xclient.data.l[1] = second;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &e);
  XFlush(display);
  XCloseDisplay(display);
  return sent != 0;
}

}  // namespace window_test
