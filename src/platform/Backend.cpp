/*
 * Keeps the process-wide backend choice in one atomic, headless until SetBackend changes it.
 */
#include "platform/Backend.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<Backend> backend{Backend::Headless};
}

void SetBackend(Backend b) { backend = b; }
Backend CurrentBackend() { return backend; }

}  // namespace platform
