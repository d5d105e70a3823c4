#include "engine/Config.h"
#include "render/Blend.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/Transitions.h"

namespace render {

namespace {

// The frame and both pictures are screen buffers: the slide covers the screen (800 x 600).
struct Screen {
  int w = engine::GetScreenWidth();
  int h = engine::GetScreenHeight();
  int64_t rowBytes = int64_t{w} * 3;
};

// Copies count pixels of row `fromRow` of a picture, from column fromX on, to the frame's row
// toRow at column toX. Spans outside the frame are cut off.
void CopySpan(const Screen& sc, uint8_t* frame, const uint8_t* picture, int toRow, int toX, int fromRow, int fromX,
              int64_t count) {
  if (toRow < 0 || toRow >= sc.h || fromRow < 0 || fromRow >= sc.h) return;
  if (toX < 0 || fromX < 0 || count <= 0) return;
  if (count > sc.w - toX) count = sc.w - toX;
  if (count > sc.w - fromX) count = sc.w - fromX;
  if (count <= 0) return;
  BlendRows(frame + toRow * sc.rowBytes + int64_t{toX} * 3, picture + fromRow * sc.rowBytes + int64_t{fromX} * 3,
            static_cast<int>(count * 3), 255);
}

// Rows first..first + count - 1 of the frame take the picture's rows from fromRow on.
void CopyRows(const Screen& sc, uint8_t* frame, const uint8_t* picture, int64_t toRow, int64_t fromRow, int64_t count) {
  if (toRow < 0 || fromRow < 0 || count <= 0 || toRow >= sc.h || fromRow >= sc.h) return;
  if (count > sc.h - toRow) count = sc.h - toRow;
  if (count > sc.h - fromRow) count = sc.h - fromRow;
  BlendRows(frame + toRow * sc.rowBytes, picture + fromRow * sc.rowBytes, static_cast<int>(count * sc.rowBytes), 255);
}

int32_t Add(int32_t v, int32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d)); }
int32_t Sub(int32_t v, int32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(v) - static_cast<uint32_t>(d)); }

}  // namespace

void SlideTransitionStep(uint8_t* frame) {
  EffectRecord& r = EffectRecords[TransitionRecord];
  const uint8_t* oldPicture = FrameBuffers.BackgroundBuffer;
  const uint8_t* newPicture = FrameBuffers.PreviousPicture;
  const Screen sc;
  if (!frame || !oldPicture || !newPicture || sc.w <= 0 || sc.h <= 0) return;
  const int32_t s = r.speed;
  switch (r.alpha) {
    case 1:  // the new picture enters from the right
      r.x = Sub(r.x, s);
      r.sourceX = Add(r.sourceX, s);
      r.width = Add(r.width, s);
      if (r.width < sc.w) {
        for (int row = 0; row < sc.h; ++row) {
          CopySpan(sc, frame, oldPicture, row, 0, row, r.sourceX, int64_t{sc.w} - r.width);
          CopySpan(sc, frame, newPicture, row, r.x, row, 0, r.width);
        }
        return;
      }
      r.x = 0;
      r.width = sc.w;
      r.sourceX = sc.w;
      break;
    case 2:  // from the left
      r.width = Add(r.width, s);
      r.sourceX = Sub(r.sourceX, s);
      r.x = Add(r.x, s);
      if (r.x < sc.w) {
        for (int row = 0; row < sc.h; ++row) {
          CopySpan(sc, frame, oldPicture, row, r.x, row, 0, int64_t{sc.w} - r.x);
          CopySpan(sc, frame, newPicture, row, 0, row, r.sourceX, r.x);
        }
        return;
      }
      r.sourceX = 0;
      r.x = sc.w;
      r.width = sc.w;
      break;
    case 3:  // from the top
      r.y = Add(r.y, s);
      r.sourceY = Add(r.sourceY, s);
      if (r.y < sc.h) {
        CopyRows(sc, frame, oldPicture, 0, r.y, int64_t{sc.h} - r.y);
        CopyRows(sc, frame, newPicture, int64_t{sc.h} - r.y, 0, r.y);
        return;
      }
      r.y = sc.h;
      break;
    case 4:  // from the bottom
      r.y = Sub(r.y, s);
      r.sourceY = Add(r.sourceY, s);
      if (r.y > 0) {
        CopyRows(sc, frame, oldPicture, r.sourceY, 0, int64_t{sc.h} - r.sourceY);
        CopyRows(sc, frame, newPicture, 0, r.y, int64_t{sc.h} - r.y);
        return;
      }
      r.y = 0;
      r.sourceY = sc.h;
      break;
    default:
      return;
  }
  r.alpha = 0;
  BlendRows(frame, newPicture, static_cast<int>(sc.rowBytes * sc.h), 255);
}

}  // namespace render
