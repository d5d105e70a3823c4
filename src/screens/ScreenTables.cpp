/*
 * Defines the story screen's tables, zeroed at the start; the layout store has 16 + 32 = 48
 * records, enough for both views onto it.
 */
#include "screens/ScreenTables.h"

namespace screens {

MenuItemRecord MenuItemTable[MenuItemCount]{};
ObjectRecord ObjectTable[ObjectCount]{};
PopupRecord PopupTable[PopupCount]{};
FrameSlot FrameTable[FrameSlotCount]{};
ButtonEntry ButtonTable[ButtonCount]{};
AnimeStartRecord AnimeStartTable[AnimeStartCount]{};
TitleAnimeRecord TitleAnimeTable[TitleAnimeCount]{};
LayoutRecord LayoutRecordStore[WindowLayoutOwnCount + AnimeCount]{};

}  // namespace screens
