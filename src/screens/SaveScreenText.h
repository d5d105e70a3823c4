#pragma once
// The save screens' slot titles, shared by the page reader and the save.
#include <cstddef>

#include "savedata/SaveFile.h"

namespace screens {

constexpr size_t kSaveTitleTextBytes = savedata::StoredTitleBytes + 1;  // and a terminator
constexpr size_t kSaveTitleRenderBytes = 512;  // room for the layout's rewriting

// The title's glyphs into slot strip stripIndex (its rows cleared first); nothing for a strip
// outside the buffer.
void RenderSlotTitle(const char* title, int stripIndex);

}  // namespace screens
