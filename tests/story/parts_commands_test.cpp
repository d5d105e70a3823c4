// The parts and animation commands run from story scripts, tick by tick, with one composed frame a
// tick: parts animations on the standing slots and their waits, the frame animations' states, the
// object-parts layer's depths, fades and moves, and the free-parts layer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SceneScript.h"
#include "engine/Input.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "lib/NameList.h"
#include "platform/Keys.h"
#include "render/CharacterLayers.h"
#include "render/FreeParts.h"
#include "render/PartsAnimation.h"
#include "story/Commands.h"

namespace {

using render::EffectRecords;
using render::FrameBuffers;

constexpr int32_t kPlayOnce = 0x2000;
constexpr int32_t kLoop = 0x4000;
constexpr int32_t kStopped = 0x60000;
constexpr int kSquare = 80;

// Sprite s of "data01.qvx" is a whole opaque screen of SpriteColour(s).
Bgr SpriteColour(int s) { return {static_cast<uint8_t>(25 + 37 * s), static_cast<uint8_t>(230 - 29 * s), 100}; }

bool Near(Bgr p, Bgr c, int within = 3) {
  for (size_t i = 0; i < 3; ++i)
    if (p[i] + within < c[i] || p[i] > c[i] + within) return false;
  return true;
}

tools::Picture Sprite(int w, int h, Bgr c) {
  tools::Picture p = tools::SolidPicture(w, h, {c[2], c[1], c[0]});
  p.alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 255);
  return p;
}

class PartsCommands : public SceneScript {
 protected:
  void SetUp() override {
    SceneScript::SetUp();
    std::vector<tools::Picture> sprites;
    for (int s = 0; s < 7; ++s) sprites.push_back(Sprite(kW, kH, SpriteColour(s)));
    WriteSprites("data01.qvx", sprites);
    // A black background drawn every frame, so nothing stays from an earlier one.
    Rec(render::BackgroundRecord) = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
    render::FreeSizedPicture(render::FreePartsPicture);
    render::FreeSizedPicture(render::ObjectPartsPicture);
  }
  void TearDown() override {
    render::FreeSizedPicture(render::FreePartsPicture);
    render::FreeSizedPicture(render::ObjectPartsPicture);
    render::FreeCharacterLayers();
    SceneScript::TearDown();
  }

  static void WriteSprites(const std::string& name, const std::vector<tools::Picture>& sprites) {
    const auto bytes = tools::BuildSpriteArchive(sprites);
    ASSERT_TRUE(bytes);
    Put(name, std::string(bytes->begin(), bytes->end()));
  }
  static void WriteLayout(const std::vector<std::string>& sections) {
    ASSERT_TRUE(tools::WriteFileBytes("data06.qvx", tools::BuildLayoutArchive(sections, platform::Keys().LayoutKey)));
  }
  // A section of count frames: frame i is sprite i + 2 in square i, ticks a frame each.
  static std::string FrameSection(int count, int ticks) {
    std::string s;
    for (int i = 0; i < count; ++i)
      s += "%Anime_SetFrame(" + std::to_string(i + 2) + "," + std::to_string(i) + "," + std::to_string(ticks) + "," +
           std::to_string(SquareX(i)) + ",100,0,0,80,80);";
    return s + "$";
  }
  static int SquareX(int i) { return 20 + 100 * i; }

  // The frame whose square shows its sprite; -1 none, -2 more than one.
  static int ShownFrame(int count) {
    int shown = -1;
    for (int i = 0; i < count; ++i) {
      if (!Near(At(Frame(), SquareX(i) + 40, 140), SpriteColour(i + 2))) continue;
      shown = shown == -1 ? i : -2;
    }
    return shown;
  }
  // Runs n ticks and gives the frame shown after each.
  std::vector<int> ShownFrames(int n, int count) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      Tick();
      shown.push_back(ShownFrame(count));
    }
    return shown;
  }
};

// The character stands in slot A (sprite 1) until the animation replaces its picture.
const char kCharacter[] = "%SetCharactor(1,0,0,0,0,800,600,0,0);";

