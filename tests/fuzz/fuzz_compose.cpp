// Scene records come from scripts, layouts and saves: any records must compose, step and bake
// without reading or writing outside a picture; so must any parts-animation and frame-animation
// tables, over small sprite and raw-frame archives.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzFolder.h"
#include "engine/Config.h"
#include "engine/GameMode.h"
#include "lib/FileBytes.h"
#include "lib/Picture.h"
#include "lib/PictureArchive.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "render/Compositor.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/MessageText.h"
#include "render/PartsAnimation.h"
#include "render/Scene.h"
#include "render/ScenePictures.h"
#include "render/ScreenEffects.h"
#include "render/TimedAnimations.h"
#include "screens/ScreenTables.h"
#include "story/MessageRecords.h"

namespace {

// A small screen: the compositor clips every draw to the screen's own size, so a small frame finds
// the same edges as the real one at a fraction of the cost of a pass.
constexpr int kFrameWidth = 80;
constexpr int kFrameHeight = 60;

// The reader's own branches say nothing about the engine: they are not traced.
#define UNTRACED __attribute__((no_sanitize("coverage")))

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  UNTRACED int32_t Next() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
    return static_cast<int32_t>(v);
  }
  // Short inputs repeat, so that every record gets values.
  UNTRACED uint8_t Byte() {
    if (size == 0) return 0;
    if (at == size) at = 0;
    return data[at++];
  }
  // Mostly small values, sometimes anything: rectangles near the frame find the edges.
  UNTRACED int32_t Field() {
    const int32_t v = Next();
    return (v & 3) == 0 ? v : (v >> 2) % (2 * kFrameWidth);
  }
};

bool Setup() {
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  engine::SystemIni.Width = kFrameWidth;
  engine::SystemIni.Height = kFrameHeight;
  render::AllocateSizedPicture(render::IconSheet, 400, 200);
  // The slots' animations decode sprites and the frame animations read raw frames: small archives,
  // so that no run queues a missing-file box.
  fuzzing::EnterScratchFolder("compose");
  std::vector<tools::Picture> sprites;
  for (int n = 0; n < 3; ++n) sprites.push_back(tools::CheckerPicture(16, 4, 2, {}, {200, 100, 50}));
  if (!tools::WriteFileBytes("data01.qvx", *tools::BuildSpriteArchive(sprites))) return false;
  if (!tools::WriteFileBytes("data05.qvx", std::vector<uint8_t>(5000, 0x80))) return false;
  return render::InitFrameBuffers();
}

void FillRecord(Reader& in, render::EffectRecord& r) {
  int32_t* fields = &r.x;
  for (int i = 0; i < 10; ++i) fields[i] = in.Field();
  r.kind = in.Next();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  if (!ready) return 0;
  Reader in{data, size};
  for (render::EffectRecord& r : render::EffectRecords) FillRecord(in, r);
  for (render::EffectRecord& r : render::ExtraEffectRecords) FillRecord(in, r);
  for (screens::LayoutRecord& r : screens::LayoutRecordStore) {
    int32_t* fields = &r.x;
    for (int i = 0; i < 12; ++i) fields[i] = in.Field();
  }
  for (screens::ObjectRecord& o : screens::ObjectTable) {
    int32_t* fields = &o.x;
    for (int i = 0; i < 12; ++i) fields[i] = in.Field();
  }
  for (render::PartsAnimationRecord& a : render::PartsAnimationRecords) {
    a.tickCounter = in.Next();
    a.frameCount = in.Next();
    a.ticksPerFrame = in.Field();
    for (render::AnimationFrame& f : a.frames) f = {static_cast<int16_t>(in.Next() % 4), in.Field(), in.Field(), in.Field(), in.Field(), in.Field(), in.Field()};
  }
  for (screens::FrameSlot& slot : screens::FrameTable) {
    int32_t* fields = &slot.currentFrame;
    for (size_t i = 0; i < sizeof slot / sizeof(int32_t); ++i) fields[i] = in.Field();
  }
  for (char& c : render::MessageLineBuffer) c = static_cast<char>(in.Byte());
  story::BacklogViewIndex = in.Field();
  engine::GameMode = in.Next() & 63;
  render::IconOffsetX = in.Field();
  render::IconOffsetY = in.Field();
  render::NameTemplateFlag = static_cast<uint8_t>(in.Next() & 1);
  render::SlideshowEnabled = static_cast<uint8_t>(in.Next() & 1);
  render::AllocateSizedPicture(render::ObjectPartsPicture, in.Next() % (2 * kFrameWidth), in.Next() % kFrameHeight);
  render::AllocateSizedPicture(render::FreePartsPicture, in.Next() % (2 * kFrameWidth), in.Next() % kFrameHeight);
  // No archives here: the slideshow switches and the chart's return would only queue missing-file
  // boxes, run after run.
  render::EffectRecords[render::SlideshowRecord].kind &= ~(0x2 | 0x4 | 0x20 | 0x100 | 0x200);
  if (engine::GameMode == 58) engine::GameMode = 0;
  for (int frame = 0; frame < 3; ++frame) {
    render::UpdateTimedAnimations();
    render::UpdateFrameAnimations();
    render::ComposeAdvScreen();
    render::StepChoiceCountdown();
  }
  render::ComposeStillFrame();
  render::ApplyTransitionLayer();
  render::BakeObjectsIntoBackground(in.Next());
  render::KeepBakedObjects();
  render::DrawLayerRecords(render::FrameBuffers.ScreenPartsSheet, in.Next());
  // A picture loader that finds no archive raises its box: boxes kept from run to run would grow
  // the heap, and the fuzzer would scan it for leaks after every run.
  platform::TakeRaisedMessageBoxes();
  platform::FlushMessageBoxes();
  return 0;
}
