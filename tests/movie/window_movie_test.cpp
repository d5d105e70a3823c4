// The child-window movie, headless on the virtual clock: the restart sequence draws it over the
// frame at its place, it ends by itself and is released, and it plays at the music level.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Config.h"
#include "lib/FileBytes.h"
#include "movie/MovieClips.h"
#include "movie/MovieControl.h"
#include "movie/MovieScene.h"
#include "movie/WindowMovie.h"
#include "platform/Dialog.h"
#include "render/Scene.h"
#include "sound/SoundSettings.h"

namespace {

using platform::MovieFormat;

// The background that must stay visible around the movie and come back once it has ended.
constexpr int kBackground = 3;
// The window's top left corner at the normal screen width kW; a 640-wide screen puts it at 5, 5
// instead.
constexpr int kWindowX = 27;
constexpr int kWindowY = 48;

// Leaves each test with a clip on disk, its name set as the current movie and a background
// showing, but no window player yet. Tests start the movie themselves.
class WindowMovieScene : public MovieScene {
 protected:
  void SetUp() override {
    MovieScene::SetUp();
    engine::RunFlags.RenderEnable = 1;
    sound::SoundSettings.on[sound::MusicSetting] = 1;
    sound::SoundSettings.level[sound::MusicSetting] = 20;
    std::filesystem::create_directories("snd");
    // 160 x 120, red over blue, 0.6 s with a tone: the window scales it to 320 x 240.
    ASSERT_TRUE(tools::WriteFileBytes(
        "snd/clip.mpg", BandMovie(MovieFormat::Mpeg1System, {{kRed, kBlue}}, 15, 160, 120, 440)));
    // The name has a backslash although the file was written with a slash, so opening it also
    // relies on the path being converted.
    movie::SetCurrentMovieName("snd\\clip.mpg");
    Run("%SetBackGround(" + std::to_string(kBackground) + ",0);");
    Ticks(3);
  }
  void TearDown() override {
    // The player and these settings are globals that outlive the test. Width is restored here as
    // well because a failed ASSERT in the narrow-screen test leaves before its own reset.
    movie::ReleaseWindowMoviePlayer();
    render::OverlayFlags = 0;
    engine::SystemIni.Width = kW;
    MovieScene::TearDown();
  }
};

TEST_F(WindowMovieScene, TheRestartDrawsTheMovieInItsWindowOverTheFrame) {
  const int start = tick_;
  const uint64_t focus = platform::FocusRequestCount();
  movie::RestartWindowMovie();
  EXPECT_EQ(platform::FocusRequestCount(), focus + 1);
  TicksTo(start, 150);
  // The colours meet at row 120 of the scaled picture, so the rows 114 and 126 lie 6 pixels to
  // either side, clear of blending at the seam.
  const struct {
    int x, y;
    Bgr colour;
  } inside[] = {{kWindowX + 3, kWindowY + 3, kRed},
                {kWindowX + 316, kWindowY + 114, kRed},
                {kWindowX + 3, kWindowY + 126, kBlue},
                {kWindowX + 316, kWindowY + 236, kBlue}};
  for (const auto& p : inside) EXPECT_TRUE(Near(Shown(p.x, p.y), p.colour)) << p.x << "," << p.y;
  // The window covers x 27 to 346 and y 48 to 287; these four points lie one pixel outside each
  // edge.
  for (auto [x, y] : {std::pair{kWindowX - 1, 100}, {kWindowX + 320, 100}, {100, kWindowY - 1}, {100, kWindowY + 240}})
    EXPECT_TRUE(Shows(Shown(x, y), kBackground)) << x << "," << y;
  EXPECT_TRUE(Shows(FramePixel(kWindowX + 3, kWindowY + 3), kBackground)) << "over the frame, not in it";
}

TEST_F(WindowMovieScene, OnANarrowScreenTheWindowSitsInTheCorner) {
  engine::SystemIni.Width = 640;
  movie::CreateWindowMoviePlayer();
  ASSERT_TRUE(movie::OpenMovieInWindow("snd\\clip.mpg"));
  EXPECT_EQ(movie::WindowMoviePicture.x, 5);
  EXPECT_EQ(movie::WindowMoviePicture.y, 5);
  engine::SystemIni.Width = kW;
  // Creating a player again replaces the one that already holds a movie, which is why this open
  // succeeds and the one after it is refused.
  movie::CreateWindowMoviePlayer();
  ASSERT_TRUE(movie::OpenMovieInWindow("snd\\clip.mpg"));
  EXPECT_EQ(movie::WindowMoviePicture.x, kWindowX);
  EXPECT_EQ(movie::WindowMoviePicture.y, kWindowY);
  EXPECT_FALSE(movie::OpenMovieInWindow("snd\\clip.mpg")) << "a player holds one movie";
}

TEST_F(WindowMovieScene, AtItsEndThePlayerIsReleasedAndTheOverlayGoesWithoutResumingTheScript) {
  // Both values are tried because the end must neither set the flag nor clear it. The second round
  // also shows that a restart works after the player was released.
  for (uint8_t go : {0, 1}) {
    SCOPED_TRACE(go);
    const int start = tick_;
    engine::RunFlags.ScriptGoFlag = go;
    render::OverlayFlags = 2;
    movie::RestartWindowMovie();
    // 400 falls within the 0.6 s clip and 900 well after it, so the flags are seen before and
    // after the end.
    TicksTo(start, 400);
    EXPECT_EQ(render::OverlayFlags, 2);
    EXPECT_NE(movie::WindowMoviePlayer.decoder, nullptr);
    TicksTo(start, 900);
    EXPECT_EQ(render::OverlayFlags, 0);
    EXPECT_EQ(engine::RunFlags.ScriptGoFlag, go);
    EXPECT_EQ(movie::WindowMoviePlayer.decoder, nullptr);
    EXPECT_TRUE(Shows(Shown(kWindowX + 3, kWindowY + 3), kBackground)) << "the window is gone";
  }
}

TEST_F(WindowMovieScene, WithoutAPlayerTheCallsChangeNothingButTheFocus) {
  const uint64_t focus = platform::FocusRequestCount();
  EXPECT_FALSE(movie::RunWindowMovie());
  EXPECT_EQ(platform::FocusRequestCount(), focus + 1);
  // With no player there is no end to report, and the value passed in comes back unchanged.
  EXPECT_EQ(movie::PollWindowMovieEnd(8), 8);
  EXPECT_FALSE(movie::OpenMovieInWindow("snd\\clip.mpg"));
  EXPECT_TRUE(movie::SetWindowMovieVolume(10));
  EXPECT_TRUE(movie::ReleaseWindowMoviePlayer());
  EXPECT_TRUE(movie::ReleaseWindowMoviePlayer()) << "twice is harmless";

  // A name that is no movie file (a pack's, say): nothing shows and nothing ends.
  movie::SetCurrentMovieName("movie.pak");
  // The end of a movie clears this flag, so its staying 1 shows that a failed open is not taken
  // for an end.
  render::OverlayFlags = 1;
  movie::RestartWindowMovie();
  Ticks(30);
  EXPECT_EQ(render::OverlayFlags, 1);
  EXPECT_FALSE(movie::WindowMoviePicture.shown);
}

TEST_F(WindowMovieScene, TheMoviePlaysAtTheMusicLevel) {
  // The start is passed in as a function so that the shared check can run it itself; the level it
  // should find is the 20 from SetUp.
  ExpectSoundAtTheMusicLevel([] { movie::RestartWindowMovie(); });
}

}  // namespace
