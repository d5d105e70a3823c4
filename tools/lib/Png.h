#pragma once
// PNG files in and out of the frame layout (PNG rows run top-down, pictures bottom-up).
#include <optional>
#include <string>

#include "lib/Picture.h"

namespace tools {

// Any PNG libpng reads, up to 8192 pixels a side; alpha is kept when the file has it. Empty when the
// file can't be read.
std::optional<Picture> LoadPng(const std::string& path);

// RGB, or RGBA when the picture has alpha. False when the picture is invalid or the file can't be written.
bool SavePng(const std::string& path, const Picture& picture);

}  // namespace tools
