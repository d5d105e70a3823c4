/*
 * Turns pictures into run-length code and joins the results behind an index. PackPicture finds the
 * runs and PackRuns writes them; PackAll does so for a list and gives up at the first invalid
 * picture. IndexScreenItems and IndexSpriteItems then lay out the packed items, and differ in
 * where their offsets count from and in the terminator. BuildRawFrames uses neither packing nor
 * index.
 */
#include "lib/PictureArchive.h"

#include <algorithm>

#include "lib/Hex.h"

namespace tools {
namespace {

constexpr size_t kEntryBytes = 16;
constexpr size_t kIndexStart = 8;
// The 16-bit count is stored less one, so 65,535 stands for this many pixels.
constexpr size_t kMaxRun = 65'536;

size_t DataLength(const std::vector<std::vector<uint8_t>>& items) {
  size_t total = 0;
  for (const auto& item : items) total += item.size();
  return total;
}

void AppendItems(std::vector<uint8_t>& out, const std::vector<std::vector<uint8_t>>& items) {
  for (const auto& item : items) out.insert(out.end(), item.begin(), item.end());
}

std::optional<std::vector<std::vector<uint8_t>>> PackAll(const std::vector<Picture>& pictures, bool withAlpha) {
  std::vector<std::vector<uint8_t>> items;
  for (const Picture& p : pictures) {
    std::optional<std::vector<uint8_t>> packed = PackPicture(p, withAlpha);
    if (!packed) return std::nullopt;
    items.push_back(std::move(*packed));
  }
  return items;
}

}  // namespace

std::vector<uint8_t> PackRuns(const std::vector<PackedRun>& runs, bool withAlpha) {
  std::vector<uint8_t> out;
  for (size_t group = 0; group < runs.size(); group += 8) {
    size_t end = std::min(group + 8, runs.size());
    // The control byte goes before its runs, so the group is scanned once for the bits and again
    // for the data. Counts on its first and third run give 1 + 4 = 5.
    uint8_t control = 0;
    for (size_t i = group; i < end; ++i)
      if (runs[i].count) control |= static_cast<uint8_t>(1u << (i - group));
    out.push_back(control);
    for (size_t i = group; i < end; ++i) {
      const PackedRun& run = runs[i];
      out.insert(out.end(), {run.b, run.g, run.r});
      if (withAlpha) out.push_back(run.a);
      // Tests whether a count is present, not its value: a count of 0 still sets the bit and takes
      // two bytes.
      if (run.count) out.insert(out.end(), {static_cast<uint8_t>(*run.count >> 8), static_cast<uint8_t>(*run.count)});
    }
  }
  return out;
}

std::optional<std::vector<uint8_t>> PackPicture(const Picture& picture, bool withAlpha) {
  if (!IsValidPicture(picture)) return std::nullopt;
  const size_t count = picture.pixels.size() / 3;
  auto runAt = [&](size_t i) {
    PackedRun run;
    run.b = picture.pixels[i * 3];
    run.g = picture.pixels[i * 3 + 1];
    run.r = picture.pixels[i * 3 + 2];
    // Without an alpha plane the run keeps its default of 255.
    if (withAlpha && !picture.alpha.empty()) run.a = picture.alpha[i];
    return run;
  };
  // Alpha counts only when it is written; otherwise pixels differing in alpha alone would split a
  // run for nothing.
  auto same = [&](const PackedRun& x, const PackedRun& y) {
    return x.b == y.b && x.g == y.g && x.r == y.r && (!withAlpha || x.a == y.a);
  };
  std::vector<PackedRun> runs;
  // Each turn takes one run and steps over it: pixels A A A B become A with count 2, then B
  // without a count.
  for (size_t i = 0; i < count;) {
    PackedRun run = runAt(i);
    size_t length = 1;
    while (length < kMaxRun && i + length < count && same(run, runAt(i + length))) ++length;
    if (length > 1) run.count = static_cast<uint16_t>(length - 1);
    runs.push_back(run);
    i += length;
  }
  return PackRuns(runs, withAlpha);
}

std::vector<uint8_t> IndexScreenItems(const std::vector<std::vector<uint8_t>>& items) {
  // The index begins after 8 zero bytes.
  std::vector<uint8_t> out(kIndexStart, 0);
  // Offsets count from the start of the data: items of 10 and 6 bytes give entries 0, 10 and 16.
  uint32_t offset = 0;
  for (const auto& item : items) {
    AppendIndexEntry(out, offset);
    offset += static_cast<uint32_t>(item.size());
  }
  AppendIndexEntry(out, offset);
  AppendText(out, kIndexTerminator);
  AppendItems(out, items);
  return out;
}

std::vector<uint8_t> IndexSpriteItems(const std::vector<std::vector<uint8_t>>& items) {
  std::vector<uint8_t> out(kIndexStart, 0);
  // Offsets count from the start of the file, so the index length is needed first, closing entry
  // included: two items start at 8 + 3 * 16 = 56.
  size_t offset = kIndexStart + (items.size() + 1) * kEntryBytes;
  for (const auto& item : items) {
    AppendIndexEntry(out, static_cast<uint32_t>(offset));
    offset += item.size();
  }
  // The closing entry is the end of the file, which gives the last item an end like the others.
  AppendIndexEntry(out, static_cast<uint32_t>(offset));
  out.reserve(out.size() + DataLength(items));
  AppendItems(out, items);
  return out;
}

std::optional<std::vector<uint8_t>> BuildScreenArchive(const std::vector<Picture>& pictures) {
  // Screen runs have no alpha, so a picture's alpha plane is dropped here.
  auto items = PackAll(pictures, false);
  if (!items) return std::nullopt;
  return IndexScreenItems(*items);
}

std::optional<std::vector<uint8_t>> BuildSpriteArchive(const std::vector<Picture>& pictures) {
  auto items = PackAll(pictures, true);
  if (!items) return std::nullopt;
  return IndexSpriteItems(*items);
}

std::optional<std::vector<uint8_t>> BuildRawFrames(const std::vector<Picture>& frames) {
  std::vector<uint8_t> out;
  for (const Picture& f : frames) {
    // frames[0] exists whenever the loop runs; with no frames the result is an empty buffer, not
    // nullopt.
    if (!IsValidPicture(f) || f.width != frames[0].width || f.height != frames[0].height) return std::nullopt;
    out.insert(out.end(), f.pixels.begin(), f.pixels.end());
  }
  return out;
}

}  // namespace tools
