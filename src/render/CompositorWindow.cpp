// The compositor's message-window passes: the window with its parts, buttons, quick-save notice and
// free-parts layer, and the name plate.
#include <algorithm>

#include "engine/Config.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "render/Compositor.h"
#include "render/CompositorDraw.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/NamePlate.h"
#include "render/ScenePictures.h"
#include "render/ScreenEffects.h"
#include "screens/OptionScreen.h"
#include "screens/ScreenTables.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"

namespace render {
namespace {

// WindowLayout records by role.
constexpr int kWindowFrame = 0;
// These numbers index both WindowLayout and, for the buttons, SideMenuFlags, so they must follow
// the order of those tables.
constexpr int kSubWindow = 1;
// DrawButtons recognises the file buttons as the range 2 to 5, so these four must stay
// consecutive.
constexpr int kSaveButton = 2, kLoadButton = 3, kQuickSaveButton = 4, kQuickLoadButton = 5;
constexpr int kOptionButton = 6, kEraseButton = 7, kExitButton = 8, kVoiceButton = 9;
constexpr int kAutoButton = 10, kSkipButton = 11, kLogButton = 12;
constexpr int kNamePlatePosition = 16;
// Also the upper bound of the side-menu loop in DrawButtons: a button numbered 17 or more would
// not be drawn there.
constexpr int kSideMenu = 17;
constexpr int kSideParts = 18;
constexpr int kLockPart = 19;

// Distances within SystemPartsPicture from a button's normal look to its pressed look (rows down)
// and its lit look (columns right).
constexpr int kPressedRows = 26;
constexpr int kLitColumns = 68;
constexpr int kNoticeRows = 23;
constexpr int kNoticeWidth = 128;
constexpr int kPlateCellWidth = 256;
constexpr int kPlateCellRows = 32;

bool IsChoiceMode(int mode) { return (mode >= 9 && mode <= 11) || (mode >= 33 && mode <= 35); }

const story::MessageRecord& ViewedMessage() {
  const int view = story::BacklogViewIndex;
  // An index outside the record table falls back to record 0, so callers can use the reference
  // without a check.
  return story::MessageRecords[view >= 0 && view < story::MessageRecordCount ? view : 0];
}

bool Enabled(int n) { return screens::WindowLayout[n].enabled != 0; }

// A layout rectangle from SystemPartsPicture, drawn one row lower, its source moved by (dx, dy).
void DrawLayoutPart(const Target& frame, int n, int dx, int dy, int alpha) {
  const screens::LayoutRecord& r = screens::WindowLayout[n];
  // Widened to 64 bits before adding, so extreme layout values cannot overflow; DrawRows clips
  // whatever results.
  DrawRect(frame, FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, r.x, int64_t{r.y} + 1, r.w,
           r.h, int64_t{r.srcX} + dx, int64_t{r.srcY} + 1 + dy, alpha);
}

// Where button n's look lies: moved down while pressed, right while lit.
struct ButtonShift {
  int dx = 0, dy = 0;
};

// Works out which look of a button to copy. With a custom window picture the erase, auto and skip
// buttons keep their normal look, and the voice button moves by its own layout height instead of
// the fixed 26 rows.
ButtonShift ShiftOf(int n) {
  const bool customWindow = ExtraEffectRecords[WindowPictureRecord].kind != 0;
  switch (n) {
    case kVoiceButton:
      // A message without a voice number leaves the button at its normal source; the shifted look
      // is for messages that have one.
      if (ViewedMessage().voiceNumber == 0) return {};
      return {0, customWindow ? screens::WindowLayout[kVoiceButton].h : kPressedRows};
    case kEraseButton: {
      // The erase button takes its second look while a click is awaited or a choice mode is
      // active.
      const bool pressed = engine::RunFlags.ClickWaitCount != 0 || IsChoiceMode(engine::GameMode);
      return {0, !customWindow && pressed ? kPressedRows : 0};
    }
    case kAutoButton: return {!customWindow && engine::RunFlags.AutoModeFlag ? kLitColumns : 0, 0};
    case kSkipButton: return {!customWindow && engine::RunFlags.AutoSkipFlag ? kLitColumns : 0, 0};
    default: return {};
  }
}

// A button moved into the side menu is drawn with the menu's buttons, and only while the open menu
// has it enabled.
bool InSideMenu(int n) { return story::SideMenuFlags[n] != 0; }

void DrawButton(const Target& frame, int n, int m) {
  const ButtonShift shift = ShiftOf(n);
  DrawLayoutPart(frame, n, shift.dx, shift.dy, m);
}

void DrawButtons(const Target& frame, int m) {
  // Drawing order: where buttons overlap, the later one covers the earlier.
  static constexpr int kRow[] = {kVoiceButton, kEraseButton, kQuickSaveButton, kQuickLoadButton,
                                 kSaveButton,  kLoadButton,  kAutoButton,      kSkipButton,
                                 kOptionButton, kLogButton,  kExitButton};
  const bool fileButtons = EffectRecords[WindowStyleRecord].subKind != 0;
  for (int n : kRow) {
    const bool file = n >= kSaveButton && n <= kQuickLoadButton;
    // File buttons need the window style's subKind. Buttons moved to the side menu are left for
    // the loop below, so none is drawn twice.
    if ((file && !fileButtons) || InSideMenu(n)) continue;
    DrawButton(frame, n, m);
  }

  const EffectRecord& chart = EffectRecords[ChartPartRecord];
  // The chart part takes its column and size from its record, but its screen row 575 and source
  // row 173 are fixed.
  if (chart.kind != 0)
    DrawRect(frame, FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, chart.x, 575, chart.width,
             chart.height, chart.sourceX, 173, m);
  // Drawn after the ordinary row, so menu buttons lie over it. Unlike that row, this loop also
  // needs the layout record enabled, and it ignores the file-button switch.
  for (int n = 0; n < kSideMenu; ++n) {
    if (InSideMenu(n) && Enabled(n)) DrawButton(frame, n, m);
  }
  const EffectRecord& lit = EffectRecords[LitButtonMark];
  // Drawn over the buttons, so the lit look covers the plain one already in place.
  if (lit.kind != 0)
    DrawRect(frame, FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, lit.x, int64_t{lit.y} + 1,
             lit.width, lit.height, lit.sourceX, int64_t{lit.sourceY} + 1, m);

  EffectRecord& notice = EffectRecords[QuickSaveNotice];
  if (notice.kind != 0) {
    const EffectRecord& place = EffectRecords[QuickButtonArea];
    // The notice stays opaque while its counter is above 128, then continues at counter + 30: 132
    // draws at 255, 128 at 158, 4 at 34.
    const int alpha = notice.alpha > 128 ? 255 : notice.alpha + 30;
    DrawRect(frame, FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, place.x, place.y, kNoticeWidth,
             kNoticeRows, place.sourceX, place.sourceY, alpha);
    // Tested before the decrement, so the frame that ends the notice still shows it. From 255 the
    // counter falls by 4 per composed frame and reaches 3 on the 64th, the last one drawn. The
    // duration therefore depends on frames, not on the clock.
    if (notice.alpha < 5) notice.kind = 0;
    notice.alpha = static_cast<int32_t>(int64_t{notice.alpha} - 4);  // wraps like the 32-bit field it is
  }
}

void DrawFreeParts(const Target& frame) {
  const EffectRecord& parts = ExtraEffectRecords[FadeRecord];
  if (parts.kind == 0) return;
  const SizedPicture& picture = FreePartsPicture;
  // Rows counted from the top of a picture of its own width.
  const RowWalk src{PicturePlane(picture, false), parts.sourceX, picture.height - 1 - int64_t{parts.sourceY}, -1};
  const RowWalk mask{PicturePlane(picture, true), parts.sourceX, picture.height - 1 - int64_t{parts.sourceY}, -1};
  DrawRows(frame, parts.x, frame.height - 1 - int64_t{parts.y}, -1, src, &mask, parts.width, parts.height,
           parts.alpha);
}

// The template's cell for plate p (from 1).
void TakePlateCell(EffectRecord& plate, int p) {
  // Cells lie three to a row, and the top 32 rows are left to the plate base. Plate 5 gives column
  // (4 % 3) x 256 = 256 and row (4 / 3 + 1) x 32 = 64. Plate 0 must not come here: it would give a
  // negative column.
  plate.sourceX = ((p - 1) % 3) * kPlateCellWidth;
  plate.sourceY = ((p - 1) / 3 + 1) * kPlateCellRows;
}

// Picks the cell to lay over the plate base. The viewed message's plate comes first; without one,
// the plate of message record 1 stands in under the conditions below. The plate record is updated
// before the visibility test, so its new source, width and x remain even when nothing is drawn.
void DrawTemplatePlate(const Target& frame, EffectRecord& plate, int a) {
  const int mode = engine::GameMode;
  const int p = ViewedMessage().namePlateIndex;
  bool cell = true;
  if (p != 0) {
    TakePlateCell(plate, p);
    plate.width = kPlateCellWidth;
    // Without an enabled position record the plate goes to the left edge of the screen.
    if (!Enabled(kNamePlatePosition)) plate.x = 0;
  } else {
    const int q = story::MessageRecords[1].namePlateIndex;
    // With a position record enabled, only the source cell changes; the record's width and x stay
    // as they are.
    if (Enabled(kNamePlatePosition) && q != 0) {
      TakePlateCell(plate, q);
    } else if ((engine::RunFlags.ClickWaitCount == 0 && (mode == 0 || mode == 1)) || mode == 27) {
      // Plate 0 has no cell: only the plate base is drawn.
      cell = q != 0;
      if (cell) TakePlateCell(plate, q);
      plate.width = kPlateCellWidth;
      plate.x = 0;
    } else {
      // No plate for this message and no case that allows a substitute: not even the base is
      // drawn.
      return;
    }
  }
  // Mode 6 goes by the viewed message's own plate, so a substitute from record 1 does not show
  // there; other modes go by the record's subKind.
  const bool shown = mode == 6 ? p != 0 : plate.subKind != 0;
  if (!shown) return;
  const int64_t rows = int64_t{plate.height} - 1;
  // The base comes from the template's top-left corner at the window's alpha, and the cell goes
  // over it at the plate's own alpha, so the two can fade separately.
  DrawRect(frame, FrameBuffers.NameTemplatePicture, FrameBuffers.NameTemplateMask, plate.x, plate.y, plate.width,
           rows, 0, 0, a);
  if (cell)
    DrawRect(frame, FrameBuffers.NameTemplatePicture, FrameBuffers.NameTemplateMask, plate.x, plate.y, plate.width,
             rows, plate.sourceX, plate.sourceY, plate.alpha);
}

}  // namespace

// Draws the window body and then its parts, each over the one before. It also writes the limited
// alpha back to the window record, which DrawNamePlatePass reads afterwards, so this pass has to
// run first.
void DrawMessageWindow() {
  EffectRecord& window = EffectRecords[MessageWindowRecord];
  if (window.kind == 0 || engine::GameMode == 5) return;
  const Target frame = FrameTarget();
  const int colorA = screens::WindowColorAlphaShown();
  int m;
  // Kind 1 is the steady window: parts are opaque and the body follows the window colour setting.
  // For other kinds the parts take the alpha as it was before limiting: with alpha 200 and setting
  // 120, parts draw at 200 and the body at 120, and 120 is what stays in the record.
  if (window.kind == 1) {
    m = 255;
    window.alpha = colorA;
  } else {
    m = window.alpha;
    window.alpha = std::min(window.alpha, colorA);
  }
  const int l = window.alpha;

  // A window frame from the layout is drawn at the parts' alpha m, so the colour setting does not
  // thin it as it does the standard body.
  if (Enabled(kWindowFrame)) {
    const screens::LayoutRecord& r = screens::WindowLayout[kWindowFrame];
    DrawPictureRect(frame, WindowPicture, r.x, int64_t{r.y} + 1, r.w, r.h, r.srcX, int64_t{r.srcY} + 1, m);
  } else {
    // The standard body is the bottom strip of the screen: stored rows 0 to window.height - 1 at
    // full width, read from the same rows of the system parts and walked upward.
    const RowWalk src{ScreenPlane(FrameBuffers.SystemPartsPicture), 0, 0, 1};
    const RowWalk mask{ScreenPlane(FrameBuffers.SystemPartsMask), 0, 0, 1};
    DrawRows(frame, 0, 0, 1, src, &mask, frame.width, window.height, l);
  }
  if (Enabled(kSubWindow)) DrawLayoutPart(frame, kSubWindow, 0, 0, m);
  // The side-menu picture while the menu is open and its show switch is on.
  const screens::LayoutRecord& side = screens::WindowLayout[kSideMenu];
  if (Enabled(kSideMenu) && side.eleventh != 0 && side.twelfth != 0) DrawLayoutPart(frame, kSideMenu, 0, 0, m);
  if (Enabled(kSideParts)) DrawLayoutPart(frame, kSideParts, 0, 0, m);
  // The LOCK button looks locked by the side menu's own lock state.
  const screens::LayoutRecord& lock = screens::WindowLayout[kLockPart];
  // The locked look lies directly right of the normal one, so the source moves by the part's own
  // width.
  if (Enabled(kLockPart)) DrawLayoutPart(frame, kLockPart, lock.twelfth != 0 ? lock.w : 0, 0, m);
  // Buttons need either a window style or a custom window picture; otherwise the quick-save
  // notice, drawn with them, also stops counting down.
  if (EffectRecords[WindowStyleRecord].kind != 0 || ExtraEffectRecords[WindowPictureRecord].kind != 0)
    DrawButtons(frame, m);

  const int32_t overlay = EffectRecords[OverlayPictureRecord].kind;
  // Same bits as kOverlayInsideWindow and kOverlayOverWindow in ComposeAdvScreen, which skips its
  // own draw when both are set. Both tests must change together, or the overlay is drawn twice or
  // not at all. It is also left out when the window is hidden, because of the return at the top.
  if ((overlay & 0x10000000) && (overlay & 0x2000000)) DrawOverlayLayer();
  DrawFreeParts(frame);
}

void DrawNamePlatePass() {
  EffectRecord& plate = EffectRecords[NamePlateRecord];
  const int mode = engine::GameMode;
  if (plate.kind == 0 || mode == 5) return;
  const Target frame = FrameTarget();
  const EffectRecord& window = EffectRecords[MessageWindowRecord];
  const int colorA = screens::WindowColorAlphaShown();
  // A steady window gives the plate the colour setting; a fading one gives the lower of its own
  // alpha and that setting.
  const int a = window.kind == 1 ? colorA : std::min(window.alpha, colorA);
  // One plate style is used per frame: the separate name plate first, then the template picture,
  // then the one in the system parts.
  if (NamePlate.On) {
    DrawNamePlate(frame.pixels, a);
  } else if (NameTemplateFlag) {
    DrawTemplatePlate(frame, plate, a);
  } else {
    // The same visibility rule as for template plates: mode 6 looks at the viewed message, other
    // modes at subKind. This style then ignores the colour setting while the window is steady and
    // draws at 255.
    const bool shown = mode == 6 ? ViewedMessage().namePlateIndex != 0 : plate.subKind != 0;
    if (shown)
      DrawRect(frame, FrameBuffers.SystemPartsPicture, FrameBuffers.SystemPartsMask, plate.x, plate.y, plate.width,
               plate.height, plate.sourceX, plate.sourceY, window.kind == 1 ? 255 : window.alpha);
  }
}

}  // namespace render
