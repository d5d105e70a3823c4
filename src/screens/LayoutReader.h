#pragma once
// "data06.qvx": every screen's layout as numbered sections of commands "%Name(i,i,...);", ended by
// the first '$' met outside a command. The whole file is read and unscrambled for each section and
// freed when the section ends.
//
// Arguments are integer slots: a digit appends to the current slot, ',' moves to the next one, ';'
// ends the command, and every other byte (a minus sign, a '$') is skipped, so numbers are never
// negative. Digits past INT32_MAX keep INT32_MAX; numbers past the reader's last slot are dropped.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace screens {

constexpr int LayoutSlotsMax = 20;
constexpr size_t LayoutNameMax = 255;  // longer names are cut here and so match no command

struct LayoutCommand {
  std::string_view name;                        // into the section's image
  std::array<int32_t, LayoutSlotsMax> a{};      // slots past the reader's count stay 0
};

// The section being read: a vocabulary that reads further commands itself (the menu scripts'
// blocks) moves position on.
struct LayoutCursor {
  std::span<const uint8_t> image;
  size_t position = 0;
};

// Runs one command; false ends the section at once.
using LayoutVocabulary = std::function<bool(const LayoutCommand&, LayoutCursor&)>;

enum class MissingLayoutFile {
  QuitWithMessage,      // "エラーコード[0x50388778]" and QuitFlag
  Silent,               // the system menu: false, nothing shown
  VariantPanelMessage,  // the picture-variant panel: its own code, the program goes on
};

// At the top level a name runs to '('; in a menu block's line ';' also ends it, so the markers may
// be written "%else;" and "%endif;".
enum class LayoutLine { TopLevel, Block };

// Reads one command from the start of text: its name and slotCount slots (16 or 20). Returns the
// bytes used, through the command's ';', or -1 when a '$' met before a '%' ends the section, or the
// text ends first (a command cut off there is not run).
ptrdiff_t ParseCommandArgs(std::span<const uint8_t> text, int slotCount, LayoutLine line, LayoutCommand& command);

// The unscrambled "data06.qvx"; a missing file gets the reaction asked for.
std::optional<std::vector<uint8_t>> LoadLayoutImage(MissingLayoutFile reaction);

// Where section n's text starts in the image: false when n does not name an entry before the
// index's terminator, or its offset lies past the image.
bool FindLayoutSection(std::span<const uint8_t> image, int section, size_t& start);

// Hands each command of the section to the vocabulary until the section ends. False when the
// section is not in the image.
bool ReadLayoutImage(std::span<const uint8_t> image, int section, int slotCount, const LayoutVocabulary& vocabulary);

// Reads "data06.qvx" and runs its section through the vocabulary. False when the file is missing
// (after the reaction) or the section is not in it; nothing of the section has then run.
bool ReadLayoutSection(int section, int slotCount, MissingLayoutFile reaction, const LayoutVocabulary& vocabulary);

}  // namespace screens
