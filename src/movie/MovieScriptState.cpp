/*
 * Holds the movie state shared by the script commands and the players, and copies two of its
 * records to and from fixed-size blocks of a save. Numbers go through little-endian helpers at
 * fixed offsets, so the saved form doesn't depend on how the compiler lays out the structs. A fake
 * resume point changes only what is written, not the live record.
 */
#include <algorithm>
#include <utility>

#include "movie/MovieControl.h"

namespace movie {

MovieScriptStateRecord MovieScriptState;
uint8_t BackgroundMovieRecord[BackgroundMovieRecordBytes]{};
RandomPlayStateRecord RandomPlayState;
FakeResumePointRecord FakeResumePoint;

int32_t CurrentMovieNumber() { return savedata::GetLe32(BackgroundMovieRecord, BackgroundMovieNumberAt); }

void SetCurrentMovieNumber(int32_t number) { savedata::PutLe32(BackgroundMovieRecord, BackgroundMovieNumberAt, number); }

namespace {

constexpr size_t kKindAt = 0;
using Field = int32_t MovieScriptStateRecord::*;
// Writing and reading both walk this table, so the two can't drift apart. The offsets are the save
// format: changing one makes existing saves load into the wrong fields. Bytes 1 to 3, after the
// single byte of `active`, are neither written nor read here.
constexpr std::pair<size_t, Field> kNumbers[] = {
    {4, &MovieScriptStateRecord::startScript},
    {8, &MovieScriptStateRecord::startCounterOrFadeSpeed},
    {12, &MovieScriptStateRecord::playCount},
    {16, &MovieScriptStateRecord::playLimit},
    {20, &MovieScriptStateRecord::loopLimit},
    {24, &MovieScriptStateRecord::loopCount},
    {28, &MovieScriptStateRecord::alpha},
    {32, &MovieScriptStateRecord::delay},
    {36, &MovieScriptStateRecord::resumePosition},
    {40, &MovieScriptStateRecord::fadeStart},
};

}  // namespace

void WriteMovieScriptState(savedata::SaveLayoutWriter& out, const MovieScriptStateRecord& state) {
  const auto block = out.Take(MovieScriptStateSaveBytes);
  block[kKindAt] = state.active;
  for (const auto& [at, field] : kNumbers) savedata::PutLe32(block, at, state.*field);
}

MovieScriptStateRecord ReadMovieScriptState(savedata::SaveLayoutReader& in) {
  const auto block = in.Take(MovieScriptStateSaveBytes);
  MovieScriptStateRecord state;
  state.active = block[kKindAt];
  for (const auto& [at, field] : kNumbers) state.*field = savedata::GetLe32(block, at);
  return state;
}

void WriteBackgroundMovieRecord(savedata::SaveLayoutWriter& out,
                                const uint8_t (&record)[BackgroundMovieRecordBytes],
                                const FakeResumePointRecord& fake) {
  const auto block = out.Take(BackgroundMovieRecordBytes);
  std::copy(std::begin(record), std::end(record), block.begin());
  // Comes after the copy, which would otherwise overwrite it. With movie 12 in the record and 7 in
  // a set fake point, the save holds 7 and memory keeps 12; a later load simply finds 7.
  if (fake.set) savedata::PutLe32(block, BackgroundMovieNumberAt, fake.movieNumber);
}

void ReadBackgroundMovieRecord(savedata::SaveLayoutReader& in,
                               uint8_t (&record)[BackgroundMovieRecordBytes]) {
  const auto block = in.Take(BackgroundMovieRecordBytes);
  std::copy(block.begin(), block.end(), std::begin(record));
}

}  // namespace movie
