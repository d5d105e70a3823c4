/*
 * Writes the game to a save file and brings it back in two phases. A prepare call reads and checks
 * the file into HeldLoad, and a later load call takes that image out and restores the game from
 * it. When the held path or kind is not the one asked for, the load reads and checks the file
 * itself. Saving and loading run under EngineLock.
 */
#include "savedata/SaveSlot.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/EngineLock.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "savedata/QuickSave.h"
#include "savedata/SaveFile.h"
#include "savedata/SaveStamp.h"

namespace savedata {

namespace {

// "セーブデータを読み込めません。", "ロード".
constexpr char kUnreadableText[] =
    "\x83\x5A\x81\x5B\x83\x75\x83\x66\x81\x5B\x83\x5E\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9"
    "\x82\xF1\x81\x42";
constexpr char kUnreadableCaption[] = "\x83\x8D\x81\x5B\x83\x68";

bool SlotInRange(int slot) { return slot >= 0 && slot <= LastSaveSlot; }

struct CheckedLoad {
  std::string path;
  SaveLayoutKind kind;
  SaveImage image;
};

// The save the last asked-for load checked, until a load restores it.
std::optional<CheckedLoad> HeldLoad;

bool Write(std::string_view path, const SaveImage& image, SaveLayoutKind kind) {
  const std::vector<uint8_t> bytes = EncodeSave(image, kind);
  return platform::WriteFileReplacing(path, bytes);
}

// The file read whole and checked; nullopt, with the reason on standard error, when refused.
std::optional<SaveImage> ReadChecked(const std::string& path, SaveLayoutKind kind) {
  // A file longer than the layout is refused unread, as one of any other wrong size.
  const auto bytes = platform::ReadWholeFile(path, LayoutBytes(kind));
  if (!bytes) return std::nullopt;
  std::optional<SaveImage> image = DecodeSave(*bytes, kind);
  // CheckSave answers with the reason for a refusal, so an empty string means the image is
  // accepted.
  const std::string why = image ? CheckSave(*image) : "not the save layout's size";
  if (!why.empty()) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
    return std::nullopt;
  }
  return image;
}

bool Refuse() {
  // An earlier held save goes too, so a refused request can't leave an older one waiting for the
  // load.
  HeldLoad.reset();
  platform::QueueMessageBox(kUnreadableText, kUnreadableCaption);
  return false;
}

bool Prepare(const std::string& path, SaveLayoutKind kind) {
  std::optional<SaveImage> image = ReadChecked(path, kind);
  if (!image) return Refuse();
  HeldLoad = CheckedLoad{path, kind, std::move(*image)};
  return true;
}

bool Load(const std::string& path, SaveLayoutKind kind) {
  engine::EngineLockGuard guard(engine::EngineLock);
  std::optional<SaveImage> image;
  if (HeldLoad && HeldLoad->path == path && HeldLoad->kind == kind) image = std::move(HeldLoad->image);
  else image = ReadChecked(path, kind);
  // Moving the image out leaves HeldLoad engaged, so it is emptied here, on a mismatch or a failed
  // read as well; a held image serves one load at most.
  HeldLoad.reset();
  if (!image) return false;
  RestoreSave(*image);
  return true;
}

}  // namespace

std::string SlotSavePath(int slot) {
  char path[32];
  // Two digits at least, so slot 5 gives save05. The longest int has 11 characters and still fits
  // the 32 bytes.
  std::snprintf(path, sizeof path, "data\\save%.2d.qvx", slot);
  return path;
}

bool HoldsCheckedLoad(std::string_view path) { return HeldLoad && HeldLoad->path == path; }

void ForgetCheckedLoad() { HeldLoad.reset(); }

bool SaveSlot(int slot) {
  if (!SlotInRange(slot)) return false;
  engine::EngineLockGuard guard(engine::EngineLock);
  SaveImage image = CaptureSave();
  // Stamps the captured image before it is encoded. WriteSaveStamp takes EngineLock again while
  // this guard holds it, so the lock has to allow re-entry by its own thread.
  WriteSaveStamp(image);
  return Write(SlotSavePath(slot), image, SaveLayoutKind::Slot);
}

bool SaveQuick(std::string_view path) {
  engine::EngineLockGuard guard(engine::EngineLock);
  return Write(path, CaptureSave(), SaveLayoutKind::Quick);
}

bool PrepareSlotLoad(int slot) {
  if (!SlotInRange(slot)) return Refuse();
  return Prepare(SlotSavePath(slot), SaveLayoutKind::Slot);
}

bool PrepareQuickLoad() { return Prepare(QuickSavePath, SaveLayoutKind::Quick); }

bool LoadSlot(int slot) { return SlotInRange(slot) && Load(SlotSavePath(slot), SaveLayoutKind::Slot); }

bool LoadQuick(std::string_view path) { return Load(std::string(path), SaveLayoutKind::Quick); }

bool ReadSlotDate(int slot) {
  // ReadSaveSlotTime reads from wherever the file stands, so the seek has to come first.
  platform::InputFile file(SlotSavePath(slot));
  return file.IsOpen() && file.Seek(SlotTimeAt) && ReadSaveSlotTime(file, slot);
}

}  // namespace savedata
