#pragma once
// The scene of the story screen: fixed element records that script commands fill, the compositor
// draws and the effect stepper advances. Several records are written to saves (the save code
// stores them field by field, 40 bytes each, in field order).
#include <cstdint>

namespace render {

// One element of the scene. The usual meaning is given per field; many kinds reuse fields.
struct EffectRecord {
  int32_t x;        // destination x, pixels from the left
  int32_t y;        // destination y, screen rows from the top
  int32_t sourceX;  // x in the source picture
  int32_t sourceY;  // y in the source picture
  int32_t width;
  int32_t height;
  int32_t alpha;    // 0 transparent to 255 opaque, or the progress of the kind
  int32_t subKind;  // picture number, slot, count or sub-kind
  int32_t kind;     // bit flags of what runs; 1 = shown and steady, 0 = off
  int32_t speed;    // alpha units per 10 seconds
};
static_assert(sizeof(EffectRecord) == 40);

constexpr int EffectRecordCount = 64;
constexpr int ExtraEffectRecordCount = 32;

extern EffectRecord EffectRecords[EffectRecordCount];
extern EffectRecord ExtraEffectRecords[ExtraEffectRecordCount];

// Fixed slots of EffectRecords.
constexpr int BackgroundRecord = 1;        // sub-kind = background picture, kind = BackgroundFlags
constexpr int TransitionRecord = 2;        // cross-fade, stripe and band wipes, slide
constexpr int SlotARecord = 3;             // standing pictures (characters)
constexpr int SlotBRecord = 4;             // also the slide-and-shake control record
constexpr int MessageWindowRecord = 5;
constexpr int MessageTextRecord = 6;       // the typewriter
constexpr int HighlightBox = 7;            // hover highlight, also the click-wait mark
constexpr int NamePlateRecord = 8;
constexpr int MenuAnimationRecord = 9;
constexpr int ScreenTransitionRecord = 10; // transition of the system screens and of loads
constexpr int ScreenEffectRecord = 12;     // screen effect and timed waits
constexpr int PictureListRecord = 13;      // the clickable picture-list area
constexpr int MovieOverlay = 14;           // the movie overlay: place, length; its kind is OverlayFlags
constexpr int ThirdCharacterRecord = 15;
constexpr int WindowStyleRecord = 16;
constexpr int LitButtonMark = 17;          // the message window's lit-button overlay
constexpr int ChartPartRecord = 18;
constexpr int WindowOptionRecord = 21;
constexpr int ChoiceWindowRecord = 22;
constexpr int OverlayPictureRecord = 23;   // overlay (object-parts) picture
constexpr int OverlayControlRecord = 24;   // its show, move and hide control
constexpr int QuickButtonArea = 25;        // the quick-save buttons and their message; sub-kind is QuickSaveMark
constexpr int QuickSaveNotice = 26;
constexpr int RuleFadeRecord = 27;
constexpr int SelectAnimationRecord = 28;
constexpr int SlideshowRecord = 30;
constexpr int CaptionRecord = 31;
constexpr int LayerPictureRecord = 40;      // 40-42 pictures of the layer set
constexpr int LayerPartsRecord = 43;        // 43-45 their parts
constexpr int LayerMoveRecord = 46;
constexpr int LayerPartsMoveRecord = 47;
constexpr int LayerFadeRecord = 48;

// Fixed slots of ExtraEffectRecords.
constexpr int WindowFadeOutRecord = 1;     // speed of the whole-window fade-out
constexpr int FadeRecord = 2;              // free-parts layer fade
constexpr int AddedTextRecord = 6;         // continued reveal of an appended text
constexpr int PatternWipeState = 10;
constexpr int WindowPictureRecord = 11;    // custom window picture in use
constexpr int WindowStyleKeepRecord = 16;  // record 16 kept while the window is hidden
constexpr int CharacterMotionRecord = 25;  // 25-27
constexpr int AnimationFadeRecord = 30;    // fade of the timed animations

// AwaitedEffect: 0 nothing, 1-63 an EffectRecords index, or one of these.
constexpr int AwaitedChartWait = 32;       // only the route chart ends it
constexpr int AwaitedFadeRecord = 100;
constexpr int AwaitedCharacterMotion = 200;

// An element record of the message window's toggle mark, placed by the window commands.
extern EffectRecord WindowToggleMark;

// The wipe the background change chose: 1 stripes, 2 bands; other values are ended at once.
extern int32_t WipeDirection;

extern int32_t AwaitedEffect;
// Clock time (ms) at which the awaited effect started; the high half stays 0.
extern uint64_t EffectStartTime;

// The position, size and source position of from, into to.
void CopyRectangle(EffectRecord& to, const EffectRecord& from);

}  // namespace render
