#pragma once
// The one process-wide lock over the game state. Recursive: the fast-forward loop reaches picture
// loaders that take it again. Always taken through EngineLockGuard so every path releases it.
//
// The rule: every write to a record the render thread reads happens under it. The logic thread holds
// it for each whole tick (LogicTick) and for each input handler (DispatchWindowEvent); it lets go,
// through EngineLockRelease, only to wait on another thread (a join, the movie watch) or to show a
// modal box, so that the render thread can finish its frame meanwhile.
#include <atomic>
#include <mutex>
#include <thread>

namespace engine {

class EngineLockType {
 public:
  void lock();
  void unlock();
  bool try_lock();
  bool HeldByThisThread() const;
  // Lets go of every level this thread holds; the count to take back.
  int ReleaseAll();
  void Reacquire(int levels);

 private:
  std::recursive_mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;  // owner only
};

extern EngineLockType EngineLock;
using EngineLockGuard = std::lock_guard<EngineLockType>;

// For its lifetime this thread holds no level of EngineLock; they are taken back at its end.
class EngineLockRelease {
 public:
  EngineLockRelease() : levels_(EngineLock.ReleaseAll()) {}
  ~EngineLockRelease() { EngineLock.Reacquire(levels_); }
  EngineLockRelease(const EngineLockRelease&) = delete;
  EngineLockRelease& operator=(const EngineLockRelease&) = delete;

 private:
  int levels_;
};

}  // namespace engine