TEST_F(PartsCommands, APlayOnceAnimationShowsEachFrameAndItsWaitGoesOnTheNextTick) {
  WriteLayout({"$", FrameSection(3, 2)});
  Run(std::string(kCharacter) + "%Anime_Setup(0,1);%Anime_Srart(0,0,3);%Anime_Wait(0);%SetFlag(1);");
  Ticks(2);
  EXPECT_EQ(Rec(render::SlotARecord).subKind, 1) << "the section number";
  EXPECT_EQ(render::FrameLoadRequests[0].list, 1);
  // Tick 2 starts it and still shows the character; from tick 3 each frame shows for two ticks,
  // one tick behind the step. The step of tick 7 reaches the end.
  std::vector<int> shown = ShownFrames(6, 3);
  EXPECT_EQ(shown, (std::vector<int>{-1, 0, 0, 1, 1, 2}));
  EXPECT_EQ(At(Frame(), 600, 400), (Bgr{0, 0, 0})) << "the slot shows the frame's rectangle only";
  EXPECT_EQ(Rec(render::SlotARecord).kind, kStopped);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
  EXPECT_FALSE(Flag(1));
  Tick();
  EXPECT_TRUE(Flag(1)) << "the wait lets the script go on at the next tick";
  EXPECT_EQ(ShownFrames(3, 3), (std::vector<int>{2, 2, 2})) << "the last frame stays";
}

TEST_F(PartsCommands, AClickDuringTheWaitJumpsToTheLastFrame) {
  WriteLayout({"$", FrameSection(5, 4)});
  Run(std::string(kCharacter) + "%Anime_Setup(0,1);%Anime_Srart(0,0,5);%Anime_Wait(0);%SetFlag(1);");
  Ticks(4);
  EXPECT_EQ(ShownFrame(5), 0);
  EXPECT_EQ(render::AwaitedEffect, 19);
  ASSERT_TRUE(engine::OnLeftClick(400, 300));
  EXPECT_EQ(Rec(render::SlotARecord).speed, 4);
  // The frame prepared before the click shows once more, then the last one; the animation ends
  // when the last frame's ticks are up and the script goes on the tick after.
  const int end = TicksUntilFlag(1, 10);
  EXPECT_GE(end, 5);
  EXPECT_LE(end, 8);
  EXPECT_EQ(ShownFrame(5), 4);
  EXPECT_EQ(Rec(render::SlotARecord).kind, kStopped);
}

TEST_F(PartsCommands, ALoopCyclesWhileTheScriptGoesOn) {
  WriteLayout({"$", "$", FrameSection(2, 1)});
  Run("%SetCharactor(1,0,0,0,0,800,600,0,1);%Anime_Setup(1,2);%Anime_Srart(1,1,2);%SetFlag(1);%SetFlag(2);%SetFlag(3);");
  Ticks(3);
  EXPECT_EQ(ShownFrames(6, 2), (std::vector<int>{0, 1, 0, 1, 0, 1}));
  EXPECT_TRUE(Flag(1) && Flag(2) && Flag(3));
  EXPECT_EQ(Rec(render::SlotBRecord).kind, kLoop);
}

TEST_F(PartsCommands, TicksPerFrameOfZeroStillEnd) {
  // (Layout numbers are never negative: the reader skips '-'.)
  WriteLayout({"$", FrameSection(3, 0)});
  Run(std::string(kCharacter) + "%Anime_Setup(0,1);%Anime_Srart(0,0,3);%Anime_Wait(0);%SetFlag(1);");
  // Three frames of one tick: the steps of ticks 2, 3 and 4, the flag at tick 5.
  EXPECT_EQ(TicksUntilFlag(1, 20), 5);
}

