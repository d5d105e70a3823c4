/*
 * Turns the command line into a RunOptions, stopping at the first problem with a single error
 * message. Each pass of the loop takes one option and, where needed, the argument after it as its
 * value. Plain text options go through a table of member pointers, while numbers and frame dumps
 * have their own branches. Rules between options are checked after the loop, so their order does
 * not matter. On failure the options hold whatever was read before the error.
 */
#include "platform/RunOptions.h"

#include <limits>

#include "platform/Decimal.h"

namespace platform {

const char kRunUsage[] =
    "usage: yomite [options]\n"
    "  --game DIR          run the game in DIR\n"
    "  --headless          no window and no audio device, on a virtual clock\n"
    "  --ticks N           stop after N ticks\n"
    "  --input FILE        scripted input (headless)\n"
    "  --dump-frame T:PATH after tick T write the frame as a BMP (headless, repeatable)\n"
    "  --events PATH       log observable events to PATH\n"
    "  --seed N            seed of the random generator\n"
    "  --wav PATH          write the mixed sound as a WAV file (headless)\n"
    "  --font FILE         font file for message text\n"
    "  --help              this text\n";

namespace {

// Returns false so that a caller can set the message and fail in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Ties an option name to the string member it fills, so another plain text option needs only a
// table row to be parsed.
struct TextOption {
  std::string_view name;
  std::string RunOptions::*field;
};
constexpr TextOption kTextOptions[] = {
    {"--game", &RunOptions::gameDir},   {"--input", &RunOptions::inputPath}, {"--events", &RunOptions::eventsPath},
    {"--wav", &RunOptions::wavPath},    {"--font", &RunOptions::fontPath},
};

const TextOption* FindTextOption(std::string_view name) {
  for (const TextOption& o : kTextOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

}  // namespace

bool ParseRunOptions(std::span<const std::string_view> args, RunOptions& options, std::string& error) {
  // The tests for repeated options rely on fields being unset, so values from an earlier call must
  // go first.
  options = RunOptions{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const TextOption* text = FindTextOption(arg);
    // An option named here also needs its own branch below; without one it would reach the last
    // branch, which dereferences text, with a null pointer.
    const bool takesValue = text || arg == "--ticks" || arg == "--dump-frame" || arg == "--seed";
    if (arg == "--headless" || arg == "--help") {
      bool& flag = arg == "--headless" ? options.headless : options.help;
      if (flag) return Fail(error, std::string(arg) + " given twice");
      flag = true;
      continue;
    }
    if (!takesValue) return Fail(error, "unknown option '" + std::string(arg) + "'");
    if (i + 1 == args.size()) return Fail(error, std::string(arg) + " needs a value");
    // The next argument is the value whatever it looks like: "--game --headless" sets the
    // directory to "--headless".
    const std::string_view value = args[++i];
    if (arg == "--ticks") {
      int64_t n = 0;
      if (options.ticks) return Fail(error, "--ticks given twice");
      if (!ParseDecimal(value, 0, std::numeric_limits<int64_t>::max(), n)) {
        return Fail(error, "--ticks: not a tick count: '" + std::string(value) + "'");
      }
      options.ticks = n;
    } else if (arg == "--seed") {
      int64_t n = 0;
      if (options.seed) return Fail(error, "--seed given twice");
      // The limits are 0 to 4294967295, the range that the cast below keeps unchanged.
      if (!ParseDecimal(value, 0, std::numeric_limits<uint32_t>::max(), n)) {
        return Fail(error, "--seed: not a 32-bit seed: '" + std::string(value) + "'");
      }
      options.seed = static_cast<uint32_t>(n);
    } else if (arg == "--dump-frame") {
      // The first colon splits the value, so the path may hold more of them: "5:C:out.bmp" gives
      // tick 5 and path "C:out.bmp". An empty path is refused.
      const size_t colon = value.find(':');
      int64_t tick = 0;
      if (colon == std::string_view::npos || colon + 1 == value.size() ||
          !ParseDecimal(value.substr(0, colon), 0, std::numeric_limits<int64_t>::max(), tick)) {
        return Fail(error, "--dump-frame: expected TICK:PATH, got '" + std::string(value) + "'");
      }
      options.frameDumps.push_back({tick, std::string(value.substr(colon + 1))});
    } else {
      std::string& field = options.*(text->field);
      // An empty field means not given yet. That is why an empty value is refused: a repeat after
      // it would go unnoticed.
      if (!field.empty()) return Fail(error, std::string(arg) + " given twice");
      if (value.empty()) return Fail(error, std::string(arg) + " needs a value");
      field = std::string(value);
    }
  }
  // Asking for help does not skip these checks: "--help --wav a.wav" still fails without
  // --headless.
  if (!options.headless) {
    if (!options.inputPath.empty()) return Fail(error, "--input needs --headless");
    if (!options.frameDumps.empty()) return Fail(error, "--dump-frame needs --headless");
    if (!options.wavPath.empty()) return Fail(error, "--wav needs --headless");
  }
  return true;
}

}  // namespace platform
