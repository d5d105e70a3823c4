#pragma once
// Parts animations: lists of sprite frames played on standing slots A and B (animations 0 and 1),
// filled by the layout sections' Anime_SetFrame commands and advanced by the compositor once per
// composed frame. The third animation is only kept and saved.
#include <cstddef>
#include <cstdint>

#include "savedata/SaveLayout.h"

namespace render {

struct EffectRecord;

struct AnimationFrame {
  int16_t sprite;
  int32_t x, y, sourceX, sourceY, width, height;
};

constexpr int AnimationFrameCount = 128;

struct PartsAnimationRecord {
  int32_t tickCounter;    // composed frames since the last frame change
  int32_t frameCount;
  int32_t ticksPerFrame;
  int32_t reserved;
  AnimationFrame frames[AnimationFrameCount];
};

constexpr int PartsAnimationCount = 3;
constexpr int PlayedAnimationCount = 2;  // the animations with a slot and a load request

// The sprite the next step decodes, and where.
struct FrameLoadRequest {
  uint8_t* picture;
  uint8_t* mask;
  int32_t sprite;
  int32_t list;  // the layout section the frames came from
};

extern PartsAnimationRecord PartsAnimationRecords[PartsAnimationCount];
extern FrameLoadRequest FrameLoadRequests[PlayedAnimationCount];

// The head of each record (tick counter, frame count, ticks per frame, reserved) in record order.
constexpr size_t SavedAnimationStateBytes = 48;

// Runs layout section `section` with n as its group, so that its Anime_SetFrame lines define n's
// frames; request n keeps the section number.
bool LoadPartsAnimation(int n, int section);

// Animation n: resets its tick counter, sets its ticks per frame and stores frame `frame`. A frame
// index outside 0-127 or an animation outside 0-2 is dropped.
bool DefineAnimationFrame(int n, int sprite, int frame, int ticksPerFrame, int x, int y, int srcX, int srcY,
                          int width, int height);

// Frame count of n, held to 0-128.
bool SetAnimationFrameCount(int count, int n);

// One composed-frame step of animation n for its slot record, whose speed field is the frame
// index: the record takes the frame's rectangle, the frame index moves on after ticks per frame
// steps (play once: the record stops at the end and lets the script go on; loop: back to 0), and
// the frame's sprite is decoded into picture and mask for the next composed frame.
void AdvanceAnimation(EffectRecord& slot, int n, uint8_t* picture, uint8_t* mask);

// The requested sprite into the request's picture and mask, at the screen's size.
void LoadAnimationFrameImage(const FrameLoadRequest& request);

// The saved state at the save's position: the 48 bytes written / read back. A read past the end of
// the save changes nothing and gives false; counts read are held to what the animation step accepts.
bool SaveAnimationState(savedata::SaveLayoutWriter& file);
bool LoadAnimationState(savedata::SaveLayoutReader& file);

}  // namespace render