TEST_F(PartsCommands, AWaitOnASlotThatDoesNotPlayOnceGoesOnAtOnce) {
  WriteLayout({"$", FrameSection(2, 3)});
  const struct {
    const char* what;
    std::string before;
  } cases[] = {
      {"never started", ""},
      {"looping", "%Anime_Setup(0,1);%Anime_Srart(0,1,2);"},
      {"already ended", "%Anime_Setup(0,1);%Anime_Srart(0,0,0);%SetSpriteEx();"},
      {"stopped by a new picture", "%Anime_Setup(0,1);%Anime_Srart(0,0,2);%SetCharactor(6,0,0,0,0,800,600,0,0);"},
      // Last: the layer set stays shown. While it is, the slots are never stepped.
      {"playing once under the layer set", "%SetCharaMode();%Anime_Setup(0,1);%Anime_Srart(0,0,2);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(story::GameVariables.GameFlags, 0, sizeof story::GameVariables.GameFlags);
    render::AwaitedEffect = 0;
    Rec(render::SlotARecord) = {};
    Rec(render::SlotBRecord) = {};
    engine::RunFlags.ScriptGoFlag = 1;
    const std::string waits = "%Anime_Wait(0);%SetFlag(1);%Anime_Wait(1);%Anime_Wait(2);%Anime_Wait(-1);%SetFlag(2);";
    Run(std::string(kCharacter) + c.before + waits);
    const int commands = 1 + static_cast<int>(std::count(c.before.begin(), c.before.end(), '%'));
    EXPECT_EQ(TicksUntilFlag(1, 30), commands + 1);
    EXPECT_EQ(TicksUntilFlag(2, 30), commands + 5);
    EXPECT_NE(render::AwaitedEffect, 19);
  }
}

TEST_F(PartsCommands, StartAnimeStatesByModeAndLoadFirst) {
  WriteLayout({"$", "$", "$", "%SetFile(2,100,0);%SetFile(1,100,1);%SetFile(0,100,2);$"});
  const struct {
    int mode, loadFirst;
    int32_t state;
  } cases[] = {{1, 0, 0x1}, {0, 0, 0x2}, {2, 0, 0x8}, {-1, 0, 0x8}, {1, 1, 0x100}, {0, 1, 0x200}, {2, 1, 0x800}, {3000, 1, 0x800}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " load first " + std::to_string(c.loadFirst));
    std::memset(screens::FrameTable, 0, sizeof screens::FrameTable);
    std::memset(FrameBuffers.WorkBuffer, 0, kScreenBytes);
    Rec(11) = {};
    // In scripts a '-' stands for the comma before a negative number.
    const std::string mode = (c.mode < 0 ? "-" : ",") + std::to_string(std::abs(c.mode));
    Run("%LoadAnimeFile(3,2,40);%StartAnime(2" + mode + "," + std::to_string(c.loadFirst) + ");");
    const uint32_t loadedAt = platform::NowMs();
    Tick();
    const screens::FrameSlot& slot = screens::FrameTable[2];
    EXPECT_EQ(slot.state, 0);
    EXPECT_EQ(slot.list, 3);
    EXPECT_EQ(slot.lastFrame, 31) << "held to the slot's frames";
    EXPECT_EQ(static_cast<uint32_t>(slot.changedAt), loadedAt);
    EXPECT_EQ(slot.frames[0].pictureNumber, 2);
    Tick();
    EXPECT_EQ(slot.state, c.state);
    EXPECT_EQ(slot.pause, c.mode);
    EXPECT_EQ(Rec(11).kind, 1);
    // Load-first reads the first frame's picture from "Data00.qvx" into WorkBuffer.
    EXPECT_EQ(Shows(At(FrameBuffers.WorkBuffer, 400, 300), 2), c.loadFirst != 0);
  }
}

