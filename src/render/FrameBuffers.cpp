/*
 * Allocates, fills and frees the shared picture buffers. One table of member pointers drives both
 * allocation and release, so the two cover the same set. InitFrameBuffers frees whatever is held
 * before it allocates, which lets it run again without leaking, and it starts the render thread
 * and creates the prompt's buffers only once the table is complete.
 */
#include "render/FrameBuffers.h"

#include <cstring>
#include <new>

#include "engine/Config.h"
#include "engine/RenderThread.h"
#include "render/EffectRecords.h"
#include "render/TextLayout.h"
#include "screens/Screens.h"

namespace render {

FrameBuffersRecord FrameBuffers{};
TextLayoutRecord TextLayout{};

namespace {

enum class Size { Screen, Work, TextStrip, Thumbnail };

// A pointer to member lets one loop reach each buffer by its table row. A buffer added to
// FrameBuffersRecord without a row in kSlots would stay null.
struct BufferSlot {
  uint8_t* FrameBuffersRecord::*buffer;
  Size size;
};

// The allocation order.
constexpr BufferSlot kSlots[] = {
    {&FrameBuffersRecord::BackgroundBuffer, Size::Screen},
    {&FrameBuffersRecord::SystemPartsPicture, Size::Screen},
    {&FrameBuffersRecord::PreviousPicture, Size::Screen},
    {&FrameBuffersRecord::SystemPartsMask, Size::Screen},
    {&FrameBuffersRecord::NameTemplatePicture, Size::Screen},
    {&FrameBuffersRecord::NameTemplateMask, Size::Screen},
    {&FrameBuffersRecord::WorkBuffer, Size::Work},
    {&FrameBuffersRecord::TextStripColor, Size::TextStrip},
    {&FrameBuffersRecord::ScreenPartsSheet, Size::Screen},
    {&FrameBuffersRecord::ScreenPartsMask, Size::Screen},
    {&FrameBuffersRecord::SlideshowBuffer, Size::Screen},
    {&FrameBuffersRecord::SlideshowMask, Size::Screen},
    {&FrameBuffersRecord::SlotBPicture, Size::Screen},
    {&FrameBuffersRecord::SlotBMask, Size::Screen},
    {&FrameBuffersRecord::TextStripMask, Size::TextStrip},
    {&FrameBuffersRecord::SpriteReadBuffer, Size::Work},
    {&FrameBuffersRecord::FrameBuffer, Size::Screen},
    {&FrameBuffersRecord::RulePicture, Size::Screen},
    {&FrameBuffersRecord::GdiPresenter, Size::Screen},
    {&FrameBuffersRecord::PromptArt, Size::Screen},
    {&FrameBuffersRecord::SlideshowPicture, Size::Screen},
    {&FrameBuffersRecord::SlideshowPictureMask, Size::Screen},
    {&FrameBuffersRecord::ThumbnailBuffer, Size::Thumbnail},
    {&FrameBuffersRecord::ThumbnailMask, Size::Thumbnail},
};

void FreeBuffers() {
  for (const BufferSlot& slot : kSlots) {
    delete[] (FrameBuffers.*slot.buffer);
    // Clearing the pointer makes a second call harmless, since delete[] of null does nothing. The
    // failure path in InitFrameBuffers needs this too, as it frees a table that is only partly
    // filled.
    FrameBuffers.*slot.buffer = nullptr;
  }
}

}  // namespace

bool InitFrameBuffers() {
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  if (w <= 0 || h <= 0) return false;
  engine::ScreenSize = {w, h};
  FreeBuffers();
  for (const BufferSlot& slot : kSlots) {
    // At 800 x 600 a Screen buffer takes 1,440,008 bytes and a Work buffer 1,930,000. A text strip
    // takes 422,408 and a thumbnail 147,456, whatever the screen size.
    const size_t bytes = slot.size == Size::Screen      ? ScreenBufferBytes(w, h)
                         : slot.size == Size::Work      ? WorkBufferBytes(w, h)
                         : slot.size == Size::Thumbnail ? ThumbnailBytes
                                                        : TextStripBytes;
    // The nothrow form returns null when memory runs out, so the check below can undo the earlier
    // allocations. The trailing parentheses zero the bytes.
    FrameBuffers.*slot.buffer = new (std::nothrow) uint8_t[bytes]();
    if (!(FrameBuffers.*slot.buffer)) {
      FreeBuffers();
      return false;
    }
  }
  // The screen size is always 800 x 600 (System.ini refuses any other).
  EffectRecords[MessageWindowRecord].height = 166;
  EffectRecords[MessageTextRecord].x = 101;
  EffectRecords[MessageTextRecord].y = 88;
  TextLayout = {32, 32, 24, 0};
  // Comes after the allocation loop, so a failed allocation returns before this call starts the
  // thread.
  engine::StartRenderThread();
  screens::CreateConfirmPromptBuffers();
  return true;
}

void ReleaseFrameBuffers() {
  FreeBuffers();
  screens::ReleaseConfirmPromptBuffers();
  screens::FreeVariantPanel();
}

void FillScreenPicture(uint8_t* picture, uint8_t value) {
  // The length comes from the configured screen size, not from the buffer. A text strip or
  // thumbnail passed here would be overrun.
  if (picture != nullptr)
    std::memset(picture, value, ScreenBufferBytes(engine::GetScreenWidth(), engine::GetScreenHeight()));
}

void FillTextColour(uint8_t red, uint8_t green, uint8_t blue) {
  FillTextStrip(FrameBuffers.TextStripColor, red, green, blue);
}

void FillTextStrip(uint8_t* strip, uint8_t red, uint8_t green, uint8_t blue) {
  if (strip == nullptr) return;
  // 880 x 160 gives 140,800 pixels. The 8 spare bytes at the end of the strip are left untouched.
  const size_t pixels = static_cast<size_t>(TextStripWidth) * TextStripHeight;
  for (size_t i = 0; i < pixels; ++i) {
    strip[3 * i] = blue;
    strip[3 * i + 1] = green;
    strip[3 * i + 2] = red;
  }
}

}  // namespace render
