/*
 * Holds the one set of scramble keys, lets an optional text file override them by name, and
 * applies two XOR scrambles. The overrides are parsed line by line against a table of names and
 * taken over together or not at all. Keys() returns a reference to the same set, so it shows
 * loaded overrides. Both scrambles undo themselves when run again with the same key.
 */
#include "platform/Keys.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/Files.h"

namespace platform {
namespace {

ScrambleKeys keys;

// One overridable key: exactly one of the two members is set, by the key's width.
struct KeyField {
  std::string_view name;
  uint8_t ScrambleKeys::*byteKey;
  uint32_t ScrambleKeys::*wordKey;
};

// The names are compared exactly, with regard to case. A key without a row here is reported as
// unknown and can't be overridden.
constexpr KeyField kFields[] = {
    {"SystemIniKey", &ScrambleKeys::SystemIniKey, nullptr},
    {"ScenarioKey", &ScrambleKeys::ScenarioKey, nullptr},
    {"LayoutKey", &ScrambleKeys::LayoutKey, nullptr},
    {"JpegOffsetKey", nullptr, &ScrambleKeys::JpegOffsetKey},
    {"JpegCountKey", nullptr, &ScrambleKeys::JpegCountKey},
    {"JpegSizeKey", nullptr, &ScrambleKeys::JpegSizeKey},
    {"PackConstant", nullptr, &ScrambleKeys::PackConstant},
    {"PackSeed", &ScrambleKeys::PackSeed, nullptr},
    {"SaveKeyA", &ScrambleKeys::SaveKeyA, nullptr},
    {"SaveKeyB", &ScrambleKeys::SaveKeyB, nullptr},
    {"SaveKeyC", &ScrambleKeys::SaveKeyC, nullptr},
};

// Stripping '\r' as well lets files with CRLF line ends parse like those with LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal with or without "0x"; empty when malformed or above 32 bits.
std::optional<uint32_t> ParseHex(std::string_view s) {
  // A bare "0x" is too short to lose its prefix and then fails on the 'x'.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(d);
    // Tested after every digit, so the 64-bit value can't wrap however long the text is, while
    // leading zeros do no harm.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

const KeyField* FindField(std::string_view name) {
  for (const KeyField& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

// Names the line by number and by its first bytes (a damaged file may hold one very long line).
std::string LineError(size_t number, std::string_view line, std::string_view why) {
  constexpr size_t kShown = 60;
  std::string shown(line.substr(0, kShown));
  if (line.size() > kShown) shown += "...";
  return "line " + std::to_string(number) + " (\"" + shown + "\"): " + std::string(why);
}

}  // namespace

const ScrambleKeys& Keys() { return keys; }

bool ParseKeyOverrides(std::string_view text, ScrambleKeys& out, std::string& error) {
  // The lines fill a copy that reaches out only after the last one passed, so an error on any line
  // leaves out unchanged.
  ScrambleKeys parsed = out;
  size_t number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    // The last line may lack a newline; then the whole rest is removed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    std::string_view line = Trim(raw);
    // Comments count only at the start of a line: in "PackSeed = 1F # x" the tail belongs to the
    // value and makes it malformed.
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;

    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      error = LineError(number, line, "expected \"name = value\"");
      return false;
    }
    std::string_view name = Trim(line.substr(0, eq));
    const KeyField* field = FindField(name);
    if (!field) {
      error = LineError(number, line, "unknown key name");
      return false;
    }
    std::optional<uint32_t> value = ParseHex(Trim(line.substr(eq + 1)));
    if (!value) {
      error = LineError(number, line, "the value is not a hexadecimal number of at most 32 bits");
      return false;
    }
    if (field->byteKey) {
      // A value such as 1FF for a one-byte key is refused, not cut down to FF.
      if (*value > 0xFF) {
        error = LineError(number, line, "the value does not fit in one byte");
        return false;
      }
      parsed.*field->byteKey = static_cast<uint8_t>(*value);
    } else {
      parsed.*field->wordKey = *value;
    }
  }
  out = parsed;
  return true;
}

void LoadKeyOverrides() {
  const char* kName = "yomite-keys.ini";
  // The file is optional, so its absence is silent and the built-in keys stay; one that exists but
  // can't be read is reported.
  if (!ResolveExisting(kName)) return;
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(kName, kWholeFileCap);
  if (!bytes) {
    std::fprintf(stderr, "%s: can't be read; no key was changed\n", kName);
    return;
  }
  std::string error;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!ParseKeyOverrides(text, keys, error))
    std::fprintf(stderr, "%s: %s; no key was changed\n", kName, error.c_str());
}

// Each byte is XORed with the key minus the low byte of its position: key 0x10 gives 0x10, 0x0F,
// and so on, wrapping to 0xFF at position 17. The pattern repeats every 256 bytes, so data handled
// in pieces must be split at multiples of 256.
void ScramblePositions(std::span<uint8_t> bytes, uint8_t key) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<uint8_t>(key - static_cast<uint8_t>(i));
}

// Changes at most the first kScrambledMovieHeadBytes bytes, or all of a shorter entry.
void ScrambleMovieEntryHead(std::span<uint8_t> entry, uint8_t seed) {
  const size_t n = std::min(entry.size(), kScrambledMovieHeadBytes);
  uint8_t key = seed;
  for (size_t i = 0; i < n; ++i) {
    entry[i] ^= key;
    // The cast drops the top bit: seed 0x81 runs 0x81, 0x02, 0x04. After eight shifts the key is
    // 0, and XOR with it changes nothing.
    key = static_cast<uint8_t>(key << 1);
  }
}

}  // namespace platform
