/*
 * Runs the program by tick number: the start loads the scripted events and frame-dump requests,
 * each tick's beginning queues the events now due, and its end writes the dumps asked for at that
 * tick. One mutex guards the script, its read position, the dumps and the tick counter.
 * StartHeadlessRun comes first, since it resets them all.
 */
#include "platform/HeadlessRun.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Audio.h"
#include "platform/Bmp.h"
#include "platform/EventLog.h"
#include "platform/Presenter.h"
#include "platform/ScriptedInput.h"
#include "platform/Window.h"

namespace platform {
namespace {

constexpr size_t kMaxInputBytes = 64u << 20;

std::mutex runMutex;
std::vector<ScriptedEvent> script;
size_t nextEvent = 0;
std::vector<FrameDumpRequest> dumps;
std::optional<int64_t> lastTick;
int64_t currentTick = 0;

// Stops reading once the text passes the cap, so an oversized file costs at most one chunk beyond
// it. On false, text may hold a part.
bool ReadText(const std::string& path, std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && text.size() <= kMaxInputBytes) text.append(chunk, n);
  bool ok = !std::ferror(f) && text.size() <= kMaxInputBytes;
  std::fclose(f);
  return ok;
}

}  // namespace

bool StartHeadlessRun(const RunOptions& options, std::string& error) {
  std::vector<ScriptedEvent> events;
  if (!options.inputPath.empty()) {
    std::string text;
    if (!ReadText(options.inputPath, text)) {
      error = "can't read the input file " + options.inputPath;
      return false;
    }
    if (!ParseInputScript(text, events, error)) {
      error = options.inputPath + ": " + error;
      return false;
    }
  }
  SetAudioCapturePath(options.wavPath);
  // Reached only after the script was read and parsed, so a failed start leaves the earlier run's
  // state alone.
  std::lock_guard guard(runMutex);
  script = std::move(events);
  nextEvent = 0;
  dumps = options.frameDumps;
  lastTick = options.ticks;
  currentTick = 0;
  return true;
}

void BeginHeadlessTick(int64_t n) {
  SetEventTick(n);
  std::lock_guard guard(runMutex);
  // nextEvent only moves forward, so an event is queued once. The loop stops at the first later
  // event and so needs the script in tick order: with ticks 3, 3, 5, tick 4 queues two.
  for (; nextEvent < script.size() && script[nextEvent].tick <= n; ++nextEvent) {
    QueueHeadlessEvent(script[nextEvent].event);
  }
}

bool EndHeadlessTick(int64_t n) {
  std::vector<FrameDumpRequest> due;
  {
    // The due requests are copied out so that the lock isn't held while files are written.
    std::lock_guard guard(runMutex);
    for (const FrameDumpRequest& d : dumps) {
      if (d.tick == n) due.push_back(d);
    }
  }
  if (due.empty()) return true;
  PresentedFrame frame = LastPresentedFrame();
  if (frame.bgrBottomUp.empty()) frame = {800, 600, std::vector<uint8_t>(800 * 600 * 3, 0)};
  bool ok = true;
  for (const FrameDumpRequest& d : due) {
    if (!WriteBmp24(d.path, frame.bgrBottomUp.data(), frame.width, frame.height)) {
      std::fprintf(stderr, "yomite: can't write the frame dump %s\n", d.path.c_str());
      ok = false;
    }
  }
  return ok;
}

int64_t HeadlessTick() {
  std::lock_guard guard(runMutex);
  return currentTick;
}

void NextHeadlessTick() {
  std::lock_guard guard(runMutex);
  ++currentTick;
}

// Without a limit this stays false. With a limit of 10, ticks 0 to 9 give false and 10 gives true.
bool HeadlessTicksRunOut(int64_t n) {
  std::lock_guard guard(runMutex);
  return lastTick && n >= *lastTick;
}

}  // namespace platform
