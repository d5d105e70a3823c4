#pragma once
// The menu commands of the layout sections, without the conditional blocks.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "screens/LayoutReader.h"

namespace screens {

using MenuSlots = std::array<int32_t, LayoutSlotsMax>;

struct MenuCommand {
  std::string_view name;
  bool inBlock;  // also part of the block vocabulary
  void (*run)(const MenuSlots& a, int group);
};

// Every menu command, in no particular order.
std::span<const MenuCommand> MenuVocabulary();
// nullptr for a name the menu vocabulary does not know.
const MenuCommand* FindMenuCommand(std::string_view name);

// A load item for save number `save` as MenuItemTable record n, its title rendered into strip n of
// WorkBuffer.
void SetLoadMenu(int32_t x, int32_t y, int32_t save, int32_t n);

}  // namespace screens
