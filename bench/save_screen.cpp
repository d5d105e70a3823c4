// The save screen's hover over a used slot: the first hover builds the slot's date label and reads
// its thumbnail from the file; while the pointer rests there, later ticks keep what was built. In
// one run, interleaved: a first hover (the pointer just arrived) and a resting one. The resting
// tick should cost at most 1/20 of the first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "StoryScene.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "lib/SaveFile.h"
#include "platform/Keys.h"
#include "render/Scene.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"

namespace {

namespace fs = std::filesystem;
using bench_scene::kH;
using bench_scene::kW;

constexpr int kSlotX = 60, kSlotY = 60;

// A game folder that becomes the working folder: the page (one used slot), its background and
// parts, and the slot's file with a photo-like thumbnail.
fs::path WriteGame() {
  std::string pattern = (fs::temp_directory_path() / "yomite-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  const fs::path dir = pattern;
  fs::current_path(dir);
  const platform::ScrambleKeys keys;
  bool ok = tools::WriteFileBytes("data06.qvx", tools::BuildLayoutArchive(
                                                    {"%SetSaveSysState(0,0,0,0,800,600,0,0,0);%SetLoadMenu(" +
                                                     std::to_string(kSlotX) + "," + std::to_string(kSlotY) + ",0,0);$"},
                                                    keys.LayoutKey));
  ok = ok && tools::WriteFileBytes("Data00.qvx", *tools::BuildScreenArchive({tools::PhotoLikePicture(kW, kH, 3)}));
  tools::Picture parts = tools::PhotoLikePicture(kW, kH, 5);
  parts.alpha.assign(static_cast<size_t>(kW) * kH, 255);
  ok = ok && tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive({parts}));
  tools::SaveFileContents save;
  save.title = "\x82\xa0\x82\xa2\x82\xa4";
  save.stamp = {2001, 12, 1, 24, 23, 59, 58, 0};
  const tools::Picture photo = tools::PhotoLikePicture(256, 192, 9);
  save.thumbnail = photo.pixels;
  fs::create_directory("data");
  ok = ok && tools::WriteFileBytes("data/save00.qvx", tools::SaveFileBytes(save));
  if (!ok) std::abort();
  return dir;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SaveScreenHover(benchmark::State& state) {
  const fs::path previous = fs::current_path();
  const fs::path dir = WriteGame();
  bench_scene::SetUpScene();
  render::InitMessageFont();
  screens::SetSlotFillColor(250, 250, 250);
  screens::InitSaveScreen(0, 0);
  if (!screens::OpenSaveSystem(0, 0)) std::abort();
  std::vector<double> first, resting;
  for (auto _ : state) {
    screens::SaveScreenHover(790, 590);  // the pointer elsewhere: the next hover is a first one
    auto t0 = std::chrono::steady_clock::now();
    screens::SaveScreenHover(kSlotX + 10, kSlotY + 10);
    benchmark::ClobberMemory();
    first.push_back(Seconds(t0));

    t0 = std::chrono::steady_clock::now();
    screens::SaveScreenHover(kSlotX + 10, kSlotY + 10);
    benchmark::ClobberMemory();
    resting.push_back(Seconds(t0));
  }
  const double f = bench_scene::Median(first), r = bench_scene::Median(resting);
  state.counters["first_hover_us"] = f * 1e6;
  state.counters["resting_hover_us"] = r * 1e6;
  state.counters["resting_per_first"] = r / f;
  state.counters["within_1_20"] = r * 20 <= f ? 1 : 0;
  screens::FreeSaveScreen();
  render::ReleaseMessageFont();
  bench_scene::TearDownScene();
  fs::current_path(previous);
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveScreenHover)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
