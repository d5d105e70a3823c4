#include "screens/ScreenTables.h"

namespace screens {

MenuItemRecord MenuItemTable[MenuItemCount]{};
ObjectRecord ObjectTable[ObjectCount]{};
PopupRecord PopupTable[PopupCount]{};
FrameSlot FrameTable[FrameSlotCount]{};
ButtonEntry ButtonTable[ButtonCount]{};
LayoutRecord LayoutRecordStore[WindowLayoutOwnCount + AnimeCount]{};

}  // namespace screens