TEST_F(PartsCommands, RawFramesStepThroughACoverMaskedByWorkBuffer) {
  // Raw frame n of "data05.qvx" is black but for a white band of 50 rows from screen row 100 n.
  {
    std::ofstream out("data05.qvx", std::ios::binary);
    const std::string band(size_t{50} * kW * 3, '\xFF');
    for (int n = 0; n < 3; ++n) {
      out.seekp(static_cast<std::streamoff>(n * kScreenBytes + static_cast<size_t>(kH - 50 - 100 * n) * kW * 3));
      out.write(band.data(), static_cast<std::streamsize>(band.size()));
    }
    out.seekp(static_cast<std::streamoff>(3 * kScreenBytes - 1));
    out.put('\0');
  }
  WriteLayout({"%SetFile(0,66,0);%SetFile(1,66,1);%SetFile(2,66,2);$"});
  // The cover: sprite 5 over the whole screen, drawn through WorkBuffer.
  Run("%FadeOUT(5,0,0,1);%LoadAnimeBuffer(0);%LoadAnimeFile(0,0,2);%StartAnime(0,0,1);%SetFlag(1);");
  auto band = [] {
    int shown = -1;
    for (int n = 0; n < 3; ++n)
      if (Near(At(Frame(), 300, 100 * n + 25), SpriteColour(5))) shown = shown == -1 ? n : -2;
    return shown;
  };
  Ticks(4);
  EXPECT_EQ(screens::FrameTable[0].state, 0x200);
  std::vector<int> bands;
  int pausedAt = -1;
  for (int i = 0; i < 12; ++i) {
    Tick();
    bands.push_back(band());
    if (pausedAt < 0 && screens::FrameTable[0].state == 0x400) pausedAt = i;
  }
  // Frames of 66 ms on ticks of 33 ms: two ticks each, 0 to the last, then a random pause.
  EXPECT_EQ(std::vector<int>(bands.begin(), bands.begin() + 6), (std::vector<int>{0, 0, 1, 1, 2, 2}));
  EXPECT_EQ(pausedAt, 4);
  EXPECT_GE(screens::FrameTable[0].pause, 32);
  EXPECT_LE(screens::FrameTable[0].pause, 3032);
  EXPECT_TRUE(Flag(1));
}

TEST_F(PartsCommands, StopAnimeClearsItsSlotOnly) {
  WriteLayout({"%SetFile(0,100,0);$"});
  Run("%LoadAnimeFile(0,1,3);%LoadAnimeFile(0,4,3);%StartAnime(1,1,0);%StartAnime(4,1,0);%StopAnime(1);%StopAnime(7);%StopAnime(-1);");
  Ticks(7);
  const screens::FrameSlot empty{};
  EXPECT_EQ(std::memcmp(&screens::FrameTable[1], &empty, sizeof empty), 0);
  EXPECT_EQ(screens::FrameTable[4].state, 0x1);
  EXPECT_EQ(screens::FrameTable[4].frames[0].duration, 100);
}

class ObjectParts : public PartsCommands {
 protected:
  void SetUp() override {
    PartsCommands::SetUp();
    // Object sprite n is entry n of "data05.qvx": 0 the object, 1 a second look.
    WriteSprites("data05.qvx", {Sprite(120, 50, kObject), Sprite(120, 50, {9, 9, 200})});
    ASSERT_TRUE(tools::WriteFileBytes("data05.lst", tools::BuildNameList({"ball", "lamp"})));
  }
  static constexpr Bgr kObject{240, 40, 200};
  static constexpr Bgr kWindow{30, 160, 30};
  static constexpr Bgr kPlate{200, 200, 20};

  // The message window over the bottom 166 rows and the name plate at (100, 500), both from the
  // system parts picture; the object at (100, 500) too. (Rows are blended in multiples of 8 bytes,
  // so every width here is a multiple of 8 pixels.)
  static void ShowWindow(bool window, bool plate) {
    Fill(FrameBuffers.SystemPartsPicture, kWindow);
    FillRows(FrameBuffers.SystemPartsPicture, kH - 50, 50, kPlate);
    Fill(FrameBuffers.SystemPartsMask, {255, 255, 255});
    Rec(render::MessageWindowRecord) = window ? render::EffectRecord{0, 434, 0, 0, kW, 166, 255, 0, 1, 0}
                                              : render::EffectRecord{};
    Rec(render::NamePlateRecord) = plate ? render::EffectRecord{100, 500, 0, 0, 120, 50, 255, 1, 1, 0}
                                         : render::EffectRecord{};
  }
  static Bgr Probe() { return At(Frame(), 150, 525); }
  // The nearest of the colours that can show there.
  static const char* Nearest(Bgr p) {
    const std::pair<const char*, Bgr> colours[] = {
        {"object", kObject}, {"window", kWindow}, {"plate", kPlate}, {"nothing", {0, 0, 0}}};
    const char* best = "";
    int bestDistance = 1 << 30;
    for (const auto& [name, c] : colours) {
      int d = 0;
      for (size_t i = 0; i < 3; ++i) d += std::abs(p[i] - c[i]);
      if (d < bestDistance) {
        bestDistance = d;
        best = name;
      }
    }
    return best;
  }
};

