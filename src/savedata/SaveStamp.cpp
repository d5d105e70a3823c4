/*
 * Puts the local time and a small picture of the screen into a save, and brings both back for a
 * slot's label. On saving, the current screen is composed into GdiPresenter and averaged down from
 * there. On reading, ReadSaveSlotTime fills SlotTimeTable, and BuildSaveSlotLabel later turns that
 * entry into text and loads the thumbnail from the slot's file, so the entry has to be read before
 * its label is built. EngineLock is held while the shared frame buffers are in use.
 */
#include "savedata/SaveStamp.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/Scene.h"
#include "render/ScreenEffects.h"
#include "savedata/SaveFile.h"
#include "savedata/SaveLayout.h"
#include "savedata/SaveSlot.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "story/Interpreter.h"

namespace savedata {

platform::LocalTime SlotTimeTable[SlotTimeEntries];

namespace {

using render::FrameBuffers;
using render::ThumbnailBytes;
using render::ThumbnailHeight;
using render::ThumbnailWidth;

constexpr int32_t kJpegMovieBackground = 0x800 | 0x1000;
constexpr int kStripRows = 128;
constexpr int kLabelMode = 3;

// The stamp's eight 16-bit numbers in file order.
using StampFields = std::array<uint16_t, SaveStampBytes / 2>;
StampFields Fields(const platform::LocalTime& t) {
  return {t.year, t.month, t.dayOfWeek, t.day, t.hour, t.minute, t.second, t.milliseconds};
}
// Fills LocalTime's members by position, so their order has to match the list in Fields, with
// dayOfWeek before day.
platform::LocalTime FromFields(const StampFields& f) { return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]}; }

// The frame for the thumbnail in GdiPresenter, as the current mode shows it.
void ComposeForThumbnail() {
  // With either bit set ComposeStillFrame does the whole job, and the copy from FrameBuffer below
  // is skipped.
  if (render::EffectRecords[render::BackgroundRecord].kind & kJpegMovieBackground) {
    render::ComposeStillFrame();
    return;
  }
  switch (engine::GameMode.load()) {
    case 55: screens::DrawChart(); break;
    case 63: story::DrawSelectScreen(); break;
    case 67: screens::DrawSysMenu(); break;
    default: render::ComposeAdvScreen(); break;
  }
  // The thumbnail is averaged from GdiPresenter, so the frame drawn above is copied there; with
  // either buffer null the copy is left out.
  if (FrameBuffers.FrameBuffer && FrameBuffers.GdiPresenter)
    std::memcpy(FrameBuffers.GdiPresenter, FrameBuffers.FrameBuffer,
                size_t{3} * engine::GetScreenWidth() * engine::GetScreenHeight());
}

// The mean of one colour byte over nine pixels, rows packed without padding. The sum is at most 9
// * 255 = 2295, so the result fits a byte; the fraction is dropped, a sum of 100 giving 11.
uint8_t Mean9(const uint8_t* picture, int width, const int (&columns)[3], const int (&rows)[3], int colour) {
  int sum = 0;
  for (int r : rows)
    for (int c : columns) sum += picture[(static_cast<size_t>(r) * width + c) * 3 + colour];
  return static_cast<uint8_t>(sum / 9);
}

void SetPixel(uint8_t* thumbnail, int x, int y, const uint8_t* picture, int width, const int (&columns)[3],
              const int (&rows)[3]) {
  uint8_t* out = thumbnail + (static_cast<size_t>(y) * ThumbnailWidth + x) * 3;
  for (int colour = 0; colour < 3; ++colour) out[colour] = Mean9(picture, width, columns, rows, colour);
}

// A full-width Shift-JIS digit, two bytes; n has to be 0 to 9. For 7 the second byte is 0x4F + 7 =
// 0x56.
std::string Digit(int n) { return {'\x82', static_cast<char>(0x4F + n)}; }

constexpr char kEmptyCell[] = "/s";
constexpr char kMonth[] = "\x8C\x8E";
constexpr char kDay[] = "\x93\xFA";
constexpr char kColon[] = "\x81\x46";

}  // namespace

void WriteSaveThumbnail(const uint8_t* picture, int width, int height, uint8_t* thumbnail) {
  // Cleared before the checks, so a null picture or one of another size leaves a black thumbnail.
  std::memset(thumbnail, 0, ThumbnailBytes);
  if (!picture) return;
  if (width == 800 && height == 600) {
    for (int y = 0; y < ThumbnailHeight; ++y) {
      // One output pixel per 3 source pixels covers 768 of the 800 columns, and the offset of 16
      // centres them: x = 255 reads columns 781 to 783. The three rows lie 3 apart, so
      // neighbouring output rows share samples; y = 191 reads rows 573, 576 and 579, inside the
      // 600.
      const int rows[3] = {3 * y, 3 * y + 3, 3 * y + 6};
      for (int x = 0; x < ThumbnailWidth; ++x) {
        const int columns[3] = {3 * x + 16, 3 * x + 17, 3 * x + 18};
        SetPixel(thumbnail, x, y, picture, width, columns, rows);
      }
    }
  } else if (width == 640 && height == 480) {
    // 5 x 5 blocks, each giving 2 x 2 output pixels of 3 x 3 source pixels.
    for (int m = 0; m < ThumbnailHeight / 2; ++m)
      for (int n = 0; n < ThumbnailWidth / 2; ++n)
        for (int b = 0; b < 2; ++b)
          for (int a = 0; a < 2; ++a) {
            // The two 3-pixel windows of a block start at 0 and 2 and share the middle pixel. The
            // last block, n = 127 with a = 1, reads columns 637 to 639, which ends exactly at the
            // picture's edge.
            const int c0 = 5 * n + 2 * a, r0 = 5 * m + 2 * b;
            const int columns[3] = {c0, c0 + 1, c0 + 2}, rows[3] = {r0, r0 + 1, r0 + 2};
            SetPixel(thumbnail, 2 * n + a, 2 * m + b, picture, width, columns, rows);
          }
  }
}

