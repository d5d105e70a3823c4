/*
 * Gives the JPEG movie calls bodies that do no work: loading and loop counting return true,
 * decoding and the frame count return 0.
 */
#include "render/JpegMovie.h"
#include "render/MessageText.h"
#include "render/NamePlate.h"
#include "render/Scene.h"

namespace render {

void AdvanceJpegMovieTick() {}
void ReleaseJpegMovie() {}

bool LoadJpegMovie(int, const char*) { return true; }
int DecodeJpegMovieFrame(uint8_t*, int) { return 0; }
bool CountJpegMovieLoop() { return true; }
int JpegMovieFrameCount() { return 0; }

}  // namespace render
