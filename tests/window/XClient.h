#pragma once
// What the real-window tests do as another X client: run a command for its output (xdotool), and
// send a client message to a window as a window manager or another program would.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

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

// What a window manager sends when the close button is pressed.
inline bool SendCloseRequest(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const long deleteWindow = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XCloseDisplay(display);
  return SendClientMessage(window, "WM_PROTOCOLS", deleteWindow, CurrentTime);
}

// The first visible window titled exactly title, waited for up to ms; empty when none came.
inline std::string WaitForWindow(const std::string& title, int ms) {
  for (int waited = 0; waited < ms; waited += 100) {
    const std::string id = Output("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n 1");
    if (!id.empty()) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

// Polls done every 20 ms until it holds or limit has passed; its last answer.
inline bool WaitUntil(std::chrono::milliseconds limit, const auto& done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// Whether a window manager runs (it names its check window on the root), waited for up to ms.
inline bool WaitForWindowManager(int ms) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  bool found = false;
  for (int waited = 0; waited < ms && !found; waited += 100) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &value) == Success)
      found = count == 1;
    if (value) XFree(value);
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  XCloseDisplay(display);
  return found;
}

}  // namespace window_test
