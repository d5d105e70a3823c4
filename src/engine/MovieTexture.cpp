#include "engine/DisplayModes.h"
#include "movie/TextureRenderer.h"

namespace engine {

// The texture keeps its 512 x 256 size; made anew, it is transparent black.
void CreateMovieTexture(int, int) { movie::ClearMovieTexture(movie::MovieTextureWidth, movie::MovieTextureHeight); }

}  // namespace engine
