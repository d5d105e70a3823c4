#pragma once
// The story-screen compositor: the whole frame from the scene records, in a fixed order of passes.
// Callers hold EngineLock. ComposeAdvScreen itself is declared with the render thread's composers.
namespace render {

// Composes the story screen and keeps the finished frame as the background picture.
bool ComposeAndKeepAsBackground();
// Zeroes the first four bytes of FrameBuffer.
void ResetFrameSentinel();

// The compositor's passes, in groups, in the order ComposeAdvScreen runs them.
void DrawBasePicture();
void DrawSceneLayers();       // slideshow, cross-fades, rule fade, standing pictures
void DrawMessageWindow();     // window body, parts, buttons, notice, free parts
void DrawNamePlatePass();
void DrawMessageText();
void DrawCaptionText();

}  // namespace render
