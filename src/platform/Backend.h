#pragma once
// Which backend the platform layer runs on: SDL2 for players, headless for tests.
namespace platform {

enum class Backend { Sdl, Headless };

void SetBackend(Backend backend);
Backend CurrentBackend();
inline bool IsHeadless() { return CurrentBackend() == Backend::Headless; }

}  // namespace platform
