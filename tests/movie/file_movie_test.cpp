// File movies played by scripts into the overlay, headless on the virtual clock: where and when
// the texture shows, the overlay kinds and their waits, the stops, the sound level, the texture's
// bounds and movies that can't play.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/GameMode.h"
#include "engine/KeyboardHook.h"
#include "engine/LogicTick.h"
#include "engine/RenderThread.h"
#include "lib/FileBytes.h"
#include "movie/Commands.h"
#include "movie/FileMovie.h"
#include "movie/MemoryMovie.h"
#include "movie/MovieClips.h"
#include "movie/MovieControl.h"
#include "movie/MovieScene.h"
#include "movie/TextureRenderer.h"
#include "movie/WindowMovie.h"
#include "platform/Dialog.h"
#include "platform/Input.h"
#include "render/Scene.h"
#include "sound/SoundSettings.h"

namespace {

using platform::MovieFormat;

// Plays small encoded clips through scripts or direct calls of LoadMovie and StartMovie, then
// checks the presented pixels, the texels of movie::MovieTexture, script flags, the captured mix
// and the event log. Pictures are checked at chosen movie times, reached by ticking the virtual
// clock; the last test lets real decode threads run instead. The movie graph, the overlay flags
// and the frame-buffer mode are globals shared by the commands and the renderer, so the fixture's
// TearDown resets them.
constexpr int kBackground = 2;
// The scripts below spell this place out as 100,50, so a change here must be made there too.
constexpr int kX = 100;
constexpr int kY = 50;

// Texel (x, y) of the movie texture: blue, green, red, alpha.
const uint8_t* Texel(int x, int y) { return movie::MovieTexture + (static_cast<size_t>(y) * movie::MovieTextureWidth + x) * 4; }
// Leaves out alpha, which tests read through Texel: a copied picture sets it to 255 and a cleared
// texel has 0.
Bgr TexelColour(int x, int y) { return {Texel(x, y)[0], Texel(x, y)[1], Texel(x, y)[2]}; }

// The name goes in as the first string argument and must fit there with its terminator. It is the
// bare file name: LoadMovie puts the snd folder before it, as CurrentMovieName shows.
story::ScriptArgs Named(std::initializer_list<int32_t> integers, const char* name) {
  story::ScriptArgs a = Args(integers);
  std::strcpy(a.strings[0], name);
  return a;
}

class FileMovieScene : public MovieScene {
 protected:
  void SetUp() override {
    MovieScene::SetUp();
    engine::RunFlags.RenderEnable = 1;
    // Level 20 with music on is the full level that ExpectSoundAtTheMusicLevel measures the others
    // against; the mix checks need the tone this loud.
    sound::SoundSettings.on[sound::MusicSetting] = 1;
    sound::SoundSettings.level[sound::MusicSetting] = 20;
    std::filesystem::create_directories("snd");
    // 320 x 240: red over blue for 0.4 s, then green over white, with a tone.
    WriteMovie("band.mpg", BandMovie(MovieFormat::Mpeg1System, {{kRed, kBlue}, {kGreen, kWhite}}, 10, 320, 240, 440));
  }
  void TearDown() override {
    // Some tests leave the memory-movie watch running or a graph loaded. Both are ended before the
    // base class closes the audio device.
    movie::StopMemoryMovie();
    movie::ReleaseFileMovie();
    movie::SetMovieFrameBufferMode(false);
    render::OverlayFlags = 0;
    MovieScene::TearDown();
  }

  // A failed ASSERT leaves only this helper, not the test that called it. Empty bytes mean that
  // the clip could not be encoded.
  static void WriteMovie(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(tools::WriteFileBytes("snd/" + name, bytes));
  }

