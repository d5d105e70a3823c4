#include "render/Blend.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/Transitions.h"

namespace render {

namespace {

// The slide works on the 800 x 600 frame whatever the screen size.
constexpr int kW = 800;
constexpr int kH = 600;
constexpr int kRowBytes = kW * 3;

// Copies count pixels of row `fromRow` of a picture, from column fromX on, to the frame's row
// toRow at column toX. Spans outside the frame are cut off.
void CopySpan(uint8_t* frame, const uint8_t* picture, int toRow, int toX, int fromRow, int fromX, int64_t count) {
  if (toRow < 0 || toRow >= kH || fromRow < 0 || fromRow >= kH) return;
  if (toX < 0 || fromX < 0 || count <= 0) return;
  if (count > kW - toX) count = kW - toX;
  if (count > kW - fromX) count = kW - fromX;
  if (count <= 0) return;
  BlendRows(frame + static_cast<size_t>(toRow) * kRowBytes + static_cast<size_t>(toX) * 3,
            picture + static_cast<size_t>(fromRow) * kRowBytes + static_cast<size_t>(fromX) * 3,
            static_cast<int>(count * 3), 255);
}

// Rows first..first + count - 1 of the frame take the picture's rows from fromRow on.
void CopyRows(uint8_t* frame, const uint8_t* picture, int64_t toRow, int64_t fromRow, int64_t count) {
  if (toRow < 0 || fromRow < 0 || count <= 0 || toRow >= kH || fromRow >= kH) return;
  if (count > kH - toRow) count = kH - toRow;
  if (count > kH - fromRow) count = kH - fromRow;
  BlendRows(frame + toRow * kRowBytes, picture + fromRow * kRowBytes, static_cast<int>(count * kRowBytes), 255);
}

int32_t Add(int32_t v, int32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d)); }

}  // namespace

void SlideTransitionStep(uint8_t* frame) {
  EffectRecord& r = EffectRecords[TransitionRecord];
  const uint8_t* oldPicture = FrameBuffers.BackgroundBuffer;
  const uint8_t* newPicture = FrameBuffers.PreviousPicture;
  if (!frame || !oldPicture || !newPicture) return;
  const int32_t s = r.speed;
  switch (r.alpha) {
    case 1:  // the new picture enters from the right
      r.x = Add(r.x, -s);
      r.sourceX = Add(r.sourceX, s);
      r.width = Add(r.width, s);
      if (r.width < kW) {
        for (int row = 0; row < kH; ++row) {
          CopySpan(frame, oldPicture, row, 0, row, r.sourceX, int64_t{kW} - r.width);
          CopySpan(frame, newPicture, row, r.x, row, 0, r.width);
        }
        return;
      }
      r.x = 0;
      r.width = kW;
      r.sourceX = kW;
      break;
    case 2:  // from the left
      r.width = Add(r.width, s);
      r.sourceX = Add(r.sourceX, -s);
      r.x = Add(r.x, s);
      if (r.x < kW) {
        for (int row = 0; row < kH; ++row) {
          CopySpan(frame, oldPicture, row, r.x, row, 0, int64_t{kW} - r.x);
          CopySpan(frame, newPicture, row, 0, row, r.sourceX, r.x);
        }
        return;
      }
      r.sourceX = 0;
      r.x = kW;
      r.width = kW;
      break;
    case 3:  // from the top
      r.y = Add(r.y, s);
      r.sourceY = Add(r.sourceY, s);
      if (r.y < kH) {
        CopyRows(frame, oldPicture, 0, r.y, int64_t{kH} - r.y);
        CopyRows(frame, newPicture, int64_t{kH} - r.y, 0, r.y);
        return;
      }
      r.y = kH;
      break;
    case 4:  // from the bottom
      r.y = Add(r.y, -s);
      r.sourceY = Add(r.sourceY, s);
      if (r.y > 0) {
        CopyRows(frame, oldPicture, r.sourceY, 0, int64_t{kH} - r.sourceY);
        CopyRows(frame, newPicture, 0, r.y, int64_t{kH} - r.y);
        return;
      }
      r.y = 0;
      r.sourceY = kH;
      break;
    default:
      return;
  }
  r.alpha = 0;
  BlendRows(frame, newPicture, kRowBytes * kH, 255);
}

}  // namespace render
