// The story screen's mode passes on 800 x 600 frames: number displays, choice rows in their looks
// with texts from the choice mask, the countdown marks, the click-wait icon's frames on the clock,
// the hover animation, the timed-choice marker and the title animations.
#include <cstring>

#include "SceneFixture.h"
#include "render/ChoiceText.h"
#include "render/ModePasses.h"
#include "render/TextLayout.h"
#include "story/ChoiceTimer.h"
#include "story/Commands.h"
#include "story/GameVariables.h"

namespace {

using render::EffectRecords;
using screens::ObjectTable;

constexpr uint8_t kFull = 255;

// The passes read global tables and picture buffers, so SetUp puts these into a known state before
// each test: parts picture black, its mask full, tables and timer zeroed. A test then paints only
// the parts it looks for, and black in the frame means nothing was drawn there.
class ModePasses : public Scene {
 protected:
  void SetUp() override {
    Scene::SetUp();
    std::memset(render::FrameBuffers.SystemPartsMask, kFull, kScreenBytes);
    std::memset(render::FrameBuffers.SystemPartsPicture, 0, kScreenBytes);
    std::memset(render::ChoiceTextMask(), 0, render::TextStripBytes);
    std::memset(screens::MenuItemTable, 0, sizeof screens::MenuItemTable);
    for (screens::TitleAnimeRecord& t : screens::TitleAnimeTable) t = {};
    story::ChoiceTimer = {};
    ClearFrame();
  }
  void TearDown() override {
    // Cleared here as well as in SetUp, so that a timer started by a test does not outlive this
    // fixture.
    story::ChoiceTimer = {};
    Scene::TearDown();
  }
  // Draws land on top of what the frame already holds, so a test that draws several times clears
  // in between; otherwise an earlier digit or icon would still be found.
  static void ClearFrame() { std::memset(Frame(), 0, kScreenBytes); }
  // A rectangle of the parts picture, screen rows from the top.
  static void Parts(int x, int y, int w, int h, Bgr c) {
    // Rows are stored bottom up: screen row 50 is buffer row 549. Nothing is clipped here, so the
    // rectangle has to lie inside 800 x 600.
    uint8_t* p = render::FrameBuffers.SystemPartsPicture;
    for (int r = y; r < y + h; ++r)
      for (int i = x; i < x + w; ++i) std::memcpy(p + (static_cast<size_t>(kH - 1 - r) * kW + i) * 3, c.data(), 3);
  }
  // The expected pixel for a part drawn over black at full strength. It goes through Blended, so
  // the tests do not assume that blending at 255 returns the colour unchanged.
  static Bgr Drawn(Bgr c) { return Blended({0, 0, 0}, c, 255, kFull); }
  // Blue and green both change with n, so a wrong cell cannot pass for the right one. It holds up
  // to n = 12 (blue 250); at 13 the blue would wrap.
  static Bgr Colour(int n) { return {static_cast<uint8_t>(10 + 20 * n), static_cast<uint8_t>(200 - 10 * n), 7}; }
};

// Each digit d has its own colour in a 16 pixel cell at x = 16 d. The six cells behind the 9 are
// white, so a digit index above 9 would show up as white.
TEST_F(ModePasses, NumberDisplaysPlaceTheirDigitsAndStayInTheStrip) {
  engine::GameMode = 2;
  EffectRecords[render::MenuAnimationRecord].kind = 1;
  for (int d = 0; d < 16; ++d) Parts(16 * d, 0, 16, 8, d < 10 ? Colour(d) : Bgr{255, 255, 255});
  struct Case { int v; int hundreds, tens, units; };  // -1: not drawn
  // Places are fixed and leading ones stay empty: 42 leaves the hundreds black. Values are held to
  // 0 to 999, so -5 shows a single 0, and 1234 shows 999 rather than its last three digits.
  for (const Case c : {Case{7, -1, -1, 7}, {42, -1, 4, 2}, {123, 1, 2, 3}, {-5, -1, -1, 0}, {4000, 9, 9, 9},
                       {1234, 9, 9, 9}}) {
    ClearFrame();
    ObjectTable[0] = {};
    ObjectTable[0].x = 100;
    ObjectTable[0].y = 50;
    ObjectTable[0].w = 16;
    ObjectTable[0].h = 8;
    ObjectTable[0].kind = 2;
    ObjectTable[0].value = c.v;
    render::DrawModePasses();
    auto shown = [&](int x) { return At(Frame(), x, 52); };
    EXPECT_EQ(shown(102), c.hundreds < 0 ? Bgr{} : Drawn(Colour(c.hundreds))) << c.v;
    EXPECT_EQ(shown(120), c.tens < 0 ? Bgr{} : Drawn(Colour(c.tens))) << c.v;
    EXPECT_EQ(shown(135), Drawn(Colour(c.units))) << c.v;
    // The scan reaches beyond the three cells at 100 to 147 on both sides, so a stray white cell
    // beside the number is caught too.
    for (int x = 90; x < 160; ++x) EXPECT_NE(shown(x), Drawn({255, 255, 255})) << c.v << " at " << x;
  }
}

TEST_F(ModePasses, ChoiceRowsShowTheirLookAndTheirTextFromTheChoiceMask) {
  Parts(76, 48, 664, 48, Colour(1));
  Parts(76, 96, 664, 48, Colour(2));
  // The source of the text colour: the glyph pixel checked below is expected in Colour(5), blended
  // over the look of its row.
  Parts(kW - 32, 127, 32, 1, Colour(5));
  story::GameVariables.GameFlags[8] = 1;
  story::ScriptArgs args{};
  args.integers[1] = 0;  // kind: GameFlags
  args.integers[3] = 8;  // f2: answer 2 was chosen before
  std::strcpy(args.strings[0], "a");
  std::strcpy(args.strings[1], "b");
  ASSERT_EQ(story::SetSelectExPlus(args), 0);
  ASSERT_EQ(engine::GameMode, 9);
  // The frame animations write WorkBuffer every tick; the rows' texts do not come from it.
  std::memset(render::FrameBuffers.WorkBuffer, kFull, render::WorkBufferBytes(kW, kH));
  uint8_t* mask = render::ChoiceTextMask();
  // Cleared after SetSelectExPlus, so that nothing the call may have left in the mask counts as a
  // glyph. Only the first 32 x 32 cell of the second text row is then filled, which belongs to
  // answer 2.
  std::memset(mask, 0, render::TextStripBytes);
  for (int r = 0; r < 32; ++r) std::memset(mask + (32 + r) * render::TextStripWidth * 3, kFull, 32 * 3);
  render::DrawModePasses();
  EXPECT_EQ(At(Frame(), 300, 206 + 5), Drawn(Colour(1))) << "answer 1: the normal look";
  EXPECT_EQ(At(Frame(), 300, 284 + 5), Drawn(Colour(2))) << "answer 2: the already-chosen look";
  const Bgr rowTwo = Drawn(Colour(2));
  EXPECT_EQ(At(Frame(), 182 + 4, 284 + 11 + 4), Blended(rowTwo, Colour(5), 255, kFull)) << "its first cell's glyph";
  EXPECT_EQ(At(Frame(), 182 + 4, 206 + 11 + 4), Drawn(Colour(1))) << "answer 1's cell is empty";
}

TEST_F(ModePasses, CountdownMarksShiftLeftBy16) {
  engine::GameMode = 10;
  Parts(400, 300, 16, 20, Colour(3));
  screens::ObjectRecord& gauge = ObjectTable[4];
  gauge.kind = 1;
  gauge.value = 255;
  gauge.y = 400;
  gauge.eighth = 3;
  gauge.extra = 30;
  render::DrawModePasses();
  // Marks start at x = 627, 611 and 595, and each is sampled 8 pixels in. With eighth at 3, the
  // place of a fourth mark at 579 has to stay black.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(At(Frame(), 627 - 16 * i + 8, 410), Drawn(Colour(3))) << "mark " << i;
  EXPECT_EQ(At(Frame(), 627 - 16 * 3 + 8, 410), Bgr{}) << "no fourth mark";
  // Drawing has a side effect: one call of DrawModePasses moves the counter in seventh on by one.
  EXPECT_EQ(gauge.seventh, 1) << "the countdown counts the frame";
}

TEST_F(ModePasses, ClickWaitIconChangesFrameEvery100Ms) {
  const int cw = render::TextLayout.GlyphCellWidth;
  ASSERT_GT(cw, 0);
  // Cells 0 to 3 are the frames of the normal icon, cells 4 to 7 those shown in auto mode.
  for (int f = 0; f < 8; ++f) Parts(cw * f, 300, cw, 32, Colour(f));
  engine::GameMode = 0;
  EffectRecords[render::MessageWindowRecord].kind = 1;
  EffectRecords[render::HighlightBox].kind = 1;
  // The animation counts from the time held in subKind, so storing the current time makes the
  // first draw show frame 0.
  EffectRecords[render::HighlightBox].subKind = static_cast<int32_t>(platform::NowMs());
  engine::RunFlags.ClickWaitCount = 1;
  struct Case { uint32_t after; int frame; };
  uint32_t at = 0;
  // Times are counted from the start and the frame is ms / 100 modulo 4: 399 gives 3, 400 wraps to
  // 0, 1010 gives 10 modulo 4 = 2. They have to ascend, because the clock is advanced by the
  // unsigned difference.
  for (const Case c : {Case{0, 0}, {99, 0}, {100, 1}, {250, 2}, {399, 3}, {400, 0}, {1010, 2}}) {
    platform::AdvanceVirtualClock(c.after - at);
    at = c.after;
    for (uint8_t automatic : {0, 1}) {
      engine::RunFlags.AutoModeFlag = automatic;
      ClearFrame();
      render::DrawIndicatorPasses();
      EXPECT_EQ(At(Frame(), 706 + 4, 545), Drawn(Colour(c.frame + (automatic ? 4 : 0)))) << c.after << " ms";
    }
  }
  engine::RunFlags.AutoModeFlag = 0;
  engine::RunFlags.ClickWaitCount = 0;
  ClearFrame();
  render::DrawIndicatorPasses();
  EXPECT_EQ(At(Frame(), 706 + 4, 545), Bgr{}) << "no click awaited: no icon";
}

// This icon counts draws, not milliseconds: the clock never moves here. With 2 ticks per frame,
// calls 2, 4 and 6 step to frames 1, 2 and 3, and call 8 wraps to 0.
TEST_F(ModePasses, LaidOutClickWaitIconStepsByItsTicks) {
  for (int f = 0; f < 4; ++f) Parts(200 + 16 * f, 500, 16, 16, Colour(f));
  screens::LayoutRecord& icon = screens::WindowLayout[14];
  icon = {};
  icon.x = 700;
  icon.y = 540;
  icon.w = 16;
  icon.h = 16;
  icon.srcX = 200;
  icon.srcY = 500;
  icon.hoverX = 2;  // ticks per frame
  icon.enabled = 1;
  icon.twelfth = 4;
  engine::GameMode = 1;
  EffectRecords[render::MessageWindowRecord].kind = 1;
  EffectRecords[render::HighlightBox].kind = 1;
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    ClearFrame();
    render::DrawIndicatorPasses();
    frames.push_back(icon.tenth);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0}));
  // The frame was cleared before the ninth draw, so this pixel shows that the cell drawn agrees
  // with the index in tenth.
  EXPECT_EQ(At(Frame(), 704, 545), Drawn(Colour(0)));
}

