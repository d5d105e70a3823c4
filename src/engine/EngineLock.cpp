/*
 * Adds an owner id and a nesting count to a recursive mutex, so that a thread can ask whether it
 * holds the lock and drop its levels together. The count is touched only while the mutex is held.
 */
#include "engine/EngineLock.h"

namespace engine {

EngineLockType EngineLock;

void EngineLockType::lock() {
  mutex_.lock();
  if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void EngineLockType::unlock() {
  // Cleared before the mutex is let go: afterwards it could wipe the next owner's id.
  if (--depth_ == 0) owner_.store(std::thread::id{}, std::memory_order_relaxed);
  mutex_.unlock();
}

bool EngineLockType::try_lock() {
  if (!mutex_.try_lock()) return false;
  if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  return true;
}

// Only the owner itself can find its own id there, so a relaxed read is enough.
bool EngineLockType::HeldByThisThread() const {
  return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

int EngineLockType::ReleaseAll() {
  if (!HeldByThisThread()) return 0;
  // Copied first, because each unlock lowers depth_.
  const int levels = depth_;
  for (int i = 0; i < levels; ++i) unlock();
  return levels;
}

void EngineLockType::Reacquire(int levels) {
  for (int i = 0; i < levels; ++i) lock();
}

}  // namespace engine
