// The route chart's records and its layout section.
#include "screens/RouteChart.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/Config.h"
#include "engine/EngineLock.h"
#include "render/FrameBuffers.h"
#include "render/PictureLoaders.h"
#include "screens/LayoutReader.h"
#include "screens/MenuVariables.h"
#include "screens/ScreenParts.h"

namespace screens {

// Turns a layout section into the chart's records. OpenChart empties them, then the layout reader
// hands each command with its number slots to RunChartCommand, which picks a handler by name.
// Nodes, links and segments go into tables at an index the command carries, and an index outside
// the table drops the command. The order within a section counts: SetChartPosition copies the
// rectangle a node has at that moment, so it must come after that node's SetChartObject.
ChartNodeRecord ChartNode[ChartNodeCount];
int32_t ChartLink[ChartNodeCount];
int32_t ChartExitLink = 0;
ChartPieceRecord ChartLine[ChartLineCount];
ChartButtonsRecord ChartButtons;

namespace {

using Slots = std::array<int32_t, LayoutSlotsMax>;

constexpr int32_t kSegmentShown = 2;
constexpr int32_t kMarkerFirstNodeY = 100;

// Kind 0 always, 1 GameFlags, 2-4 OmakeFlags pages 0-2, any other never.
bool ChartConditionHolds(int32_t kind, int32_t index) {
  // Kinds 1-4 become 0-3 for FlagHolds: kind 3 with index 12 asks FlagHolds(2, 12).
  return kind == 0 || (kind >= 1 && kind <= 4 && FlagHolds(kind - 1, index));
}

void ClearNodes() { std::fill(std::begin(ChartNode), std::end(ChartNode), ChartNodeRecord{}); }

void SetChartSystem(const Slots& a) {
  auto& b = render::FrameBuffers;
  const int w = engine::GetScreenWidth(), h = engine::GetScreenHeight();
  render::LoadScreenPicture(b.BackgroundBuffer, 0, a[0]);
  render::LoadSprite(a[1], b.SlideshowBuffer, b.SlideshowMask, w, h);
  render::LoadSprite(a[2], b.SlotBPicture, b.SlotBMask, w, h);
  // Nodes set earlier in the same section are lost here, while links, segments and buttons stay.
  ClearNodes();
}

void SetChartObject(const Slots& a) {
  if (a[11] < 0 || a[11] >= ChartNodeCount) return;
  // A node whose condition fails is still stored, with state 0, so SetChartPosition can use its
  // rectangle.
  ChartNode[a[11]] = {a[0], a[1], a[2], a[3], a[7], a[8], a[9], a[10], 0, a[6], ChartConditionHolds(a[4], a[5]) ? 1 : 0};
}

void SetLootObject(const Slots& a) {
  // A segment whose condition fails leaves the record untouched, so several commands may share one
  // a[8] and the last whose condition holds wins.
  if (a[8] < 0 || a[8] >= ChartLineCount || !ChartConditionHolds(a[4], a[5])) return;
  ChartLine[a[8]] = {a[0], a[1], a[2], a[3], a[6], a[7], 0, 0, 0, 0, kSegmentShown};
}

void SetButton(ChartPieceRecord& button, const Slots& a) { button = {a[0], a[1], a[2], a[3], a[4], a[5], 0, 0, 0, 0, 1}; }

// A counter may hold up to 255; a node past the table gets no marker.
void SetChartPosition(const Slots& a) {
  const int32_t node = GameCountAt(a[0]);
  if (node < 0 || node >= ChartNodeCount) return;
  const ChartNodeRecord& n = ChartNode[node];
  // The marker is a copy and ignores the node's state, so a hidden node can carry it. Node 0 takes
  // its look from source row 100, the others from row 0.
  ChartButtons.marker = {n.x, n.y, n.w, n.h, 0, node == 0 ? kMarkerFirstNodeY : 0, 0, 0, 0, 0, 1};
}

void SetValue(const Slots& a) {
  const int32_t v = MenuVariable(a[6], a[7]);
  ChartButtons.value = {a[0], a[1], a[2], a[3], a[4], a[5], 0, 0, v, v, 1};
}

void SetChartLink(const Slots& a) {
  if (a[0] >= 0 && a[0] < ChartNodeCount) ChartLink[a[0]] = a[1];
}

bool RunChartCommand(const LayoutCommand& command) {
  const std::string_view name = command.name;
  const Slots& a = command.a;
  if (name == "SetChartSystem") SetChartSystem(a);
  else if (name == "SetChartObject") SetChartObject(a);
  else if (name == "SetLootObject") SetLootObject(a);
  else if (name == "SetChartExit") SetButton(ChartButtons.exit, a);
  else if (name == "SetChartSave") SetButton(ChartButtons.save, a);
  else if (name == "SetChartLoad") SetButton(ChartButtons.load, a);
  else if (name == "SetChartTitle") SetButton(ChartButtons.title, a);
  else if (name == "SetChartPosition") SetChartPosition(a);
  else if (name == "SetValue") SetValue(a);
  else if (name == "SetChartLink") SetChartLink(a);
  else if (name == "SetExitLink") ChartExitLink = a[0];
  // A name that matches no handler changes nothing and still returns true.
  return true;
}

}  // namespace

bool OpenChart(int section) {
  // The render thread draws these records.
  engine::EngineLockGuard guard(engine::EngineLock);
  ClearNodes();
  std::fill(std::begin(ChartLink), std::end(ChartLink), 0);
  ChartExitLink = 0;
  std::fill(std::begin(ChartLine), std::end(ChartLine), ChartPieceRecord{});
  // This also puts hoveredId back to -1, so the first item hovered counts as new.
  ChartButtons = {};
  // The black the chart's fades cover it with; another screen may have left a mask here.
  render::FillScreenPicture(render::FrameBuffers.ScreenPartsMask, 0);
  return ReadLayoutSection(section, LayoutSlotsMax, MissingLayoutFile::QuitWithMessage,
                           [](const LayoutCommand& command, LayoutCursor&) { return RunChartCommand(command); });
}

}  // namespace screens