TEST_F(ModePasses, HoverAnimationPlaysOnceThenLetsTheStoryGoOn) {
  engine::GameMode = 2;
  EffectRecords[render::HighlightBox].kind = 1;
  render::EffectRecord& hover = EffectRecords[render::SelectAnimationRecord];
  hover = {};
  hover.width = 16;
  hover.height = 16;
  hover.subKind = 2;
  hover.kind = 0x10;
  hover.speed = 2;
  std::vector<int> counters;
  for (int i = 0; i < 5; ++i) {
    render::DrawIndicatorPasses();
    counters.push_back(hover.alpha);
  }
  // The counter lives in alpha. With subKind 2 and speed 2 it is back at 0 on the fourth call, and
  // the fifth leaves it there: the animation does not start over.
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_EQ(hover.kind, 0x40);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
}

TEST_F(ModePasses, TimedChoiceMarkerRunsAlongItsTrack) {
  Parts(96, 350, 96, 24, Colour(4));
  story::ChoiceTimer.flag = 1;
  story::ChoiceTimer.start = platform::NowMs();
  story::ChoiceTimer.elapsed = 20;
  platform::AdvanceVirtualClock(4880);
  render::DrawIndicatorPasses();
  // One sample on each side of x = 372 pins the marker's left edge to within 4 pixels.
  EXPECT_EQ(At(Frame(), 372 + 4, 360), Drawn(Colour(4)));
  EXPECT_EQ(At(Frame(), 372 - 4, 360), Bgr{});
  ClearFrame();
  platform::AdvanceVirtualClock(100'000);
  render::DrawIndicatorPasses();
  EXPECT_EQ(At(Frame(), 616 + 4, 360), Drawn(Colour(4))) << "the track ends at 616";
}

TEST_F(ModePasses, TitleAnimationPausesAfterItsLastFrameThenReplays) {
  EffectRecords[29].kind = 1;
  screens::TitleAnimeRecord& a = screens::TitleAnimeTable[0];
  a.frameCount = 2;
  a.pause = 2;
  a.state = 1;
  // The first number is the frame's duration in calls: 2 for frame 0, 1 for frame 1.
  a.frames[0] = {2, 10, 10, 16, 16, 0, 0, 1, 0};
  a.frames[1] = {1, 40, 10, 16, 16, 0, 0, 0, 0};
  struct Step { int state, frame, t; };
  std::vector<Step> steps;
  for (int i = 0; i < 6; ++i) {
    render::DrawTitleAnimations();
    steps.push_back({a.state, a.currentFrame, a.stepCounter});
  }
  // Frame 0 lasts calls 1 and 2, frame 1 ends on call 3. State 2 is the pause: currentFrame then
  // equals frameCount, so it is no frame to draw. After 2 more calls the animation is back in
  // state 1 at frame 0.
  const std::vector<std::array<int, 3>> expected = {{1, 0, 1}, {1, 1, 0}, {2, 2, 0}, {2, 2, 1}, {1, 0, 0}, {1, 0, 1}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(steps[i].state, expected[i][0]) << "call " << i + 1;
    EXPECT_EQ(steps[i].frame, expected[i][1]) << "call " << i + 1;
    EXPECT_EQ(steps[i].t, expected[i][2]) << "call " << i + 1;
  }
  a.frameCount = 99;  // a damaged count reads no frame past the table
  // Frame 40 lies below the stored count of 99, so trusting that count would keep the animation in
  // state 1. Going straight to the pause shows that the index is checked against a smaller limit.
  a.currentFrame = 40;
  a.state = 1;
  render::DrawTitleAnimations();
  EXPECT_EQ(a.state, 2);
}

}  // namespace
