// The route chart's hover and clicks.
#include "engine/Commands.h"
#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "engine/GameMode.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "render/EffectRecords.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/ConfirmPrompt.h"
#include "screens/RouteChart.h"
#include "screens/SaveScreen.h"
#include "screens/ScreenParts.h"
#include "sound/SoundEngine.h"
#include "story/Navigation.h"
#include "story/ScenarioStore.h"

namespace screens {

namespace {

using engine::RunFlags;
using render::EffectRecords;
using render::FrameBuffers;

// Answers the pointer on the chart. A hover rebuilds the frame and panel each time, but plays its
// sound and loads the node's picture only when the hovered id changes. A click jumps to a script
// under a fade, opens the save screen, the load screen or a prompt, or starts the exit fade.
// JumpUnderCover sets ClickWaitCount to 0, and ChartHover and ChartClick do nothing while it is 0,
// so a further click cannot start a second jump until the count changes.
constexpr int kTitleMode = 55;
constexpr int kExitFadeMode = 58;
constexpr int kSaveMode = 51, kLoadMode = 52;
constexpr int kHoverSoundEntry = 7, kClickSoundEntry = 9;
constexpr int kJumpFadeSpeed = 4500, kExitFadeSpeed = 9000;
constexpr int kJumpFade = 0x400000, kExitLabelFade = 0x200000, kLeaveFade = 0x20;
constexpr int kReturnToTitlePrompt = 1;
constexpr int kFrameSourceX = 64;
constexpr int kPanelX = 640, kPanelY = 340;

bool On(const ChartPieceRecord& piece, int x, int y) {
  return piece.on != 0 && InsideInclusive(x, y, piece.x, piece.y, piece.w, piece.h);
}

// The first shown node (0-126) under the point; -1 none.
int NodeAt(int x, int y) {
  // Where shown nodes overlap, the lowest number wins.
  for (int n = 0; n < ChartDrawnNodes; ++n) {
    const ChartNodeRecord& node = ChartNode[n];
    if (node.state != 0 && InsideInclusive(x, y, node.x, node.y, node.w, node.h)) return n;
  }
  return -1;
}

void FramesOff() {
  ChartButtons.hoverFrame.on = 0;
  ChartButtons.panel.on = 0;
}

void FrameOn(const ChartPieceRecord& piece) {
  ChartButtons.hoverFrame = {piece.x, piece.y, piece.w, piece.h, piece.srcX, piece.srcY, 0, 0, 0, 0, 1};
}

// True when the id changed (the hover sound then plays).
bool HoverId(int id) {
  if (ChartButtons.hoveredId == id) return false;
  ChartButtons.hoveredId = id;
  sound::PlaySoundKind(sound::KindHoverSound, kHoverSoundEntry);
  return true;
}

void HoverNode(int n) {
  const ChartNodeRecord& node = ChartNode[n];
  ChartButtons.hoverFrame = {node.x, node.y, node.w, node.h, kFrameSourceX, 0, 0, 0, 0, 0, 1};
  // This test must come before HoverId, which stores n as the hovered id; after it the two would
  // be equal and the picture would never load.
  if (ChartButtons.hoveredId != n)
    render::LoadSprite(node.infoPicture, FrameBuffers.PreviousPicture, FrameBuffers.ScreenPartsSheet,
                       engine::GetScreenWidth(), engine::GetScreenHeight());
  HoverId(n);
  ChartButtons.panel = {kPanelX, kPanelY, node.infoW, node.infoH, node.infoX, node.infoY, 0, 0, 0, 0, 1};
}

void StartCover(int kind, int speed) {
  render::EffectRecord& fade = EffectRecords[render::ScreenTransitionRecord];
  fade.kind = kind;
  fade.alpha = 0;
  fade.speed = speed;
  render::EffectStartTime = platform::NowMs();
}

// The story goes to script, under a fade of kind from black.
void JumpUnderCover(int32_t script, int kind) {
  // Both callers hold EngineLock, so the script change and the start of the fade are one step for
  // other threads that take the lock.
  story::JumpToScript(script);
  story::CurrentScriptNumber = script;
  story::CommandCounter = 0;
  RunFlags.ClickWaitCount = 0;
  render::AwaitedEffect = render::ScreenTransitionRecord;
  RunFlags.ScriptGoFlag = 0;
  ClearPreviousToBlack();
  StartCover(kind, kJumpFadeSpeed);
}

void NodeJump(int n, int x, int y) {
  engine::EngineLockGuard guard(engine::EngineLock);
  // Hovering again at the click point lights node n and its panel, so the redraw below keeps both
  // in the background. It must run before JumpUnderCover, whose zero ClickWaitCount would make
  // ChartHover return at once.
  ChartHover(x, y);
  RedrawChartAsBackground();
  // The kept background already shows the panel.
  ChartButtons.panel.on = 0;
  ChartButtons.hoverFrame.on = 1;
  const int32_t link = ChartLink[n];
  engine::PendingTarget = link;
  JumpUnderCover(link, kJumpFade);
  sound::PlaySoundKind(sound::KindClickSound, kClickSoundEntry);
  // Forgetting the id makes the next hover count as new, even on the same node.
  ChartButtons.hoveredId = -1;
}

void OpenSaveOrLoad(bool save) {
  engine::EngineLockGuard guard(engine::EngineLock);
  // GameMode must be passed before the next line changes it: 55 is stored as the mode to return
  // to, whereas 51 or 52 would be ignored. OpenSaveSystem takes EngineLock again, so the lock has
  // to allow the same thread to take it twice.
  OpenSaveSystem(save ? GetSaveScreenSection() : GetLoadScreenSection(), engine::GameMode);
  engine::GameMode = save ? kSaveMode : kLoadMode;
  HideHighlight();
}

}  // namespace

bool ChartHover(int x, int y) {
  if (RunFlags.ClickWaitCount == 0) return true;
  FramesOff();
  const int n = NodeAt(x, y);
  // Nodes are tried before buttons, so a node lying over a button gets the hover.
  if (n >= 0) {
    HoverNode(n);
    return true;
  }
  const struct {
    const ChartPieceRecord& button;
    int id;
  } buttons[] = {{ChartButtons.exit, ChartExitId}, {ChartButtons.save, ChartSaveId},
                 {ChartButtons.load, ChartLoadId}, {ChartButtons.title, ChartTitleId}};
  for (const auto& b : buttons) {
    if (!On(b.button, x, y)) continue;
    HoverId(b.id);
    FrameOn(b.button);
    return true;
  }
  // Leaving every item clears the id, so coming back to the same one plays the sound again.
  ChartButtons.hoveredId = -1;
  return true;
}

bool ChartExitHover(int x, int y) {
  FramesOff();
  if (On(ChartButtons.exit, x, y)) {
    HoverId(ChartWindowExitId);
    FrameOn(ChartButtons.exit);
  } else {
    ChartButtons.hoveredId = -1;
  }
  return true;
}

bool ChartClick(int x, int y, int flag) {
  if (RunFlags.ClickWaitCount == 0) return true;
  const int n = NodeAt(x, y);
  if (engine::GameMode == kTitleMode) {
    if (n >= 0 && flag == 1) {
      NodeJump(n, x, y);
    } else if (On(ChartButtons.exit, x, y)) {
      // The prompt is up: a button under it must not replace its mode.
      OpenConfirmPrompt(kReturnToTitlePrompt, 0);
    } else if (flag == 1 && On(ChartButtons.save, x, y)) {
      OpenSaveOrLoad(true);
    } else if (flag == 1 && On(ChartButtons.load, x, y)) {
      OpenSaveOrLoad(false);
    }
    return true;
  }
  // Outside mode 55 flag 1 is the right click: it takes the exit link wherever the pointer is,
  // even over a node, and makes no sound. The left click jumps from a node, or takes the exit link
  // on the exit button.
  if (n >= 0 && flag == 0) {
    NodeJump(n, x, y);
  } else if (flag == 1 || On(ChartButtons.exit, x, y)) {
    engine::EngineLockGuard guard(engine::EngineLock);
    JumpUnderCover(ChartExitLink, kExitLabelFade);
    if (flag != 1) sound::PlaySoundKind(sound::KindClickSound, kClickSoundEntry);
  }
  return true;
}

bool LeaveChart(int x, int y, int force) {
  engine::EngineLockGuard guard(engine::EngineLock);
  FramesOff();
  // The frame and panel are already off here, so a click beside the exit button still clears them.
  if (!force && !On(ChartButtons.exit, x, y)) return true;
  FrameOn(ChartButtons.exit);
  // This has to precede the change to mode 58, in which DrawChart leaves out segments, nodes and
  // the hover frame. The exit button's frame was switched on first so that it is kept too.
  RedrawChartAsBackground();
  render::FillScreenPicture(FrameBuffers.ScreenPartsMask, 0);
  ClearPreviousToBlack();
  StartCover(kLeaveFade, kExitFadeSpeed);
  engine::GameMode = kExitFadeMode;
  if (!force) sound::PlaySoundKind(sound::KindClickSound, kClickSoundEntry);
  return true;
}

}  // namespace screens
