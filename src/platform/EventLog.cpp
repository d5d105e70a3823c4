/*
 * Writes to one shared file under a mutex, so events from several threads don't mix within a line.
 * The tick is a separate atomic, set without the lock and read as each line is written.
 */
#include "platform/EventLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex logMutex;
std::FILE* logFile = nullptr;
std::atomic<int64_t> currentTick{0};

void WriteField(std::string_view field) {
  for (char c : field) std::fputc(c == '\t' || c == '\n' || c == '\r' ? ' ' : c, logFile);
}

}  // namespace

bool OpenEventLog(const std::string& path) {
  std::lock_guard guard(logMutex);
  if (logFile) std::fclose(logFile);
  // The old log is already closed here, so a path that can't be opened leaves logging off.
  logFile = std::fopen(path.c_str(), "w");
  return logFile != nullptr;
}

void CloseEventLog() {
  std::lock_guard guard(logMutex);
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
}

void SetEventTick(int64_t tick) { currentTick = tick; }
int64_t EventTick() { return currentTick; }

void LogEvent(std::string_view kind, std::initializer_list<std::string_view> fields) {
  std::lock_guard guard(logMutex);
  if (!logFile) return;
  std::fprintf(logFile, "%lld\t", static_cast<long long>(currentTick.load()));
  WriteField(kind);
  for (std::string_view f : fields) {
    std::fputc('\t', logFile);
    WriteField(f);
  }
  std::fputc('\n', logFile);
  // Flushed line by line, so a crash of the program keeps the events logged before it.
  std::fflush(logFile);
}

}  // namespace platform
