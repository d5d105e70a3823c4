/*
 * Checks that the headless window reports activation and key state as an event-driven window
 * would. Calls and queued events feed a queue, and PollWindowEvent takes them out one at a time.
 * The device's key state changes on queueing, the program's view of it only on polling.
 */
#include <gtest/gtest.h>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace {

using platform::WindowEventKind;

TEST(HeadlessWindow, MinimiseAndRestoreReportActivation) {
  platform::SetBackend(platform::Backend::Headless);
  ASSERT_TRUE(platform::CreateMainWindow("t", 800, 600));
  platform::MinimiseMainWindow();
  platform::MinimiseMainWindow();  // already minimised: nothing more
  EXPECT_TRUE(platform::IsMainWindowMinimised());
  platform::RestoreMainWindow();
  EXPECT_FALSE(platform::IsMainWindowMinimised());

  platform::WindowEvent e;
  ASSERT_TRUE(platform::PollWindowEvent(e));
  EXPECT_EQ(e.kind, WindowEventKind::Activate);
  EXPECT_FALSE(e.active);
  ASSERT_TRUE(platform::PollWindowEvent(e));
  EXPECT_EQ(e.kind, WindowEventKind::Activate);
  EXPECT_TRUE(e.active);
  // The empty queue shows that the second minimise added no event.
  EXPECT_FALSE(platform::PollWindowEvent(e));
  platform::DestroyMainWindow();
}

TEST(HeadlessWindow, KeyStateFollowsProcessedEvents) {
  platform::SetBackend(platform::Backend::Headless);
  platform::ResetInputState();
  ASSERT_TRUE(platform::CreateMainWindow("t", 800, 600));
  // Both events are queued before any poll, which sets the two views of the key apart.
  platform::QueueHeadlessEvent({.kind = WindowEventKind::KeyDown, .key = platform::Key::Enter});
  platform::QueueHeadlessEvent({.kind = WindowEventKind::KeyUp, .key = platform::Key::Enter});
  EXPECT_FALSE(platform::IsKeyDownAsync(platform::Key::Enter));  // the device has let go already
  platform::WindowEvent e;
  ASSERT_TRUE(platform::PollWindowEvent(e));
  EXPECT_TRUE(platform::IsKeyDown(platform::Key::Enter));  // as of the key-down just processed
  ASSERT_TRUE(platform::PollWindowEvent(e));
  EXPECT_FALSE(platform::IsKeyDown(platform::Key::Enter));
  EXPECT_FALSE(platform::IsKeyDown(platform::Key::Other));

  // The new position can be read at once, without polling an event.
  platform::WarpCursor({12, 34});
  EXPECT_EQ(platform::CursorPos().x, 12);
  EXPECT_EQ(platform::CursorPos().y, 34);
  platform::DestroyMainWindow();
}

}  // namespace