TEST_F(ObjectParts, DepthAndTheWindowOnlySwitchInFramePixels) {
  const struct {
    int depth, windowOnly;
    bool window, plate;
    const char* shown;
  } cases[] = {
      {0, 0, false, false, "object"}, {0, 0, true, false, "window"}, {1, 0, true, false, "object"},
      {1, 0, true, true, "plate"},    {2, 0, true, true, "object"},   {7, 0, true, false, "window"},
      {0, 1, false, false, "object"}, {1, 1, false, false, "nothing"}, {1, 1, true, false, "object"},
      {1, 1, true, true, "plate"},    {2, 1, false, false, "object"}, {2, 1, true, true, "object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("depth " + std::to_string(c.depth) + " window-only " + std::to_string(c.windowOnly) + " window " +
                 std::to_string(c.window) + " plate " + std::to_string(c.plate));
    ShowWindow(c.window, c.plate);
    ASSERT_EQ(story::SetObjParts(Args({0, 100, 500, 120, 50, 0, 0, 0, c.windowOnly, c.depth})), 0);
    EXPECT_EQ(render::AwaitedEffect, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1);
    std::memset(Frame(), 0, kScreenBytes);
    ComposeFrame();
    EXPECT_STREQ(Nearest(Probe()), c.shown);
  }
}

TEST_F(ObjectParts, FadesInMovesAndFadesOut) {
  Run("%SetObjParts(0,100,100,120,50,0,0,1,0,0);%SetFlag(1);%MoveObjParts(300,160,40,12);%SetFlag(2);"
      "%EraseObjParts(2);%SetFlag(3);");
  auto shownAt = [](int x, int y) { return At(Frame(), x, y); };
  Tick();
  EXPECT_EQ(render::ObjectPartsPicture.width, 120);
  EXPECT_EQ(render::ObjectPartsPicture.height, 50);
  EXPECT_EQ(render::AwaitedEffect, render::OverlayControlRecord);
  Ticks(10);
  const Bgr early = shownAt(150, 125);
  EXPECT_FALSE(Near(early, kObject, 10)) << "still fading in";
  EXPECT_NE(early, (Bgr{0, 0, 0}));
  const int shown = TicksUntilFlag(1, 80);
  ASSERT_GT(shown, 0);
  EXPECT_TRUE(Near(shownAt(150, 125), kObject));
  // The move: 40 pixels a tick across, 12 down, to (300, 160).
  const int moved = TicksUntilFlag(2, 20);
  ASSERT_GT(moved, 0);
  EXPECT_EQ(Rec(render::OverlayPictureRecord).x, 300);
  EXPECT_EQ(Rec(render::OverlayPictureRecord).y, 160);
  EXPECT_TRUE(Near(shownAt(350, 185), kObject));
  EXPECT_FALSE(Near(shownAt(150, 125), kObject));
  ASSERT_GT(TicksUntilFlag(3, 80), 0);
  Tick();
  EXPECT_EQ(Rec(render::OverlayPictureRecord).kind, 0);
  EXPECT_EQ(shownAt(350, 185), (Bgr{0, 0, 0}));
}

