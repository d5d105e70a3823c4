/*
 * Turns one numbered section of the layout file into commands and hands them to a callback. The
 * file is loaded and unscrambled whole, its index gives the section's start, and the parser is
 * then called again and again from a cursor that the callback may also move. Command names point
 * into the loaded image, so a callback must copy a name it wants to keep.
 */
#include "screens/LayoutReader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/MissingFile.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "story/Navigation.h"

namespace screens {

namespace {

constexpr std::string_view kMissingCode = "0x50388778";
constexpr std::string_view kVariantPanelCode = "0x05746852";

constexpr std::string_view kLayoutFile = "data06.qvx";

void AppendDigit(int32_t& slot, uint8_t digit) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Tests before multiplying, so the sum can't overflow. With 214748364 in the slot, a 7 gives
  // exactly 2147483647, while an 8 exceeds the limit of 214748363 and pins the slot at the
  // maximum.
  slot = slot > (kMax - digit) / 10 ? kMax : slot * 10 + digit;
}

}  // namespace

ptrdiff_t ParseCommandArgs(std::span<const uint8_t> text, int slotCount, LayoutLine line, LayoutCommand& command) {
  // The caller reuses one command object, and digits append to what a slot holds, so old values
  // must go first.
  command = LayoutCommand{};
  const size_t size = text.size();
  size_t at = 0;
  while (at < size && text[at] != '%') {
    if (text[at] == '$') return -1;
    ++at;
  }
  if (at == size) return -1;
  const size_t nameStart = ++at;
  while (at < size && text[at] != '(' && !(line == LayoutLine::Block && text[at] == ';')) ++at;
  if (at == size) return -1;
  const size_t nameLength = std::min(at - nameStart, LayoutNameMax);
  command.name = {reinterpret_cast<const char*>(text.data() + nameStart), nameLength};
  if (text[at] == ';') return static_cast<ptrdiff_t>(at + 1);

  const int slots = std::clamp(slotCount, 0, LayoutSlotsMax);
  int slot = 0;
  // "%SetSkip(3,-12);" yields 3 and 12 and returns 16, its full length.
  for (++at; at < size; ++at) {
    const uint8_t b = text[at];
    if (b == ';') return static_cast<ptrdiff_t>(at + 1);
    if (b == ',') {
      ++slot;
    } else if (b >= '0' && b <= '9' && slot < slots) {
      AppendDigit(command.a[static_cast<size_t>(slot)], static_cast<uint8_t>(b - '0'));
    }
  }
  return -1;
}

std::optional<std::vector<uint8_t>> LoadLayoutImage(MissingLayoutFile reaction) {
  std::optional<std::vector<uint8_t>> image = platform::ReadWholeFile(kLayoutFile, platform::kWholeFileCap);
  if (!image) {
    if (reaction == MissingLayoutFile::QuitWithMessage) {
      engine::ReportMissingFile(engine::ErrorCodeText(kMissingCode));
    } else if (reaction == MissingLayoutFile::VariantPanelMessage) {
      engine::ReportMissingFile(engine::ErrorCodeText(kVariantPanelCode), false);
    }
    return std::nullopt;
  }
  // Must come before any index lookup, as the index is scrambled too.
  platform::ScramblePositions(*image, platform::Keys().LayoutKey);
  return image;
}

bool FindLayoutSection(std::span<const uint8_t> image, int section, size_t& start) {
  if (section < 0) return false;
  uint32_t offset = 0;
  uint64_t entry = 0;
  // Runs on to the terminator even after the wanted entry is found, because the text's origin
  // depends on the number of entries.
  for (uint32_t value = 0;; ++entry) {
    if (!story::ReadIndexEntry(image, entry, value)) return false;
    if (value == story::IndexTerminator) break;
    if (entry == static_cast<uint64_t>(section)) offset = value;
  }
  if (static_cast<uint64_t>(section) >= entry) return false;
  // Entries take 16 bytes, terminator included: with 3 entries the text begins at 64, and an
  // offset of 10 leads to 74.
  const uint64_t origin = 16 * (entry + 1);
  if (origin + offset > image.size()) return false;
  start = static_cast<size_t>(origin + offset);
  return true;
}

bool ReadLayoutImage(std::span<const uint8_t> image, int section, int slotCount, const LayoutVocabulary& vocabulary) {
  LayoutCursor cursor{image, 0};
  if (!FindLayoutSection(image, section, cursor.position)) return false;
  LayoutCommand command;
  while (true) {
    const ptrdiff_t used = ParseCommandArgs(image.subspan(cursor.position), slotCount, LayoutLine::TopLevel, command);
    if (used < 0) return true;
    cursor.position += static_cast<size_t>(used);
    if (!vocabulary(command, cursor)) return true;
    // A callback may push the position past the end, where subspan would be undefined.
    cursor.position = std::min(cursor.position, image.size());
  }
}

bool ReadLayoutSection(int section, int slotCount, MissingLayoutFile reaction, const LayoutVocabulary& vocabulary) {
  const std::optional<std::vector<uint8_t>> image = LoadLayoutImage(reaction);
  return image && ReadLayoutImage(*image, section, slotCount, vocabulary);
}

}  // namespace screens
