/*
 * Writes intact and damaged picture archives into a scratch folder, or none at all, runs the
 * screen, sprite and raw-frame loaders on them, and compares what lands in the caller's buffers
 * with the expected bytes. Buffers start filled with one marker value, so a stray write shows as a
 * changed byte. The fixture sets the screen size before allocating the frame buffers, then clears
 * the quit flag and message boxes left by start-up. Besides the pixels, the tests read three
 * shared outcomes: the quit flag, the queued boxes and the engine lock. A missing archive asks to
 * quit with one box, while a damaged one does neither.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/RunFlags.h"
#include "lib/FileBytes.h"
#include "lib/Hex.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "platform/Backend.h"
#include "platform/MessageBox.h"
#include "platform/ScratchFolder.h"
#include "platform/TextCodec.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"

namespace render {
namespace {

constexpr int kW = 800, kH = 600;
constexpr size_t kFrameBytes = size_t{kW} * kH * 3;
// The values that AllBytes expects to be drawn (0, 10, 40, 99 and so on) all differ from this one,
// so a byte still holding it counts as not written. Keep that true when adding cases.
constexpr uint8_t kUntouched = 0x5A;

std::string Cp932(const char* utf8) { return *platform::Utf8ToCp932(utf8); }

// The attempt is made on a second thread because the calling thread may be the one still holding
// the lock: a recursive mutex would grant it again, and with a plain one the attempt is undefined.
// The join makes the result ready before it is returned.
bool LockIsFree() {
  bool free = false;
  std::thread([&] {
    free = engine::EngineLock.try_lock();
    if (free) engine::EngineLock.unlock();
  }).join();
  return free;
}

// A working folder with the screen size set and the frame buffers allocated.
class PictureLoaders : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    platform::SetBackend(platform::Backend::Headless);
    engine::SystemIni.Width = kW;
    engine::SystemIni.Height = kH;
    engine::RunFlags.QuitFlag = 0;
    ASSERT_TRUE(InitFrameBuffers());
    // No prompt art here: start-up's box and quit for it are not under test.
    engine::RunFlags.QuitFlag = 0;
    // Taking the boxes also empties the queue, so a later check sees just the boxes its own test
    // raised.
    platform::TakeRaisedMessageBoxes();
  }
  void TearDown() override {
    ReleaseFrameBuffers();
    FreePictureReadBuffer();
    engine::RunFlags.QuitFlag = 0;
    ScratchFolder::TearDown();
  }
  static void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(tools::WriteFileBytes(name, bytes));
  }
  // One frame is 800 * 600 * 3 = 1,440,000 bytes; the 8 spare ones behind it reveal a loader that
  // writes too far.
  static std::vector<uint8_t> Screen() { return std::vector<uint8_t>(kFrameBytes + 8, kUntouched); }
};

// Equal channels make the expected bytes independent of the channel order.
tools::Picture Solid(int w, int h, uint8_t v) { return tools::SolidPicture(w, h, {v, v, v}); }

// The range is half open and an empty one passes, which the cases that draw 0 pixels rely on.
bool AllBytes(const std::vector<uint8_t>& bytes, size_t from, size_t to, uint8_t v) {
  for (size_t i = from; i < to; ++i)
    if (bytes[i] != v) return false;
  return true;
}

TEST_F(PictureLoaders, ScreenArchiveItemsAreFoundThroughTheTerminator) {
  Write("Data00.qvx", *tools::BuildScreenArchive({Solid(kW, kH, 10), Solid(kW, kH, 20), Solid(kW, kH, 30)}));
  Write("data07.QVX", *tools::BuildScreenArchive({Solid(kW, kH, 70)}));
  // Any non-zero useData07 picks data07, hence the case with 7. Picture 2 is the last item, so its
  // end has to come from the entry after it.
  const struct {
    int useData07, n;
    uint8_t expected;
  } cases[] = {{0, 0, 10}, {0, 1, 20}, {0, 2, 30}, {1, 0, 70}, {7, 0, 70}};
  for (const auto& c : cases) {
    std::vector<uint8_t> dest = Screen();
    ASSERT_TRUE(LoadScreenPicture(dest.data(), c.useData07, c.n)) << c.n;
    EXPECT_TRUE(AllBytes(dest, 0, kFrameBytes, c.expected)) << c.useData07 << " " << c.n;
    EXPECT_TRUE(AllBytes(dest, kFrameBytes, dest.size(), kUntouched)) << "the spare bytes stay";
  }
  EXPECT_TRUE(LockIsFree());
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
}

TEST_F(PictureLoaders, SpritesSplitBetweenData01AndData05) {
  std::vector<tools::Picture> low;
  // There are 1502 entries, 0 to 1501, which fills data01 exactly up to the split. The remainder
  // by 251 gives neighbours different values: entry 1501 holds 246 and entry 1500 holds 245, so an
  // index off by one is noticed.
  for (int i = 0; i < 1502; ++i) low.push_back(Solid(4, 2, static_cast<uint8_t>(i % 251)));
  tools::Picture disc = tools::DiscPicture(6, 5, {9, 8, 7});
  Write("data01.qvx", *tools::BuildSpriteArchive(low));
  Write("data05.qvx", *tools::BuildSpriteArchive({disc, Solid(4, 2, 99)}));
  Write("data08.qvx", *tools::BuildSpriteArchive({Solid(4, 2, 1), Solid(4, 2, 88)}));
  const struct {
    const char* what;
    int s;
    bool from08;
    uint8_t expected;
  } cases[] = {{"sprite 1501 is entry 1501 of data01", 1501, false, 1501 % 251},
               {"sprite 0", 0, false, 0},
               {"sprite 1503 is entry 1 of data05", 1503, false, 99},
               {"data08 has no split", 1, true, 88}};
  for (const auto& c : cases) {
    std::vector<uint8_t> colour(4 * 2 * 3 + 3, kUntouched), mask(colour);
    (c.from08 ? LoadSprite08 : LoadSprite)(c.s, colour.data(), mask.data(), 4, 2);
    EXPECT_TRUE(AllBytes(colour, 0, 24, c.expected)) << c.what;
    EXPECT_TRUE(AllBytes(mask, 0, 24, 255)) << c.what;
    EXPECT_TRUE(AllBytes(colour, 24, colour.size(), kUntouched)) << c.what;
  }
  std::vector<uint8_t> colour(6 * 5 * 3, kUntouched), mask(colour);
  LoadSprite(1502, colour.data(), mask.data(), 6, 5);
  EXPECT_EQ(std::vector<uint8_t>(colour.begin(), colour.end()), disc.pixels) << "sprite 1502 is entry 0 of data05";
  for (size_t i = 0; i < disc.alpha.size(); ++i) ASSERT_EQ(mask[i * 3 + 2], disc.alpha[i]);
  // No pixel may be drawn if either side is 0 or negative. The pair -6 and -5 matters because its
  // product is +30, which a test of the product alone would accept.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{6, 0}, std::pair{-6, -5}}) {
    std::vector<uint8_t> c2(90, kUntouched), m2(90, kUntouched);
    LoadSprite(1502, c2.data(), m2.data(), w, h);
    EXPECT_TRUE(AllBytes(c2, 0, 90, kUntouched) && AllBytes(m2, 0, 90, kUntouched)) << w << "x" << h;
  }
  EXPECT_TRUE(LockIsFree());
  EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty());
}

TEST_F(PictureLoaders, RawFramesLieBackToBack) {
  std::vector<uint8_t> frames(kFrameBytes * 3);
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<uint8_t>(i / kFrameBytes + 1);
  frames[2'880'000] = 0xC3;
  // The file now ends at byte 4,319,900, so frame 2 yields 1,439,900 bytes and the last 108 of the
  // buffer (100 missing, 8 spare) keep the marker.
  frames.resize(frames.size() - 100);  // the last frame is short
  Write("data05.qvx", frames);
  std::vector<uint8_t> dest = Screen();
  ASSERT_TRUE(LoadRawFrame(2, dest.data()));
  EXPECT_EQ(dest[0], 0xC3) << "frame 2 starts at byte 2,880,000";
  EXPECT_TRUE(AllBytes(dest, 1, kFrameBytes - 100, 3));
  EXPECT_TRUE(AllBytes(dest, kFrameBytes - 100, dest.size(), kUntouched)) << "a short frame fills what it holds";
  ASSERT_TRUE(LoadRawFrame(1, dest.data()));
  EXPECT_TRUE(AllBytes(dest, 0, kFrameBytes, 2));
  // A frame outside the file still returns true and draws nothing; false is what a missing file
  // gives. Frame 3 would start at 4,320,000, just past the end, and frame 2000 at 2,880,000,000,
  // which no longer fits a 32-bit signed offset.
  for (int n : {3, 2000, INT_MAX, -1}) {
    std::vector<uint8_t> untouched = Screen();
    EXPECT_TRUE(LoadRawFrame(n, untouched.data())) << n;
    EXPECT_TRUE(AllBytes(untouched, 0, untouched.size(), kUntouched)) << n;
  }
  EXPECT_EQ(engine::RunFlags.QuitFlag, 0);
}

TEST_F(PictureLoaders, MissingArchivesQuitWithTheirCode) {
  const std::string caption = Cp932("ファイルが存在しません。");
  // Lambdas without captures convert to plain function pointers, which gives loaders with
  // different parameters and return types one signature. The sprite loaders get the same buffer
  // for colour and mask, since nothing should be written to either.
  const struct {
    const char* what;
    void (*load)(uint8_t*);
    const char* code;
  } cases[] = {
      {"Data00", [](uint8_t* d) { EXPECT_FALSE(LoadScreenPicture(d, 0, 0)); }, "エラーコード[0x18568700]"},
      {"Data07", [](uint8_t* d) { EXPECT_FALSE(LoadScreenPicture(d, 1, 0)); }, "エラーコード[0x18568700]"},
      {"data01", [](uint8_t* d) { LoadSprite(3, d, d, 2, 2); }, "エラーコード[0x18569501]"},
      {"data05 as sprites", [](uint8_t* d) { LoadSprite(1502, d, d, 2, 2); }, "エラーコード[0x18569501]"},
      {"data08", [](uint8_t* d) { LoadSprite08(0, d, d, 2, 2); }, "エラーコード[0x18569501]"},
      {"data05 as frames", [](uint8_t* d) { EXPECT_FALSE(LoadRawFrame(0, d)); }, "エラーコード[0x18947805]"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, or the first case's quit would satisfy the check in all later ones.
    engine::RunFlags.QuitFlag = 0;
    std::vector<uint8_t> dest = Screen();
    c.load(dest.data());
    EXPECT_EQ(engine::RunFlags.QuitFlag, 1) << c.what;
    const std::vector<platform::QueuedMessageBox> boxes = platform::TakeRaisedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].text, Cp932(c.code)) << c.what;
    EXPECT_EQ(boxes[0].caption, caption) << c.what;
    EXPECT_TRUE(AllBytes(dest, 0, dest.size(), kUntouched)) << c.what;
    EXPECT_TRUE(LockIsFree()) << c.what;
  }
}

// Index bytes by hand: entries of 8 digits and 8 filler digits.
std::vector<uint8_t> Entries(const std::vector<std::string>& digits) {
  // The index opens with 8 bytes, and each entry adds 16, so two entries take 8 + 2 * 16 = 40
  // bytes.
  std::vector<uint8_t> out(8, '0');
  for (const std::string& d : digits) tools::AppendText(out, d + "00000000");
  return out;
}

std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct DamagedCase {
  std::string what;
  std::vector<uint8_t> archive;
  int n;
  size_t drawnPixels;  // pixels expected drawn (value 40) before the untouched rest
  bool decoded;
};

// Damaged screen archives: nothing read past a buffer, no hang, no box, no quit; drawn as far as the
// data goes or not at all.
TEST_F(PictureLoaders, DamagedScreenArchivesAreBounded) {
  const std::vector<uint8_t> half = *tools::PackPicture(Solid(kW, kH / 2, 40), false);
  const std::vector<uint8_t> whole = *tools::PackPicture(Solid(kW, kH, 40), false);
  // Every run counted with count 0: 2,460,000 bytes, more than the read buffer holds.
  const std::vector<uint8_t> wide = tools::PackRuns(
      std::vector<tools::PackedRun>(kW * kH, tools::PackedRun{40, 40, 40, 255, 0}), false);
  const std::vector<uint8_t> good = tools::IndexScreenItems({whole});  // index and data
  // Cutting the filler after the terminator puts the data directly behind its 8 digits. Offsets in
  // a screen archive count from that point, so "00000000" means the first byte after the
  // terminator.
  auto terminated = [](std::vector<std::string> entries) {
    entries.push_back("ffffffff");
    std::vector<uint8_t> out = Entries(entries);
    out.resize(out.size() - 8);
    return out;
  };
  // An end past the file is cut to what the file holds, and a payload that runs out still counts
  // as decoded. A bad start, an end before its start, a missing terminator or a number outside the
  // index returns false with nothing drawn. INT_MAX is there because 16 bytes per entry would
  // overflow an int position.
  const std::vector<DamagedCase> cases = {
      {"the intact archive", good, 0, size_t{kW} * kH, true},
      {"a payload that runs out halfway", tools::IndexScreenItems({half}), 0, size_t{kW} * kH / 2, true},
      {"an end entry past the file", Cat(terminated({"00000000", "7fffffff"}), whole), 0, size_t{kW} * kH, true},
      {"an item larger than the read buffer", tools::IndexScreenItems({wide}), 0,
       // whole groups of 41 bytes, then the control byte and runs of 5 bytes of the last one
       PictureReadBufferBytes / 41 * 8 + (PictureReadBufferBytes % 41 - 1) / 5, true},
      {"a start offset past the file", Cat(terminated({"00100000", "00200000"}), whole), 0, 0, false},
      {"an end before its start", Cat(terminated({"00000100", "00000010"}), whole), 0, 0, false},
      {"no terminator", Cat(Entries({"00000000", "00000010", "00000020"}), whole), 0, 0, false},
      {"no end entry", Entries({"00000000"}), 0, 0, false},
      {"an empty file", {}, 0, 0, false},
      {"a picture number past the index", good, 5, 0, false},
      {"picture -1", good, -1, 0, false},
      {"the largest picture number", good, INT_MAX, 0, false},
      {"upper-case digits are no terminator", Cat(Entries({"00000000", "00000010", "FFFFFFFF"}), whole), 0, 0, false},
  };
  for (const DamagedCase& c : cases) {
    Write("Data00.qvx", c.archive);
    std::vector<uint8_t> dest = Screen();
    EXPECT_EQ(LoadScreenPicture(dest.data(), 0, c.n), c.decoded) << c.what;
    EXPECT_TRUE(AllBytes(dest, 0, c.drawnPixels * 3, 40)) << c.what;
    EXPECT_TRUE(AllBytes(dest, c.drawnPixels * 3, dest.size(), kUntouched)) << c.what;
    EXPECT_EQ(engine::RunFlags.QuitFlag, 0) << c.what;
    EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty()) << c.what;
    EXPECT_TRUE(LockIsFree()) << c.what;
  }
}

TEST_F(PictureLoaders, DamagedSpriteArchivesAreBounded) {
  // 64 single pixels: eight groups of 33 bytes.
  const std::vector<uint8_t> item =
      tools::PackRuns(std::vector<tools::PackedRun>(64, tools::PackedRun{40, 40, 40, 255, std::nullopt}), true);
  const std::vector<uint8_t> archive = tools::IndexSpriteItems({item});  // index and data
  // Sprite offsets count from the start of the file, unlike those of screen archives, so the first
  // item of a two-entry index lies at 40, written as hex digits.
  const std::string base = tools::Hex8(static_cast<uint32_t>(8 + 2 * 16));
  // The cut payload keeps one whole group (33 bytes, 8 pixels), then a control byte, three 4-byte
  // pixels and half of a fourth: 8 + 3 = 11 pixels drawn. LoadSprite's result is not checked here,
  // so the buffers alone tell whether an entry was refused.
  const struct {
    std::string what;
    std::vector<uint8_t> archive;
    int s, w, h;
    size_t drawnPixels;
  } cases[] = {
      {"the intact archive", archive, 0, 8, 8, 64},
      {"a payload that runs out",
       tools::IndexSpriteItems({std::vector<uint8_t>(item.begin(), item.begin() + 33 + 1 + 3 * 4 + 2)}), 0, 8, 8, 11},
      {"an end past the file", Cat(Entries({base, "7fffffff"}), item), 0, 8, 8, 64},
      {"a start past the file", Cat(Entries({"7ffffff0", "7fffffff"}), item), 0, 8, 8, 0},
      {"an end before its start", Cat(Entries({base, "00000001"}), item), 0, 8, 8, 0},
      {"no end entry", Entries({base}), 0, 8, 8, 0},
      {"a sprite past the index", archive, 7, 8, 8, 0},
      {"a negative sprite number", archive, -1, 8, 8, 0},
      {"a size larger than the screen", archive, 0, kW + 1, kH, 0},
      {"a size whose product overflows", archive, 0, INT_MAX, INT_MAX, 0},
  };
  for (const auto& c : cases) {
    Write("data01.qvx", c.archive);
    // The buffers hold 8 x 8 pixels whatever size the case asks for, so the two oversized requests
    // must be refused before the first pixel is written.
    std::vector<uint8_t> colour(64 * 3 + 3, kUntouched), mask(colour);
    LoadSprite(c.s, colour.data(), mask.data(), c.w, c.h);
    EXPECT_TRUE(AllBytes(colour, 0, c.drawnPixels * 3, 40)) << c.what;
    EXPECT_TRUE(AllBytes(mask, 0, c.drawnPixels * 3, 255)) << c.what;
    EXPECT_TRUE(AllBytes(colour, c.drawnPixels * 3, colour.size(), kUntouched)) << c.what;
    EXPECT_TRUE(AllBytes(mask, c.drawnPixels * 3, mask.size(), kUntouched)) << c.what;
    EXPECT_EQ(engine::RunFlags.QuitFlag, 0) << c.what;
    EXPECT_TRUE(platform::TakeRaisedMessageBoxes().empty()) << c.what;
  }
  EXPECT_TRUE(LockIsFree());
}

}  // namespace
}  // namespace render