TEST_F(ObjectParts, SizesTheScreenCannotShowAndMissingNamesLeaveTheLayerAsItWas) {
  ASSERT_EQ(story::SetObjParts(Args({1, 10, 20, 100, 50, 0, 0, 0, 0, 2})), 0);
  const render::EffectRecord placed = Rec(render::OverlayPictureRecord);
  const uint8_t* picture = render::ObjectPartsPicture.pixels;
  for (auto [w, h] : {std::pair{0, 50}, std::pair{100, -1}, std::pair{801, 50}, std::pair{100, 601},
                      std::pair{INT32_MAX, INT32_MAX}}) {
    EXPECT_EQ(story::SetObjParts(Args({0, 0, 0, w, h, 0, 0, 0, 0, 0})), 0);
    EXPECT_EQ(render::ObjectPartsPicture.pixels, picture) << w << "x" << h;
    EXPECT_EQ(std::memcmp(&Rec(render::OverlayPictureRecord), &placed, sizeof placed), 0) << w << "x" << h;
  }
  story::ScriptArgs missing = Args({0, 0, 100, 50, 0, 0, 0, 0, 0});
  std::snprintf(missing.strings[0], sizeof missing.strings[0], "%s", "kite");
  EXPECT_EQ(story::SetObjPartsLst(missing), 0);
  EXPECT_EQ(render::ObjectPartsPicture.pixels, picture);

  // By name: "lamp" is line 1, object sprite 1.
  story::ScriptArgs lamp = Args({10, 20, 100, 50, 0, 0, 0, 0, 2});
  std::snprintf(lamp.strings[0], sizeof lamp.strings[0], "%s", "lamp");
  EXPECT_EQ(story::SetObjPartsLst(lamp), 0);
  EXPECT_EQ(Rec(render::OverlayPictureRecord).subKind, 1);
  EXPECT_EQ(render::ObjectPartsPicture.pixels[0], 9);
  // A negative sprite would name a sprite of "data01.qvx": nothing is decoded.
  EXPECT_EQ(story::SetObjParts(Args({-1500, 0, 0, 100, 50, 0, 0, 0, 0, 0})), 0);
  EXPECT_EQ(render::ObjectPartsPicture.pixels[0], 0);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
}

class FreeParts : public PartsCommands {
 protected:
  void SetUp() override {
    PartsCommands::SetUp();
    WriteSprites("data08.qvx", {Sprite(120, 40, kPart), Sprite(64, 30, {10, 220, 220})});
    // The free parts are drawn with the message window: one of no rows.
    Rec(render::MessageWindowRecord) = {0, 600, 0, 0, kW, 0, 255, 0, 1, 0};
  }
  static constexpr Bgr kPart{250, 120, 10};
  static const render::EffectRecord& Fade() { return render::ExtraEffectRecords[render::FadeRecord]; }
};

TEST_F(FreeParts, CreateFreeSpaceThenSetFreePartsDecodesExactlyItsSize) {
  Run("%CreateFreeSpace(120,40);%SetFreeParts(0,50,60,120,40,0,0,0);%SetFlag(1);");
  Ticks(3);
  ASSERT_EQ(render::FreePartsPicture.width, 120);
  ASSERT_EQ(render::FreePartsPicture.height, 40);
  const size_t bytes = 120 * 40 * 3;
  for (size_t i = 0; i < bytes; i += 3) ASSERT_EQ(render::FreePartsPicture.pixels[i], kPart[0]) << i;
  EXPECT_EQ(Fade().kind, 1);
  EXPECT_EQ(Fade().alpha, 255);
  EXPECT_EQ(Fade().subKind, 0);
  EXPECT_TRUE(Near(At(Frame(), 50, 60), kPart));
  EXPECT_TRUE(Near(At(Frame(), 169, 99), kPart));
  EXPECT_FALSE(Near(At(Frame(), 170, 80), kPart));
  EXPECT_FALSE(Near(At(Frame(), 100, 100), kPart));
  EXPECT_TRUE(Flag(1));
}

