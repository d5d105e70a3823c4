// Damaged saves: a well-formed save of either layout with the input's bytes written over it (and
// sometimes cut or lengthened) goes through the check, and what passes is restored into a running
// game. Nothing may read or write outside a buffer, hang or crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "engine/Shell.h"
#include "lib/FileBytes.h"
#include "lib/LayoutArchive.h"
#include "lib/PictureArchive.h"
#include "lib/SaveFile.h"
#include "lib/ScenarioArchive.h"
#include "lib/SoundArchive.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "savedata/SaveFile.h"
#include "sound/SoundEngine.h"
#include "story/ScenarioStore.h"

namespace {

std::vector<uint8_t> slotBase, quickBase;

void Write(const char* name, const std::vector<uint8_t>& bytes) {
  if (!tools::WriteFileBytes(name, bytes)) std::abort();
}

std::vector<uint8_t> Tones(int n, bool headersInFirstBlock) {
  std::vector<tools::OggSoundEntry> entries;
  for (int i = 0; i < n; ++i) entries.push_back(*tools::ToneEntry({1, 441, 300.0 + 10 * i, 4000}));
  std::string error;
  return *tools::BuildOggSoundArchive(entries, headersInFirstBlock, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder("save");
  // Every archive a restore reads, small: pictures of 16 x 16, a few sounds and sections.
  std::vector<tools::Picture> pictures(4, tools::SolidPicture(16, 16, {10, 20, 30}));
  Write("Data00.qvx", *tools::BuildScreenArchive(pictures));
  Write("data01.qvx", *tools::BuildSpriteArchive(pictures));
  Write("data08.qvx", *tools::BuildSpriteArchive(pictures));
  Write("data04.qvx", Tones(12, true));
  Write("data05.qvx", Tones(3, false));
  const platform::ScrambleKeys keys;
  Write("data06.qvx", tools::BuildLayoutArchive({"%SetWindowParts(0,0,0,0,0,0,0,0,1);$", "$", "$"}, keys.LayoutKey));
  platform::SetBackend(platform::Backend::Headless);
  platform::UseVirtualClock(1'000'000);
  engine::SystemIni.Width = 800;
  engine::SystemIni.Height = 600;
  engine::ApplyDefaultSettings();
  if (!render::InitFrameBuffers() || !sound::InitSound()) std::abort();
  // Before the sound engine's records are destroyed at exit.
  std::atexit([] { sound::ShutdownSound(); });
  std::vector<uint8_t> story = tools::BuildScenarioArchive({"%SetFlag(1);%SetFlag(2);%SetFlag(3);", "%EndSkip();"},
                                                           keys.ScenarioKey);
  platform::ScramblePositions(story, keys.ScenarioKey);
  story::ScenarioStore.storyArchive = std::move(story);
  tools::SaveFileContents contents;
  contents.commandCounter = 2;
  slotBase = tools::SaveFileBytes(contents);
  contents.slotLayout = false;
  quickBase = tools::SaveFileBytes(contents);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool slot = data[0] & 1;
  std::vector<uint8_t> bytes = slot ? slotBase : quickBase;
  // Bit 1 cuts or lengthens the file by the second byte; the rest are patches of three bytes: a
  // 16-bit position (spread over the file) and the byte put there.
  if (data[0] & 2) bytes.resize(bytes.size() + (data[1] & 1 ? data[1] : -int{data[1]}));
  for (size_t i = 2; i + 3 <= size; i += 3) {
    const size_t at = (size_t{data[i]} | size_t{data[i + 1]} << 8) * bytes.size() / 65'536;
    if (at < bytes.size()) bytes[at] = data[i + 2];
  }
  const auto kind = slot ? savedata::SaveLayoutKind::Slot : savedata::SaveLayoutKind::Quick;
  const auto image = savedata::DecodeSave(bytes, kind);
  if (image && savedata::CheckSave(*image).empty()) {
    savedata::RestoreSave(*image);
    sound::StopBgm();
    engine::ResetGameState();
  }
  engine::RunFlags.QuitFlag = 0;
  platform::FlushMessageBoxes();
  return 0;
}
