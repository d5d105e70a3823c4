/*
 * Keeps two views of the keys: the state the event pump has processed, and the device's state now,
 * which comes from SDL or, in a headless run, from a table that scripted input moves. The pointer
 * follows the same split. Key::Other is never tracked: queries answer false for it and the setters
 * ignore it.
 */
#include "platform/Input.h"

#include <atomic>
#include <cstring>

#include "platform/Backend.h"
#include "platform/SdlBackend.h"

namespace platform {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
std::atomic<bool> processed[kKeys];
std::atomic<bool> headlessDevice[kKeys];
std::atomic<int> headlessX{0};
std::atomic<int> headlessY{0};
std::atomic<KeyPressFilter> keyPressFilter{nullptr};

struct KeyName {
  const char* name;
  Key key;
};
// Names match exactly, in lower case. The mouse buttons have no entry, so their names give
// Key::Other.
constexpr KeyName kKeyNames[] = {
    {"enter", Key::Enter},   {"ctrl", Key::Ctrl},         {"esc", Key::Esc},
    {"f1", Key::F1},         {"space", Key::Space},       {"pageup", Key::PageUp},
    {"pagedown", Key::PageDown}, {"backspace", Key::Backspace}, {"up", Key::Up},
    {"down", Key::Down},     {"left", Key::Left},         {"right", Key::Right},
    {"alt", Key::Alt},       {"tab", Key::Tab},           {"lwin", Key::LeftWin},
    {"rwin", Key::RightWin}, {"pause", Key::Pause},       {"d", Key::D},
    {"e", Key::E},           {"f", Key::F},               {"l", Key::L},
    {"m", Key::M},           {"r", Key::R},               {"w", Key::W},
};

// A value at or past Count falls back to slot 0, which keeps the index inside both arrays.
size_t Index(Key key) { return key < Key::Count ? static_cast<size_t>(key) : 0; }

}  // namespace

bool IsKeyDown(Key key) { return key != Key::Other && processed[Index(key)]; }

bool IsKeyDownAsync(Key key) {
  if (key == Key::Other) return false;
  return IsHeadless() ? headlessDevice[Index(key)].load() : sdl::IsKeyDownAsync(key);
}

Point CursorPos() { return IsHeadless() ? Point{headlessX, headlessY} : sdl::CursorPos(); }

void WarpCursor(Point client) {
  // Headless, the new position is stored directly and CursorPos returns it from then on.
  if (IsHeadless()) {
    SetHeadlessCursor(client);
  } else {
    sdl::WarpCursor(client);
  }
}

void SetKeyPressFilter(KeyPressFilter filter) { keyPressFilter = filter; }
KeyPressFilter CurrentKeyPressFilter() { return keyPressFilter; }

Key KeyFromName(const char* name) {
  for (const KeyName& k : kKeyNames) {
    if (std::strcmp(k.name, name) == 0) return k.key;
  }
  return Key::Other;
}

void NoteKeyState(Key key, bool down) {
  if (key != Key::Other) processed[Index(key)] = down;
}

void SetHeadlessDeviceKey(Key key, bool down) {
  if (key != Key::Other) headlessDevice[Index(key)] = down;
}

void SetHeadlessCursor(Point client) {
  headlessX = client.x;
  headlessY = client.y;
}

// Clears both key tables and the pointer; the key-press filter stays installed.
void ResetInputState() {
  for (size_t i = 0; i < kKeys; ++i) {
    processed[i] = false;
    headlessDevice[i] = false;
  }
  SetHeadlessCursor({0, 0});
}

}  // namespace platform
