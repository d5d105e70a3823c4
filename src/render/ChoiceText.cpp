/*
 * Holds one static text-strip-sized mask; each call returns the same buffer.
 */
#include "render/ChoiceText.h"

#include "render/FrameBuffers.h"

namespace render {

uint8_t* ChoiceTextMask() {
  static uint8_t mask[TextStripBytes];
  return mask;
}

}  // namespace render
