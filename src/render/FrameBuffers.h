#pragma once
// The screen-sized pictures every composer draws on. Each is a frame picture: 24 bits a pixel in
// the order blue, green, red, bottom row first, rows packed back to back. Allocated once at
// start-up in the order below and freed at shut-down; a null pointer means not allocated.
#include <cstddef>
#include <cstdint>

namespace render {

// A screen-sized picture: width x height x 3 bytes and 8 spare bytes.
constexpr size_t ScreenBufferBytes(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 3 + 8;
}
// Rule-wipe masks, screen-effect copies, raw animation frames and packed sprite payloads.
constexpr size_t WorkBufferBytes(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4 + 10'000;
}
// A save thumbnail: 256 x 192 pixels of 3 bytes, rows bottom first, packed.
constexpr int ThumbnailWidth = 256;
constexpr int ThumbnailHeight = 192;
constexpr size_t ThumbnailBytes = size_t{ThumbnailWidth} * ThumbnailHeight * 3;
// The message text strips: 880 pixels a row, 160 rows, whatever the screen size.
constexpr int TextStripWidth = 880;
constexpr int TextStripHeight = 160;
constexpr size_t TextStripBytes = static_cast<size_t>(TextStripWidth) * TextStripHeight * 3 + 8;

struct FrameBuffersRecord {
  uint8_t* BackgroundBuffer = nullptr;     // screen: the background picture
  uint8_t* SystemPartsPicture = nullptr;   // screen: message-window buttons and indicators
  uint8_t* PreviousPicture = nullptr;      // screen: previous or transition-target picture
  uint8_t* SystemPartsMask = nullptr;      // screen: per-byte mask of SystemPartsPicture
  uint8_t* NameTemplatePicture = nullptr;  // screen: name-plate template
  uint8_t* NameTemplateMask = nullptr;     // screen
  uint8_t* WorkBuffer = nullptr;           // WorkBufferBytes
  uint8_t* TextStripColor = nullptr;       // TextStripBytes: the text colour layer
  uint8_t* ScreenPartsSheet = nullptr;     // screen: parts sheet of the option, chart and custom-menu screens
  uint8_t* ScreenPartsMask = nullptr;      // screen
  uint8_t* SlideshowBuffer = nullptr;      // screen: standing slot A
  uint8_t* SlideshowMask = nullptr;        // screen: slot A's mask
  uint8_t* SlotBPicture = nullptr;         // screen: standing slot B
  uint8_t* SlotBMask = nullptr;            // screen
  uint8_t* TextStripMask = nullptr;        // TextStripBytes: the glyph mask the text is laid into
  uint8_t* SpriteReadBuffer = nullptr;     // WorkBufferBytes: packed sprite payloads
  uint8_t* FrameBuffer = nullptr;          // screen: the composed frame handed to the presenter
  uint8_t* RulePicture = nullptr;          // screen: greyscale rule of pattern wipes
  // screen: drawing target of save thumbnails and still frames; never presented
  uint8_t* GdiPresenter = nullptr;
  uint8_t* PromptArt = nullptr;            // screen: the Yes/No prompt picture
  // screen: the slideshow's own picture and mask, so that a running slideshow never overwrites
  // standing slot A
  uint8_t* SlideshowPicture = nullptr;
  uint8_t* SlideshowPictureMask = nullptr;
  // ThumbnailBytes each: the save thumbnail a save screen shows, and its mask
  uint8_t* ThumbnailBuffer = nullptr;
  uint8_t* ThumbnailMask = nullptr;
};

extern FrameBuffersRecord FrameBuffers;

// Allocates every buffer (zero-filled) at the screen size, sets the start-up metrics of the message
// window and text, starts the render thread and creates the Yes/No prompt's buffers. False, nothing
// kept, when the screen size is not set or memory runs out.
bool InitFrameBuffers();
// Frees every buffer, the prompt's and the picture-variant panel's. The render thread and the
// slideshow loaders must have been stopped (outside EngineLock) before.
void ReleaseFrameBuffers();

// Every byte of a screen-sized picture set to value (0 black); nothing for a null picture.
void FillScreenPicture(uint8_t* picture, uint8_t value);
// Every pixel of the text strip's colour layer set to one colour; nothing before the strips exist.
void FillTextColour(uint8_t red, uint8_t green, uint8_t blue);
// The same for a strip of TextStripBytes of one's own; nothing for a null strip.
void FillTextStrip(uint8_t* strip, uint8_t red, uint8_t green, uint8_t blue);

}  // namespace render
