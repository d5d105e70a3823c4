// Arbitrary bytes as a layout archive, or as one section behind a well-formed index, read by the
// layout reader and run as a menu script. Every command must name at most 255 bytes inside the
// image and leave the read position inside it; the menu commands draw into real buffers.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "platform/Keys.h"
#include "engine/Config.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "lib/ScenarioArchive.h"
#include "render/FrameBuffers.h"
#include "screens/LayoutReader.h"
#include "screens/MenuScript.h"
#include "story/ScenarioStore.h"

namespace {

std::vector<uint8_t> background, parts, work, stripColor;

void Check(const screens::LayoutCommand& command, const screens::LayoutCursor& cursor) {
  const auto* begin = reinterpret_cast<const char*>(cursor.image.data());
  if (command.name.size() > screens::LayoutNameMax || cursor.position > cursor.image.size()) std::abort();
  if (!command.name.empty() && (command.name.data() < begin || command.name.data() + command.name.size() > begin + cursor.image.size())) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The menu commands look for save files and sprite archives in the working folder: give them one
  // with empty archives, so that LoadFile finds nothing to draw and raises no box.
  fuzzing::EnterScratchFolder("layout");
  for (const char* archive : {"data01.qvx", "data05.qvx"}) {
    if (!tools::WriteFileBytes(archive, {})) std::abort();
  }
  engine::SystemIni.Width = 800;
  engine::SystemIni.Height = 600;
  background.assign(render::ScreenBufferBytes(800, 600), 0);
  parts.assign(render::ScreenBufferBytes(800, 600), 0);
  work.assign(render::WorkBufferBytes(800, 600), 0);
  stripColor.assign(render::TextStripBytes, 0);
  render::FrameBuffers.BackgroundBuffer = background.data();
  render::FrameBuffers.SystemPartsPicture = parts.data();
  render::FrameBuffers.WorkBuffer = work.data();
  render::FrameBuffers.TextStripColor = stripColor.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0];
  const int section = mode & 1 ? data[1] % 3 : static_cast<int8_t>(data[1]);
  const std::vector<uint8_t> rest(data + 2, data + size);
  std::vector<uint8_t> image = rest;
  if (mode & 1) {
    // The bytes as section 1 of a well-formed archive, behind a short section 0.
    image = tools::BuildLayoutArchive({"%SetMenu(1,2,3,4,5,6,7,8);$", std::string(rest.begin(), rest.end())}, 0);
    platform::ScramblePositions(image, 0);
  }
  story::ScenarioStore.storyArchive = rest;
  story::SelectScenarioArchive(1);

  const int slots = mode & 2 ? 16 : 20;
  screens::ReadLayoutImage(image, section, slots, [](const screens::LayoutCommand& command, screens::LayoutCursor& cursor) {
    Check(command, cursor);
    return true;
  });
  const int group = (mode >> 2) % 6;
  screens::ReadLayoutImage(image, section, 20, [group](const screens::LayoutCommand& command, screens::LayoutCursor& cursor) {
    Check(command, cursor);
    const bool more = screens::RunMenuCommand(command, cursor, group);
    if (cursor.position > cursor.image.size()) std::abort();
    return more;
  });
  return 0;
}
