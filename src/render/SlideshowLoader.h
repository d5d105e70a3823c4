#pragma once
// The background slideshow's loader: a worker thread per picture decodes one "Data00.qvx" picture
// into a picture of its own, draws the first ten layer records on it and hands it over under a lock
// of its own. The main thread copies the newest picture into SlideshowPicture, under EngineLock, when
// it is about to show it. Workers never take EngineLock.
namespace render {

// The thread body: 1 when the archive opened (a picture the index lacks, or one without a single
// pixel of data, hands nothing over), 0 when
// it can't be opened (QuitFlag and the box "エラーコード[0x18568700]").
int SlideshowLoaderThread(int n);

// Starts a loader for picture n; finished loaders are joined here as new ones start.
void StartSlideshowLoader(int n);

// Main thread, under EngineLock: copies the newest picture handed over (by start order) into
// SlideshowPicture. False, nothing copied, when no new picture is waiting.
bool CollectSlideshowPicture();

// Joins every loader; a picture handed over stays to be collected. At shut-down, outside EngineLock.
void StopSlideshowLoaders();

}  // namespace render
