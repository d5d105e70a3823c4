/*
 * Extends the scene fixture with a message font made from stub glyphs and cleared message, wait
 * mark and call script state. Tests then call story commands with Args and read the outcome from
 * Text(), moving time on with Advance().
 */
#pragma once
// The story screen with the stub glyph source laid on the 800-wide grid, for the message, window
// and caption commands.
#include <cstring>
#include <string>

#include "../render/SceneFixture.h"
#include "../render/StubGlyphSource.h"
#include "../render/TextTestHelpers.h"
#include "render/EffectStepper.h"
#include "render/GlyphRasterizer.h"
#include "render/WaitMarkList.h"
#include "story/CallScript.h"
#include "story/Commands.h"
#include "story/MessageState.h"
#include "story/RevealCopy.h"
#include "story/ScenarioStore.h"
#include "story/StringCopy.h"
#include "platform/MessageBox.h"

class MessageScene : public Scene {
 protected:
  void SetUp() override {
    Scene::SetUp();
    stubglyphs::Reset();
    // A failure here leaves SetUp early, and GoogleTest then skips the test body.
    ASSERT_TRUE(render::InitMessageFontFrom(stubglyphs::kSource, true));
    std::memset(story::MessageRecords, 0, sizeof story::MessageRecords);
    std::memset(render::WaitMarkList, 0, sizeof render::WaitMarkList);
    render::WindowToggleMark = {};
    story::FontPositionOverride = {};
    story::KeepVoiceMark = 0;
    story::SavedCommandCount = {};
    story::CallScriptRecord = {};
    story::MessageNumber = 0;
    story::CurrentScriptNumber = 0;
    story::CommandCounter = 0;
    // The result is dropped on purpose: taking the boxes empties the list for the test.
    platform::TakeRaisedMessageBoxes();
  }
  void TearDown() override {
    // The font goes before the scene, the reverse of the order in SetUp.
    render::ReleaseMessageFont();
    Scene::TearDown();
  }

  // The list must fit the integers array; unset arguments stay 0.
  static story::ScriptArgs Args(std::initializer_list<int32_t> integers, const std::string& text = {}) {
    story::ScriptArgs a{};
    size_t i = 0;
    for (int32_t v : integers) a.integers[i++] = v;
    std::strncpy(a.strings[0], text.c_str(), story::kScriptStringBytes);
    return a;
  }
  // n full-width glyphs.
  static std::string Glyphs(int n) { return texttest::Repeat(texttest::Sjis("あ"), n); }
  // Moves the virtual clock without waiting.
  static void Advance(uint32_t ms) { platform::AdvanceVirtualClock(ms); }
  static render::EffectRecord& Text() { return render::EffectRecords[render::MessageTextRecord]; }
};
