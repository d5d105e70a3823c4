/*
 * Stores each value at its fixed offset in a buffer that starts as zeros at the layout's full
 * size, so whatever is not set stays zero and no store depends on an earlier one. Fields below
 * byte 10,958 sit at the same place in both layouts; the title and what follows go through
 * SaveOffset. Single bytes are mostly masked with one of three keys, while pairs and 32-bit
 * numbers are plain, apart from part of the fade record.
 */
#include "SaveFile.h"

namespace tools {

namespace {

// Low byte first. The unsigned copy gives negative numbers their two's complement bytes, so -2
// becomes FE FF FF FF.
void Put32(std::vector<uint8_t>& out, size_t at, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The key touches the low byte of the first six numbers only; the other four stay plain.
void PutRecord(std::vector<uint8_t>& out, size_t at, const SaveRecord& r, uint8_t xorKey = 0) {
  for (size_t i = 0; i < r.size(); ++i) Put32(out, at + 4 * i, i < 6 ? r[i] ^ xorKey : r[i]);
}

void PutPair(std::vector<uint8_t>& out, size_t at, int v) {
  const auto pair = SavePair(v);
  out[at] = pair[0];
  out[at + 1] = pair[1];
}

}  // namespace

// In the quick layout the title lands at 158,430 - 147,472 = 10,958, right where the slot layout
// keeps its stamp.
size_t SaveOffset(const SaveFileContents& contents, size_t slotOffset) {
  return contents.slotLayout || slotOffset < kSaveTitleAt ? slotOffset : slotOffset - kQuickShift;
}

// The base is 255, not 256: 1000 gives 3 and 235. A v from 0 to 65,279 fits the two bytes.
std::array<uint8_t, 2> SavePair(int v) { return {static_cast<uint8_t>(v / 255), static_cast<uint8_t>(v % 255)}; }

std::vector<uint8_t> SaveFileBytes(const SaveFileContents& c) {
  std::vector<uint8_t> out(c.slotLayout ? kSaveSlotBytes : kQuickSaveBytes);
  const uint8_t a = c.keyA, b = c.keyB, k = c.keyC;
  const auto record = [&](int n) { return c.records.contains(n) ? c.records.at(n) : SaveRecord{}; };
  std::array<uint8_t, 50> title{};
  // Stopping at 47 leaves at least three zero bytes in the 50, which the masking turns into key A.
  for (size_t i = 0; i < c.title.size() && i < 47; ++i) title[i] = static_cast<uint8_t>(c.title[i]);

  out[kSaveModeAt] = static_cast<uint8_t>(c.mode) ^ a;
  for (size_t i = 0; i < 100; ++i) {
    out[kSaveFlagsAt + i] = c.gameFlags[i] ^ a;
    out[kSaveCountsAt + i] = c.gameCounts[i] ^ b;
  }
  // Just the low byte fits here: script 300 is stored as 44, and as the pair 1, 45 further on.
  out[201] = static_cast<uint8_t>(c.script) ^ a;
  PutPair(out, kSaveCounterAt, c.commandCounter);
  out[204] = a;
  for (size_t i = 0; i < 30; ++i) out[205 + i] = title[i] ^ a;
  PutPair(out, 235, c.background);
  out[237] = static_cast<uint8_t>(c.systemParts) ^ k;
  PutRecord(out, 238, record(5));
  PutRecord(out, 278, record(3));
  PutRecord(out, 318, record(4));
  PutRecord(out, 358, record(13));
  out[kSaveMusicAt] = static_cast<uint8_t>(c.music) ^ k;
  out[10'951] = static_cast<uint8_t>(c.namePlate) ^ k;
  out[10'952] = static_cast<uint8_t>(c.menuScript) ^ k;
  PutPair(out, kSaveMessageNumberAt, c.messageNumber);
  out[10'955] = static_cast<uint8_t>(c.voice) ^ k;
  out[kSaveVoiceFlagAt] = static_cast<uint8_t>(c.voiceFlag);
  out[10'957] = static_cast<uint8_t>(c.windowStyle) ^ a;
  if (c.slotLayout) {
    for (size_t i = 0; i < c.stamp.size(); ++i) {
      out[kSaveStampAt + 2 * i] = static_cast<uint8_t>(c.stamp[i]);
      out[kSaveStampAt + 2 * i + 1] = static_cast<uint8_t>(c.stamp[i] >> 8);
    }
    // A longer thumbnail would run into the title at 158,430.
    for (size_t i = 0; i < c.thumbnail.size() && i < 147'456; ++i) out[kSaveThumbnailAt + i] = c.thumbnail[i];
  }
  const auto at = [&](size_t slotOffset) { return SaveOffset(c, slotOffset); };
  for (size_t i = 0; i < title.size(); ++i) out[at(kSaveTitleAt) + i] = title[i] ^ a;
  PutPair(out, at(kSaveScriptAt), c.script);
  out[at(kSaveMovieRecordAt)] = c.movieKind;
  for (size_t i = 0; i < c.movieName.size() && i < 47; ++i)
    out[at(kSaveMovieRecordAt) + 48 + i] = static_cast<uint8_t>(c.movieName[i]);
  for (size_t i = 0; i < 10; ++i) Put32(out, at(kSaveRandomSeAt) + 4 * i, c.randomSeEntries[i]);
  Put32(out, at(kSaveRandomSeAt) + 44, c.randomSeCount);
  Put32(out, at(kSaveRandomSeAt) + 52, c.randomSeMode);
  PutRecord(out, at(kSaveOverlayAt), record(23));
  PutRecord(out, at(kSaveOverlayAt) + 40, record(111));
  PutRecord(out, at(kSaveOverlayAt) + 80, record(6));
  PutRecord(out, at(kSaveFadeAt), record(102), k);
  for (int r = 40; r <= 45; ++r) PutRecord(out, at(kSaveFadeAt) + 88 + 40 * static_cast<size_t>(r - 40), record(r));
  for (size_t i = 0; i < c.bgEffects.size(); ++i) Put32(out, at(kSaveBgSoundAt) + 4 * i, c.bgEffects[i]);
  return out;
}

}  // namespace tools