TEST_F(FreeParts, RectanglesKeepToThePictureAndTheFastForwardFormIsOneRowHigher) {
  EXPECT_EQ(story::CreateFreeSpace(Args({120, 40})), 0);
  const struct {
    std::initializer_list<int32_t> args;
    int32_t y, sourceX, sourceY, width, height;
  } cases[] = {
      {{0, 5, 6, 120, 40, 0, 0, 0}, 6, 0, 0, 120, 40},
      {{0, 5, 6, 500, 90, 0, 0, 0}, 6, 0, 0, 120, 40},
      {{0, 5, 6, 120, 40, 30, 10, 0}, 6, 30, 10, 90, 30},
      {{0, 5, 6, 120, 40, 300, -10, 0}, 6, 120, 0, 0, 40},
      {{0, 5, 6, -4, 40, 0, 0, 0}, 6, 0, 0, 0, 40},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(story::SetFreeParts(Args(c.args)), 1);
    EXPECT_EQ(Fade().x, 5);
    EXPECT_EQ(Fade().y, c.y);
    EXPECT_EQ(Fade().sourceX, c.sourceX);
    EXPECT_EQ(Fade().sourceY, c.sourceY);
    EXPECT_EQ(Fade().width, c.width);
    EXPECT_EQ(Fade().height, c.height);
    story::CreateFreeSpace(Args({120, 40}));
  }
  EXPECT_EQ(story::SetFreePartsInstant(Args({1, 5, 6, 64, 30, 0, 0, 3})), 1);
  EXPECT_EQ(Fade().y, 5);
  EXPECT_EQ(Fade().subKind, 1);
  EXPECT_EQ(Fade().kind, 1);
  EXPECT_EQ(Fade().alpha, 255);
  EXPECT_EQ(story::SetFreePartsInstant(Args({1, 5, INT32_MIN, 64, 30, 0, 0, 3})), 1);
  EXPECT_EQ(Fade().y, INT32_MIN);
  EXPECT_EQ(story::EraseFreePartsInstant(Args({})), 1);
  EXPECT_EQ(Fade().kind, 0);
  EXPECT_EQ(Fade().subKind, 0);
  EXPECT_EQ(Fade().alpha, 0);
  EXPECT_EQ(engine::RunFlags.ScriptGoFlag, 1) << "no form here waits";
}

TEST_F(FreeParts, FadesInAndOutAndSizesBeyondTheScreenAreHeld) {
  Run("%CreateFreeSpace(5000,9000);%SetFreeParts(1,0,0,64,30,0,0,2);%SetFlag(1);%EraseFreeParts(3);%SetFlag(2);"
      "%CreateFreeSpace(0,30);%SetFreeParts(1,0,0,64,30,0,0,0);%SetFlag(3);");
  Tick();
  EXPECT_EQ(render::FreePartsPicture.width, kW);
  EXPECT_EQ(render::FreePartsPicture.height, kH);
  Tick();
  EXPECT_EQ(Fade().kind, 2);
  EXPECT_EQ(Fade().speed, 2800);
  EXPECT_EQ(render::AwaitedEffect, render::AwaitedFadeRecord);
  // At 2,800 a 10 seconds the fade takes about 0.9 s.
  const int in = TicksUntilFlag(1, 60);
  EXPECT_GE(in, 25);
  EXPECT_LE(in, 32);
  EXPECT_EQ(Fade().kind, 1);
  const int out = TicksUntilFlag(2, 60);
  EXPECT_GT(out, in);
  EXPECT_EQ(Fade().kind, 0);
  EXPECT_GT(TicksUntilFlag(3, 10), 0);
  EXPECT_EQ(render::FreePartsPicture.pixels, nullptr) << "a size below 1 allocates nothing";
  EXPECT_EQ(Fade().width, 0);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
}

TEST_F(PartsCommands, PartsEffectAndTheSmallSwitches) {
  Run("%StartPatrsEffect(3);");
  Tick();
  EXPECT_EQ(Rec(render::MenuAnimationRecord).kind, 1);
  EXPECT_EQ(Rec(render::MenuAnimationRecord).speed, 3);
  EXPECT_EQ(engine::GameMode, 43);
  Rec(render::HighlightBox) = {1, 2, 3, 4, 5, 6, 200, 8, 1, 10};
  EXPECT_EQ(story::EraseRoll(Args({})), 1);
  EXPECT_EQ(Rec(render::HighlightBox).kind, 0);
  EXPECT_EQ(Rec(render::HighlightBox).alpha, 0);
  EXPECT_EQ(story::StartObjectAnime(Args({})), 0);
  EXPECT_EQ(Rec(29).kind, 1);
  EXPECT_EQ(story::LoadAnimeBuffer(Args({4})), 0);
  EXPECT_EQ(Rec(11).subKind, 4);
  EXPECT_TRUE(Shows(At(FrameBuffers.WorkBuffer, 10, 10), 4));
}

}  // namespace
