#pragma once
// Menu scripts: layout sections whose commands fill the story screen's tables (menu items, objects,
// animations, pop-ups, frame animations, title animations, the right-click target), may draw into
// the background at once, and may hold conditional blocks:
//
//   %IfCounter(index,value,op);  %IfLCounter(...);  %IfFlag(index,want);  %IfOmake(page,index,want);
//   ... %else; ... %endif;
//
// A block runs to its matching endif; a false block is skipped whole, nested blocks included, and
// a '$' met inside a block ends the section. IfLCounter opens a block only at the top level: inside
// a block it is no command and the skip does not count it.
#include <cstdint>
#include <span>
#include <string_view>

#include "screens/LayoutReader.h"

namespace screens {

// Runs section `section` of "data06.qvx" in one call; group (0-4) picks the FrameTable slot of
// SetFrame and SetFile and the parts animation of Anime_SetFrame. A missing file shows its message
// and sets QuitFlag. False when the file or the section is missing.
bool RunMenuScript(int section, int group);

// Runs one line of a block with the block vocabulary (If lines excepted: the block reader opens
// those). False when the line is an else or endif marker.
bool ExecMenuScriptCommand(const LayoutCommand& command, int group);

// The menu vocabulary at the top level of a section, blocks included; false when the section ended
// inside a block.
bool RunMenuCommand(const LayoutCommand& command, LayoutCursor& cursor, int group);

// The names that open a conditional block.
std::span<const std::string_view> MenuBlockOpeners();

}  // namespace screens
