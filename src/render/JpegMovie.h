#pragma once
// JPEG frame movies: the background movie the compositor decodes frame by frame.
#include <cstdint>

namespace render {

// Opens movie m of the frame-movie file at path.
bool LoadJpegMovie(int m, const char* path);
// Decodes frame n into the picture; the next frame index, 0 after the last or with no movie open.
int DecodeJpegMovieFrame(uint8_t* picture, int n);
// Counts one loop at a wrap.
bool CountJpegMovieLoop();
// The open movie's frame count; 0 with none open.
int JpegMovieFrameCount();

}  // namespace render
