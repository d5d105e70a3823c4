// Stand-ins for what the renderer has not built yet.
#include "render/MessageText.h"
#include "render/PartsAnimation.h"
#include "render/PictureLoaders.h"

namespace render {

void LoadSprite(int, uint8_t*, uint8_t*, int, int) {}

int RenderMessageText(char*, uint8_t*, bool, int) { return 0; }
void PrepareItemText(const char*, int) {}

bool DefineAnimationFrame(int, int, int, int, int, int, int, int, int, int) { return true; }

}  // namespace render