  // Runs the script over background kBackground until the overlay is up; the tick that raised it.
  int StartScript(const std::string& script) {
    // No overlay may be up when this is called, or the first tick would be taken for the start.
    // Tick has already moved tick_ on when the flags are read, so the tick that raised the overlay
    // is tick_ - 1, and MovieMs of the result is 0 on return.
    Run("%SetBackGround(" + std::to_string(kBackground) + ",0);" + script);
    for (int i = 0; i < 20; ++i) {
      Tick();
      if (render::OverlayFlags != 0) return tick_ - 1;
    }
    ADD_FAILURE() << "the movie never started";
    return -1;
  }
  // LoadMovie and StartMovie called directly, over a composed background.
  void StartDirect(const char* file, int kind, int ms, int x = kX, int y = kY) {
    // Start position and size are arguments of StartMovie, so the 320 x 240 given here holds for
    // clips of other sizes too.
    EXPECT_EQ(movie::LoadMovie(Named({}, file)), 1);
    EXPECT_EQ(movie::StartMovie(Args({x, y, 320, 240, kind, ms})), 1);
  }
  void ShowBackground() {
    Run("%SetBackGround(" + std::to_string(kBackground) + ",0);");
    Ticks(3);
  }
};

// At 25 frames a second the ten red and blue frames last until 400 ms and the ten green and white
// ones until 800 ms. The checks at 100, 500 and 1500 ms so fall in the first part, in the second
// and past the last frame.
TEST_F(FileMovieScene, TheMovieShowsUprightAtItsPlaceWithItsColoursAtTheirTimesUntilStopMovie) {
  const int start = StartScript("%LoadMovie(\"band.mpg\");%StartMovie(100,50,320,240,0,0);%SetFlag(5);");
  EXPECT_STREQ(movie::CurrentMovieName, "snd\\band.mpg");
  EXPECT_EQ(movie::MovieControlState.frameBufferMode, 0);
  // The kept size is the whole texture, not the clip's 320 x 240. StopMovie clears by it, which is
  // why texels out to 511,255 are checked after the stop.
  EXPECT_EQ(movie::MovieControlState.fileMovieWidth, 512);
  EXPECT_EQ(movie::MovieControlState.fileMovieHeight, 256);
  EXPECT_EQ(movie::MovieControlState.textureFormat, movie::MovieTextureFormat);
  EXPECT_EQ(render::OverlayFlags, 1);
  TicksTo(start, 100);
  EXPECT_TRUE(Flag(5)) << "kind 0 lets the script go on";
  // The clip covers rows 50 to 289 of the screen, red down to row 169 and blue from row 170. Rows
  // 160 and 180 stay clear of the seam, where lossy coding may mix the colours, and red on top
  // proves the picture is not upside down.
  const struct {
    int x, y;
    Bgr colour;
  } early[] = {{kX + 5, kY + 5, kRed},     {kX + 314, kY + 110, kRed}, {kX + 5, kY + 130, kBlue},
               {kX + 314, kY + 234, kBlue}};
  for (const auto& p : early) EXPECT_TRUE(Near(Shown(p.x, p.y), p.colour)) << p.x << "," << p.y;
  // The four pixels just past the edges: columns 99 and 420, rows 49 and 290.
  for (auto [x, y] : {std::pair{kX - 1, kY + 10}, {kX + 320, kY + 10}, {kX + 10, kY - 1}, {kX + 10, kY + 240}})
    EXPECT_TRUE(Shows(Shown(x, y), kBackground)) << "outside the movie: " << x << "," << y;
  EXPECT_TRUE(Shows(FramePixel(kX + 5, kY + 5), kBackground)) << "the movie is drawn over the frame, not into it";
  TicksTo(start, 500);
  EXPECT_TRUE(Near(Shown(kX + 5, kY + 5), kGreen));
  EXPECT_TRUE(Near(Shown(kX + 5, kY + 234), kWhite));
  TicksTo(start, 1500);
  EXPECT_TRUE(Near(Shown(kX + 5, kY + 5), kGreen)) << "the last frame stays: a file movie has no end";
  EXPECT_EQ(render::OverlayFlags, 1);

  Run("%StopMovie();%SetFlag(6);");
  EXPECT_GE(TicksUntilFlag(6, 3), 0);
  EXPECT_EQ(render::OverlayFlags, 0);
  EXPECT_EQ(movie::FileMovieGraph.decoder, nullptr);
  for (int y : {0, 120, 255})
    for (int x : {0, 319, 511}) EXPECT_EQ(Texel(x, y)[3], 0) << "cleared: " << x << "," << y;
  // Shown reads the last presented frame, so one more tick runs before the background is looked
  // for.
  Tick();
  EXPECT_TRUE(Shows(Shown(kX + 5, kY + 5), kBackground));
}

TEST_F(FileMovieScene, EachKindRaisesItsOverlayAndOnlyTheTextureKindIsDrawn) {
  ShowBackground();
  // Kinds 0 to 3 raise bit 1 << kind, so kind 2 gives 4; kind 7 acts as kind 0. Only kind 3 makes
  // the script wait.
  const struct {
    int kind;
    int32_t flags;
    bool drawn;
    bool waits;
  } cases[] = {{0, 1, true, false}, {1, 2, false, false}, {2, 4, false, false}, {3, 8, false, true}, {7, 1, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Set again for each case, since kind 3 clears it and the next case expects to find it still
    // 1.
    engine::RunFlags.ScriptGoFlag = 1;
    StartDirect("band.mpg", c.kind, 60'000);
    EXPECT_EQ(render::OverlayFlags, c.flags);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, c.waits ? 0 : 1);
    EXPECT_EQ(render::EffectRecords[render::MovieOverlay].alpha, 60'000) << "the length";
    // The virtual clock stands still between StartMovie and this line, so the end time can be
    // compared exactly.
    EXPECT_EQ(render::OverlayEndTime, platform::NowMs() + 60'000);
    Ticks(4);
    EXPECT_NE(Texel(5, 5)[3], 0) << "every kind plays into the texture";
    EXPECT_EQ(Near(Shown(kX + 5, kY + 5), kRed), c.drawn);
    EXPECT_EQ(movie::StopMovie(Args({})), 1);
  }
}

TEST_F(FileMovieScene, TheAwaitedKindResumesTheScriptAfterItsTimeOrAtOnceOnAHeldButtonOrEnter) {
  const int start = StartScript("%LoadMovie(\"band.mpg\");%StartMovie(100,50,320,240,3,200);%SetFlag(5);");
  EXPECT_EQ(render::OverlayFlags, 8);
  EXPECT_FALSE(Flag(5));
  const int flagTick = TicksUntilFlag(5, 20);
  // The first tick whose time is past the end time.
  const int expected = start + 200 / static_cast<int>(kTickMs) + 1;
  // The wait ends only when the time is past the end, not on it. With a tick of 20 ms, 200 / 20 =
  // 10 ticks would land on the end time and the 11th would resume the script; with 16 ms, 12 ticks
  // reach 192 ms and the 13th is past it.
  EXPECT_EQ(flagTick, expected);
  EXPECT_EQ(render::OverlayFlags, 0);
  EXPECT_NE(movie::FileMovieGraph.decoder, nullptr) << "the graph plays on until StopMovie";

  for (platform::Key key : {platform::Key::Enter, platform::Key::LeftButton}) {
    SCOPED_TRACE(static_cast<int>(key));
    // Lowers flag 5, which the run before has raised; the check after two ticks needs it down. The
    // movie's 60 s length leaves the key as the only thing that can end the wait here.
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    StartScript("%LoadMovie(\"band.mpg\");%StartMovie(100,50,320,240,3,60000);%SetFlag(5);");
    Ticks(2);
    EXPECT_FALSE(Flag(5));
    platform::NoteKeyState(key, true);
    Tick();
    // Left down, the key would end the next round's wait before the test presses its own.
    platform::NoteKeyState(key, false);
    EXPECT_TRUE(Flag(5));
    EXPECT_EQ(render::OverlayFlags, 0);
    EXPECT_EQ(engine::RunFlags.ClickWaitCount, 0);
  }
}

// The overlay ends after 100 ms, while the clip is still red. Its green frames begin at 400 ms, so
// a texture still red at 700 ms shows that they were not copied.
TEST_F(FileMovieScene, AFrameArrivingWhileNoOverlayIsUpLeavesTheTextureAsItWas) {
  ShowBackground();
  const int start = tick_;
  StartDirect("band.mpg", 2, 100);
  TicksTo(start, 250);
  EXPECT_EQ(render::OverlayFlags, 0) << "the timed kind is over";
  ASSERT_TRUE(Near(TexelColour(5, 5), kRed));
  TicksTo(start, 700);
  EXPECT_TRUE(Near(TexelColour(5, 5), kRed)) << "the later frames were dropped";
  EXPECT_NE(movie::FileMovieGraph.decoder, nullptr);
  // The capture begins when SetUp opens the audio device, so taking off the time of tick 0 turns a
  // tick's time into a place in the recording. The window from 450 to 650 ms lies after the
  // overlay's end and before the clip's own end at 800 ms. MixLevel closes the device, so it has
  // to come last.
  const uint32_t opened = TimeOfTick(0);
  EXPECT_GT(MixLevel(TimeOfTick(start) - opened + 450, TimeOfTick(start) - opened + 650), 1000.0)
      << "its sound plays on";
}

TEST_F(FileMovieScene, TheSoundFollowsTheMusicLevel) {
  // Called once per level, each time on a freshly opened device. The graph of the round before is
  // released first, so only one tone reaches the mix.
  ExpectSoundAtTheMusicLevel([this] {
    movie::ReleaseFileMovie();
    StartDirect("band.mpg", 1, 0);
  });
}

// The second clip is loaded but not started, and has no tone. At 600 ms the first clip would have
// been green for 200 ms, so a picture that is still red means its graph is gone, while the load
// itself leaves the texture and the overlay as they were.
TEST_F(FileMovieScene, LoadingOverAHeldMovieReleasesItFirst) {
  WriteMovie("green.mpg", ColourMovie(MovieFormat::Mpeg1System, {kGreen}, 10, 320, 240));
  ShowBackground();
  const int start = tick_;
  StartDirect("band.mpg", 0, 0);
  TicksTo(start, 100);
  ASSERT_TRUE(Near(Shown(kX + 5, kY + 5), kRed));
  const uint32_t loadedAt = platform::NowMs();
  EXPECT_EQ(movie::LoadMovie(Named({}, "green.mpg")), 1);
  EXPECT_STREQ(movie::CurrentMovieName, "snd\\green.mpg");
  TicksTo(start, 600);
  EXPECT_TRUE(Near(Shown(kX + 5, kY + 5), kRed)) << "the old movie no longer writes the texture";
  const uint32_t opened = TimeOfTick(0);
  EXPECT_LT(MixLevel(loadedAt - opened + 40, loadedAt - opened + 300), 1.0) << "nor plays its sound";
}

TEST_F(FileMovieScene, TheTextureTakesTheMovieAtItsOwnSizeClippedToTheTexture) {
  WriteMovie("large.mpg", BandMovie(MovieFormat::Mpeg1System, {{kRed, kBlue}}, 5, 640, 480));
  WriteMovie("small.mpg", BandMovie(MovieFormat::Mpeg1System, {{kRed, kBlue}}, 5, 160, 120));
  WriteMovie("odd.mpg", BandMovie(MovieFormat::Mpeg1System, {{kRed, kBlue}}, 5, 322, 240));
  // The pitch is three bytes a pixel rounded up to a multiple of 4: 322 * 3 = 966 gives 968, while
  // 640 * 3 = 1920 needs no padding. The last texel is the clip's own edge or the texture's,
  // whichever comes first, so 640 x 480 ends at 511,255.
  const struct {
    const char* file;
    int width, height, pitch;
    int lastColumn, lastRow;  // the last texel the movie covers
  } cases[] = {{"large.mpg", 640, 480, 1920, 511, 255}, {"small.mpg", 160, 120, 480, 159, 119},
               {"odd.mpg", 322, 240, 968, 321, 239}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Without this, texels left by a larger clip could pass for ones that the smaller clip wrote
    // beyond its edge.
    movie::ClearMovieTexture(movie::MovieTextureWidth, movie::MovieTextureHeight);
    StartDirect(c.file, 1, 0);
    ASSERT_NE(movie::FileMovieGraph.renderer, nullptr);
    EXPECT_EQ(movie::FileMovieGraph.renderer->videoWidth, c.width);
    EXPECT_EQ(movie::FileMovieGraph.renderer->videoHeight, c.height);
    EXPECT_EQ(movie::FileMovieGraph.renderer->pitch, c.pitch);
    Ticks(3);
    EXPECT_EQ(Texel(c.lastColumn, c.lastRow)[3], 255);
    EXPECT_EQ(Texel(0, 0)[3], 255);
    // The large clip fills the texture, so there is no texel past its edge to look at.
    if (c.lastColumn + 1 < movie::MovieTextureWidth) {
      EXPECT_EQ(Texel(c.lastColumn + 1, 0)[3], 0);
    }
    if (c.lastRow + 1 < movie::MovieTextureHeight) {
      EXPECT_EQ(Texel(0, c.lastRow + 1)[3], 0);
    }
    // Copied, not scaled: the first rows are the picture's own top band.
    EXPECT_TRUE(Near(TexelColour(c.lastColumn, std::min(c.height / 2, 256) - 8), kRed));
    // In large.mpg the colours meet at row 240, so row 232 is still red and the last row, 255, is
    // blue. Scaling 480 rows into 256 would have moved the seam to row 128 and made row 232 blue.
    EXPECT_TRUE(Near(TexelColour(0, c.lastRow), c.height / 2 < 256 ? kBlue : kRed));
    movie::StopMovie(Args({}));
  }
}

TEST_F(FileMovieScene, StopFileMovieClearsTheKeptSizeWithinTheTextureOnly) {
  // The cleared area is the kept size cut to the texture, so 800 x 600 clears 512 x 256. In
  // frame-buffer mode nothing is cleared, whatever the size.
  const struct {
    int width, height;
    bool frameBuffer;
    int clearedColumns, clearedRows;
  } cases[] = {{800, 600, false, 512, 256}, {512, 256, false, 512, 256}, {160, 120, false, 160, 120},
               {512, 256, true, 0, 0}};
  for (const auto& c : cases) {
    // Two cases are 512 wide; the added 1 tells them apart as 5120 and 5121.
    SCOPED_TRACE(c.width * 10 + c.frameBuffer);
    std::memset(movie::MovieTexture, 0xAB, sizeof movie::MovieTexture);
    // Sets the kept size by hand with no movie loaded, so StopFileMovie must succeed and clear
    // without a graph too.
    movie::MovieControlState.fileMovieWidth = c.width;
    movie::MovieControlState.fileMovieHeight = c.height;
    movie::SetMovieFrameBufferMode(c.frameBuffer);
    EXPECT_TRUE(movie::StopFileMovie());
    for (int y = 0; y < movie::MovieTextureHeight; ++y)
      for (int x = 0; x < movie::MovieTextureWidth; ++x) {
        const bool cleared = x < c.clearedColumns && y < c.clearedRows;
        // ASSERT stops at the first wrong texel instead of reporting up to 131072 of them.
        ASSERT_EQ(Texel(x, y)[0], cleared ? 0 : 0xAB) << x << "," << y;
      }
  }
}

// While the watch runs, RunFileMovie only marks the run as deferred and returns. Once
// StopMemoryMovie has ended the watch, later ticks start the run. Frames then go to the background
// buffer instead of the texture.
TEST_F(FileMovieScene, AFrameBufferRunWaitsForTheMemoryMovieWatchWithoutHoldingTheTick) {
  render::FillScreenPicture(render::FrameBuffers.BackgroundBuffer, 0);
  movie::StartMovieWatch();
  movie::SetMovieFrameBufferMode(true);
  ASSERT_TRUE(movie::LoadFileMovie("snd\\band.mpg", 800, 600, false));
  // LoadFileMovie and RunFileMovie are called without StartMovie here, so the overlay has to be
  // raised by hand.
  render::OverlayFlags = render::MemoryMovieOverlay;
  EXPECT_TRUE(movie::RunFileMovie()) << "returns at once";
  EXPECT_TRUE(movie::FileMovieGraph.runDeferred);
  Ticks(5);
  EXPECT_EQ(movie::FileMovieGraph.decoder->FramesShown(), 0u);
  EXPECT_FALSE(Near(At(render::FrameBuffers.BackgroundBuffer, 400, 100), kRed));

  movie::StopMemoryMovie();
  // Raised again after the stop, because frames that arrive while no overlay is up are dropped.
  render::OverlayFlags = render::MemoryMovieOverlay;
  Ticks(3);
  EXPECT_FALSE(movie::FileMovieGraph.runDeferred);
  EXPECT_GT(movie::FileMovieGraph.decoder->FramesShown(), 0u);
  // Column 400 lies outside an unscaled picture 320 wide. Scaled to 800 x 600 the colours meet at
  // row 300, between the two probes.
  EXPECT_TRUE(Near(At(render::FrameBuffers.BackgroundBuffer, 400, 100), kRed)) << "scaled over the frame";
  EXPECT_TRUE(Near(At(render::FrameBuffers.BackgroundBuffer, 400, 500), kBlue));

  // Copied before the stop, so the comparison would notice any byte that StopFileMovie changes.
  const std::vector<uint8_t> last(render::FrameBuffers.BackgroundBuffer, render::FrameBuffers.BackgroundBuffer + kScreenBytes);
  EXPECT_TRUE(movie::StopFileMovie());
  EXPECT_TRUE(std::equal(last.begin(), last.end(), render::FrameBuffers.BackgroundBuffer))
      << "the last frame stays in the frame buffer";

  // Without a watch the run starts at once.
  ASSERT_TRUE(movie::LoadFileMovie("snd\\band.mpg", 800, 600, false));
  movie::RunFileMovie();
  EXPECT_FALSE(movie::FileMovieGraph.runDeferred);
}

TEST_F(FileMovieScene, StopMovieActsByTheOverlayUp) {
  const uint64_t focus = platform::FocusRequestCount();
  // Turned on first so that the check below can see the stop turn it off, even with no overlay up.
  movie::SetMovieFrameBufferMode(true);
  EXPECT_EQ(movie::StopMovieInstant(Args({})), 1) << "with no overlay the fast-forward run goes on";
  EXPECT_EQ(platform::FocusRequestCount(), focus + 1);
  EXPECT_EQ(movie::MovieControlState.frameBufferMode, 0);

  StartDirect("band.mpg", 0, 0);
  // Lets a frame reach the texture; otherwise the zero alpha after the stop would prove nothing.
  Ticks(3);
  EXPECT_EQ(movie::StopMovieInstant(Args({})), engine::kInstantStop);
  EXPECT_EQ(movie::FileMovieGraph.decoder, nullptr);
  EXPECT_EQ(Texel(5, 5)[3], 0);

  // Over a memory movie only the file graph goes; the memory movie plays on unseen.
  movie::StartMovieWatch();
  movie::SetCurrentMovieNumber(movie::MemoryMovieNumber);
  ASSERT_TRUE(movie::LoadFileMovie("snd\\band.mpg", 800, 600, false));
  render::OverlayFlags = render::MemoryMovieOverlay;
  std::memset(movie::MovieTexture, 0xAB, sizeof movie::MovieTexture);
  EXPECT_EQ(movie::StopMovie(Args({})), 1);
  EXPECT_EQ(render::OverlayFlags, 0);
  EXPECT_EQ(movie::FileMovieGraph.decoder, nullptr);
  EXPECT_EQ(movie::CurrentMovieNumber(), 0);
  // StopMovie leaves the watch running in this case; TearDown ends it through StopMemoryMovie.
  EXPECT_TRUE(movie::IsMovieWatchRunning());
  EXPECT_EQ(Texel(5, 5)[0], 0xAB) << "the texture is left alone";
}

TEST_F(FileMovieScene, MoviesThatCannotPlayShowNothingAreSilentAndTheAwaitedKindStillEnds) {
  WriteMovie("bad.mpg", std::vector<uint8_t>(5000, 0x33));
  for (const char* file : {"bad.mpg", "missing.mpg"}) {
    SCOPED_TRACE(file);
    std::memset(&story::GameVariables, 0, sizeof story::GameVariables);
    // StartScript waits for the overlay, so this also shows that StartMovie raises it when there
    // is no graph to play. The wait is timed by the clock alone and ends at the same tick as for a
    // playable clip of that length.
    const int start = StartScript(std::string("%LoadMovie(\"") + file + "\");%StartMovie(100,50,320,240,3,100);%SetFlag(5);");
    EXPECT_EQ(movie::FileMovieGraph.decoder, nullptr);
    const int flagTick = TicksUntilFlag(5, 10);
    EXPECT_EQ(flagTick, start + 100 / static_cast<int>(kTickMs) + 1);
    EXPECT_TRUE(Shows(Shown(kX + 5, kY + 5), kBackground));
  }
  // Events closes the log before reading it, so it is called once, after both files have been
  // tried.
  EXPECT_EQ(Events().find("\tplay\t"), std::string::npos) << "no sound started";
}

TEST_F(FileMovieScene, AltRockTellsTheHookAndEndMovieLeavesForTheStoryMode) {
  // Any non-zero argument is stored as 1. With 0 in the middle, the flag has to change between one
  // call and the next.
  for (int n : {1, 0, 5}) {
    EXPECT_EQ(movie::AltRock(Args({n})), 1);
    EXPECT_EQ(engine::KeyboardHook.HookMovieFlag, n != 0 ? 1 : 0);
  }
  // The object's kind and the game mode both start away from the values expected afterwards, so
  // EndMovie must have changed them.
  screens::ObjectTable[3].kind = 1;
  engine::GameMode = 40;
  EXPECT_EQ(movie::EndMovie(Args({})), 0);
  EXPECT_EQ(engine::GameMode, 7);
  EXPECT_EQ(screens::ObjectTable[3].kind, 0);
}

}  // namespace

namespace {

// The real decode threads of the file movie and the child-window movie write their pictures while
// frames are presented (run under ThreadSanitizer).
TEST_F(FileMovieScene, MovieThreadsWriteTheirPicturesWhileFramesArePresented) {
  // Set before either movie is opened. The base fixture's TearDown puts the default pacing back.
  platform::SetDefaultMoviePacing(platform::MoviePacing::Threads);
  ShowBackground();
  StartDirect("band.mpg", 0, 0);
  movie::RestartWindowMovie();
  // The first ten frames of band.mpg are red on top, so more than ten shown means that green has
  // been reached.
  EXPECT_TRUE(WaitWhilePresenting([] {
    return movie::FileMovieGraph.decoder->FramesShown() > 10 && movie::WindowMoviePlayer.decoder &&
           movie::WindowMoviePlayer.decoder->FramesShown() > 10;
  }));
  // The wait returns without presenting again, so the newest pictures may not have been on a
  // presented frame yet.
  engine::RenderFrame();
  EXPECT_TRUE(Near(Shown(kX + 300, kY + 5), kGreen)) << "the file movie, right of the window";
  // Column 32 is left of the file movie, which starts at column 100, so this green can only be the
  // window movie's.
  EXPECT_TRUE(Near(Shown(27 + 5, 48 + 5), kGreen)) << "the window movie";
  EXPECT_EQ(movie::StopMovie(Args({})), 1);
  EXPECT_TRUE(movie::ReleaseWindowMoviePlayer());
  EXPECT_EQ(movie::FileMovieGraph.decoder, nullptr);
  EXPECT_EQ(movie::WindowMoviePlayer.decoder, nullptr);
}

}  // namespace
