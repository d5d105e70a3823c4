#pragma once
// Screen effects applied to the finished frame, the still frame of a save thumbnail, the object-parts
// layer, and the blends that bake scene parts into the background or into slideshow pictures.
#include <cstdint>

#include "screens/ScreenTables.h"

namespace render {

// Effect bits of EffectRecords 12's kind.
constexpr int32_t VerticalShakeBit = 0x1000000;
constexpr int32_t HorizontalShakeBit = 0x2000000;
constexpr int32_t QuakeBit = 0x4000000;
constexpr int32_t NegativeBit = 0x8000000;

// The direction of the last quake frame, 0-3.
extern int LastQuakeDirection;

// The objects baked into the background; the first ten are drawn onto every slideshow picture.
extern screens::ObjectRecord BakedObjectTable[screens::ObjectCount];
// Copies ObjectTable into BakedObjectTable; safe against a slideshow loader reading it.
void KeepBakedObjects();

bool ApplyScreenEffects();
// Background, message window, name plate and text into the still-frame picture (GdiPresenter).
bool ComposeStillFrame();
bool DrawOverlayLayer();
// Blends the first n layer records from SystemPartsPicture into the screen-sized picture buffer.
bool DrawLayerRecords(uint8_t* buffer, int n);
bool ApplyTransitionLayer();

}  // namespace render
