#pragma once
// JPEG frame movies: the background movie the compositor decodes frame by frame. One frame-movie
// file holds several movies; one movie is open at a time and its file stays open between frames.
#include <cstdint>

#include "platform/Files.h"

struct jpeg_common_struct;

namespace render {

constexpr int JpegMovieMaxFrames = 1024;
constexpr int JpegMovieNameBytes = 48;
// Frames are drawn into an 800 x 600 picture; larger ones are not drawn.
constexpr int JpegMovieMaxWidth = 800;
constexpr int JpegMovieMaxHeight = 600;

struct JpegMovieStateRecord {
  platform::InputFile file;
  uint32_t sizes[JpegMovieMaxFrames];
  uint64_t dataStart;  // the file position just past the size list
  int32_t frameCount;  // c: the movie has frames 0 ... c
  uint8_t open;
  char name[JpegMovieNameBytes];  // the path of the last load, terminated; kept by the release
};
extern JpegMovieStateRecord JpegMovieState;

// Opens movie m of the frame-movie file at path. A file already open is read again when path names
// it, and closed first when it doesn't. A file that can't be opened, or whose index, count or size
// list don't fit it, leaves the movie closed; the result says whether it is open.
bool LoadJpegMovie(int m, const char* path);
// Decodes frame n into an 800 x 600 picture (bottom row first); returns the next frame index, 0
// after the last. A damaged frame keeps the rows decoded before the damage. With no movie open, or
// n outside 0 ... c, nothing is drawn and the result is 0.
int DecodeJpegMovieFrame(uint8_t* picture, int n);
// c of the open movie; 0 with none open.
int GetJpegMovieFrameCount();
// Closes the file and clears the movie; the name stays.
void ReleaseJpegMovie();
// The movie script's step of the logic tick, made while the script runs, the movie script is active
// and the background movie loops counting loops (0x800) or plays a number of times (0x1000).
bool AdvanceJpegMovieTick();
// One loop counted at a wrap of a looping movie; at the loop limit the script goes on.
bool CountJpegMovieLoop();
// The decoder's fatal-error hook: abandons the frame's decode.
[[noreturn]] void JpegErrorExit(jpeg_common_struct* info);

}  // namespace render