void WriteSaveStamp(SaveImage& image) {
  const StampFields now = Fields(platform::LocalTimeNow());
  for (size_t i = 0; i < now.size(); ++i) {
    // Low byte first: the year 2024, 0x07E8, is stored as E8 07.
    image.stamp[2 * i] = static_cast<uint8_t>(now[i]);
    image.stamp[2 * i + 1] = static_cast<uint8_t>(now[i] >> 8);
  }
  // The guard spans composing and averaging, so no other thread that takes EngineLock can redraw
  // GdiPresenter between the two.
  engine::EngineLockGuard guard(engine::EngineLock);
  ComposeForThumbnail();
  WriteSaveThumbnail(FrameBuffers.GdiPresenter, engine::GetScreenWidth(), engine::GetScreenHeight(),
                     image.thumbnail.data());
}

bool ReadSaveSlotTime(platform::InputFile& file, int slot) {
  if (slot < 0 || slot >= SlotTimeEntries) return false;
  uint8_t bytes[SaveStampBytes];
  // The bytes go into a local buffer first, so a short read leaves the table entry as it was.
  if (file.Read(bytes, sizeof bytes) != sizeof bytes) return false;
  StampFields fields;
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  SlotTimeTable[slot] = FromFields(fields);
  return true;
}

bool LoadSaveThumbnail(int slot) {
  engine::EngineLockGuard guard(engine::EngineLock);
  uint8_t* thumbnail = FrameBuffers.ThumbnailBuffer;
  if (!thumbnail) return false;
  platform::InputFile file(SlotSavePath(slot));
  // A file of any other size counts as unreadable, and the seek and read are then not tried.
  const bool read = file.IsOpen() && file.Size() == SaveSlotFileBytes && file.Seek(ThumbnailAt) &&
                    file.Read(thumbnail, ThumbnailBytes) == ThumbnailBytes;
  if (!read) {
    // A short read may have filled part of the buffer, so the whole of it is cleared.
    std::memset(thumbnail, 0, ThumbnailBytes);
    return false;
  }
  // Done only after a full read; a failure leaves the mask as it was.
  if (FrameBuffers.ThumbnailMask) std::memset(FrameBuffers.ThumbnailMask, 0xFF, 4);
  return true;
}

std::string SaveSlotLabelText(const platform::LocalTime& t) {
  std::string s;
  // A month outside 1 to 12 adds no month text, but the day and time still follow.
  if (t.month >= 1 && t.month <= 9) s += kEmptyCell + Digit(t.month) + kMonth;
  else if (t.month >= 10 && t.month <= 12) s += Digit(1) + Digit(t.month - 10) + kMonth;
  const int day = t.day;
  // A day below 10 gets an empty cell in place of a leading zero, whereas the hour, minute and
  // second below keep theirs.
  s += day >= 30 ? Digit(3) : day >= 20 ? Digit(2) : day >= 10 ? Digit(1) : std::string(kEmptyCell);
  s += Digit(day % 10);
  s += std::string(kDay) + "/r" + kEmptyCell + kEmptyCell;
  const int hour = t.hour;
  s += Digit(hour >= 20 ? 2 : hour >= 10 ? 1 : 0) + Digit(hour % 10) + kColon;
  // The cap keeps the tens to one digit even for a value from a file that is no real minute: 75
  // shows as 55.
  s += Digit(std::min(t.minute / 10, 5)) + Digit(t.minute % 10) + kColon;
  s += Digit(std::min(t.second / 10, 5)) + Digit(t.second % 10);
  return s;
}

bool BuildSaveSlotLabel(int slot, uint8_t* colourStrip, uint8_t* glyphStrip) {
  if (slot < 0 || slot >= SlotTimeEntries) return false;
  // A local, writable copy, since RenderMessageText is handed label.data().
  std::string label = SaveSlotLabelText(SlotTimeTable[slot]);
  {
    // The inner block releases the lock before LoadSaveThumbnail, which takes it for itself.
    engine::EngineLockGuard guard(engine::EngineLock);
    if (colourStrip) {
      const uint8_t pixel[3] = {screens::GetSlotFillColor2(), screens::GetSlotFillColor1(),
                                screens::GetSlotFillColor0()};
      // At most as many whole pixels as the strip holds; a screen 800 wide asks for 800 * 128 =
      // 102,400 pixels.
      const size_t pixels = std::min<size_t>(static_cast<size_t>(engine::GetScreenWidth()) * kStripRows,
                                             render::TextStripBytes / 3);
      for (size_t i = 0; i < pixels; ++i) std::memcpy(colourStrip + 3 * i, pixel, 3);
    }
    if (glyphStrip)
      render::EffectRecords[render::MessageTextRecord].height =
          render::RenderMessageText(label.data(), glyphStrip, true, kLabelMode);
  }
  // The result speaks only for the thumbnail: the strips are already filled when this gives false.
  return LoadSaveThumbnail(slot);
}

}  // namespace savedata
