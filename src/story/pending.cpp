#include "story/Commands.h"
#include "story/Interpreter.h"
#include "story/MessageRecords.h"
#include "story/MessageWindow.h"

namespace story {

bool ViewModeBack() { return true; }
void DrawBacklog() {}
void FreeBacklog() {}
void SetBacklogView(int) {}
bool BacklogClick(int, int) { return true; }
bool BacklogHover(int, int) { return true; }
void ReplayBacklogVoice() {}
bool ViewModeNext() { return true; }
uint8_t BacklogAvailable() { return 0; }
bool OpenBacklog() { return true; }
bool CloseBacklog() { return true; }
bool StartViewMode(int) { return true; }
bool ClearViewMode() { return true; }
bool SetViewIndex(int) { return true; }
void InitBacklog(int) {}

}  // namespace story
