/*
 * Hands the point mapping to the platform layer and returns its answer.
 */
#include "engine/DisplayModes.h"
#include "platform/Presenter.h"

namespace engine {

bool WindowToGamePoint(int& x, int& y) { return platform::WindowToGamePoint(x, y); }

}  // namespace engine
