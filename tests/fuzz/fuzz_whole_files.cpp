// Every reader of a whole game file, over a file whose head is the input and whose size the input
// chooses: its own length, a little longer, or (sparse) anything past the cap up to a terabyte.
// Each must read what its format holds or refuse the file, and never ask for memory by its size.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Config.h"
#include "engine/RunFlags.h"
#include "lib/ScenarioArchive.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "FuzzFolder.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "screens/LayoutReader.h"
#include "story/NameList.h"
#include "story/ScenarioStore.h"

namespace {


struct Reader {
  const char* file;
  void (*read)();
  bool scenario = false;  // one of the two archives the scenario reader reads together
};

const Reader kReaders[] = {
    {"System.ini", [] { engine::LoadSystemIni(); }},
    // The flag file is read the same way to its own fixed size; its parser, a pass over every flag,
    // has its own target (fuzz_system_ini).
    {"data/System.qvx", [] { engine::LoadSystemFiles(); }},
    {"data02.qvx", [] { story::LoadScenarioArchives(); }, true},
    {"data03.qvx", [] { story::LoadScenarioArchives(); }, true},
    {"data01.lst", [] { story::FindInList("name", "data01.lst", 0); }},
    {"data06.qvx", [] { screens::LoadLayoutImage(screens::MissingLayoutFile::Silent); }},
    {"yomite-keys.ini", [] { platform::LoadKeyOverrides(); }},
};

// The file with head as its first bytes and size bytes in all; the rest reads as zeros.
void PutFile(const char* name, const std::vector<uint8_t>& head, uint64_t size) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  if (!head.empty() && ::write(fd, head.data(), head.size()) != static_cast<ssize_t>(head.size())) std::abort();
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) std::abort();
  ::close(fd);
}

// The scenario reader reads both archives: the one not under test is a small good one.
void PutGoodArchive(const char* name) {
  const std::vector<uint8_t> good = tools::BuildScenarioArchive({"%A();"}, platform::Keys().ScenarioKey);
  PutFile(name, good, good.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder("files");
  std::filesystem::create_directory("data");
  platform::SetBackend(platform::Backend::Headless);
  PutGoodArchive("data02.qvx");
  PutGoodArchive("data03.qvx");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Reader& reader = kReaders[input.ConsumeIntegralInRange<size_t>(0, std::size(kReaders) - 1)];
  const uint8_t sizing = input.ConsumeIntegral<uint8_t>();
  const uint64_t amount = input.ConsumeIntegral<uint64_t>();
  const std::vector<uint8_t> head = input.ConsumeRemainingBytes<uint8_t>();
  uint64_t fileSize = head.size();
  if (sizing % 3 == 1) fileSize += amount % 4096;
  if (sizing % 3 == 2) fileSize = platform::kWholeFileCap + 1 + amount % (uint64_t{1} << 40);

  PutFile(reader.file, head, fileSize);
  reader.read();
  ::unlink(reader.file);
  if (reader.scenario) PutGoodArchive(reader.file);
  story::FreeScenarioArchives();
  engine::RunFlags.QuitFlag = 0;
  platform::TakeRaisedMessageBoxes();
  platform::FlushMessageBoxes();
  return 0;
}
