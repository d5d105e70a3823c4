// yomite-pack: writes the engine's data files from plain inputs. See Usage() or run with --help.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lib/FileBytes.h"
#include "lib/JpegMovie.h"
#include "lib/MovieClip.h"
#include "lib/MoviePack.h"
#include "lib/NameList.h"
#include "lib/PictureArchive.h"
#include "lib/PromptArt.h"
#include "lib/ScenarioArchive.h"
#include "lib/ScriptText.h"
#include "lib/SoundArchive.h"
#include "lib/SystemIni.h"
#include "platform/Keys.h"

namespace {

// The defaults and limits quoted here are repeated as literals in the parsers below (8000 in
// ParseTone, 90 in JpegMovie, 64 in MoviePack is not quoted), so a change there needs one here
// too.
constexpr const char* kUsage =
    "usage: yomite-pack COMMAND OUT ARGUMENTS...\n"
    "\n"
    "  scenario OUT [--key HEX] [--end-entry] SCRIPT...\n"
    "      a scenario archive (\"data02.qvx\", \"data03.qvx\"); script n is the n-th file, read as UTF-8\n"
    "      when it is valid UTF-8 (converted to CP932), else as CP932\n"
    "  systemini OUT --title T [--first S] [--caption1 C] [--caption2 C] [--caption3 C]\n"
    "                [--size 0|1] [--key HEX]\n"
    "      \"System.ini\"\n"
    "  screens OUT PICTURE...     a screen archive (\"Data00.qvx\", \"Data07.qvx\")\n"
    "  sprites OUT PICTURE...     a sprite archive (\"data01.qvx\", \"data08.qvx\", \"data05.qvx\")\n"
    "  frames OUT PICTURE...      raw frames (\"data05.qvx\" for frame animations), all one size\n"
    "  namelist OUT NAME...       a name list (\"data01.lst\", \"data05.lst\")\n"
    "  sounds OUT TONE...         an Ogg sound archive of mono sounds (\"data04.qvx\", \"Snd\\data00.qvx\", ...)\n"
    "  music OUT TONE...          an Ogg sound archive of stereo music (\"data05.qvx\")\n"
    "  pcmsounds OUT TONE...      a raw PCM sound archive of mono sounds\n"
    "  jpegmovie OUT [--quality Q] [--444] --movie PICTURE... [--movie PICTURE...]...\n"
    "      a JPEG frame-movie file: each --movie starts a movie, each PICTURE is one frame (JPEG\n"
    "      quality Q, 1-100, default 90; 4:2:0 colour unless --444)\n"
    "  moviepack OUT [--constant HEX] [--seed HEX] MOVIE...\n"
    "      a movie pack: each MOVIE is a movie file, or a generated movie\n"
    "      mpeg|asf:WxH:MS:RRGGBB[,RRGGBB...][:HZ] (each colour for MS ms at 25 frames a second,\n"
    "      MPEG-1 or Windows Media, with a tone of HZ when given)\n"
    "\n"
    "Texts and names on the command line are taken as UTF-8 when valid (written as CP932), else as CP932.\n"
    "\n"
    "PICTURE is a PNG file or a generated picture (colours RRGGBB in hexadecimal):\n"
    "  fill:WxH:RRGGBB\n"
    "  gradient:WxH:RRGGBB:RRGGBB[:v]   left to right, or top to bottom with :v\n"
    "  checker:WxH:CELL:RRGGBB:RRGGBB\n"
    "  disc:WxH:RRGGBB                  an opaque ellipse on a transparent ground\n"
    "  prompt                           the Yes/No prompt's art (800x600: band, lit buttons, question strips)\n"
    "\n"
    "TONE is a generated sound: tone:HZ:MS[:AMPLITUDE] (a sine, amplitude of 32767, default 8000)\n"
    "or silence:MS.\n"
    "\n"
    "Keys default to the engine's built-in values. Exit code 0 on success, 1 on bad input.\n";

// The constant false lets a caller report and give up in one statement. The message is printed
// where the detail is known, and main only turns the false into exit code 1.
bool Fail(const std::string& message) {
  std::fprintf(stderr, "yomite-pack: %s\n", message.c_str());
  return false;
}

// The whole text must be one number from 0 to max. It is copied because strtoul needs a
// terminating zero, which a view cut out of a longer string lacks. A leading sign is refused since
// strtoul would wrap "-1" round to a huge value. value may be overwritten even when the result is
// false, so use it only after true.
bool ParseNumber(std::string_view text, int base, unsigned long max, unsigned long& value) {
  if (text.empty()) return false;
  std::string s(text);
  char* end = nullptr;
  value = std::strtoul(s.c_str(), &end, base);
  return *end == '\0' && s[0] != '-' && s[0] != '+' && value <= max;
}

// "5A" and "0x5A" give the same key, while "100" is 256 and refused. key is assigned only on
// success, so the caller's default stands until a good value arrives.
bool ParseKey(std::string_view text, uint8_t& key) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  unsigned long v;
  if (!ParseNumber(text, 16, 0xFF, v)) return Fail("bad key '" + std::string(text) + "' (one hexadecimal byte)");
  key = static_cast<uint8_t>(v);
  return true;
}

// Empty parts are kept, so "a::b" gives three parts and an empty text gives one; the result
// therefore has a first element even then, and callers read it without a test. The parts are views
// into text, whose storage must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The length test makes the digits line up with the channels and refuses short forms such as
// "FFF". "FF8000" becomes 255, 128, 0, the casts dropping the higher channels after each shift.
bool ParseColour(std::string_view text, tools::Rgb& colour) {
  unsigned long v;
  if (text.size() != 6 || !ParseNumber(text, 16, 0xFFFFFF, v)) return false;
  colour = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  return true;
}

// Each side may be at most 4096. Zero passes here, and MakeMovie adds its own test against it.
// width and height change only when both sides parse.
bool ParseSize(std::string_view text, int& width, int& height) {
  std::vector<std::string_view> wh = Split(text, 'x');
  unsigned long w, h;
  if (wh.size() != 2 || !ParseNumber(wh[0], 10, 4096, w) || !ParseNumber(wh[1], 10, 4096, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The text before the first ':' picks the generator; with no match the entire argument is a PNG
// path, so a path holding a drive letter and colon still arrives whole. A file really called
// "prompt" has to be given as "./prompt".
bool MakePicture(const std::string& contents, tools::Picture& picture) {
  std::vector<std::string_view> f = Split(contents, ':');
  const std::string_view kind = f[0];
  int w = 0, h = 0;
  tools::Rgb a, b;
  unsigned long cell;
  bool ok;
  if (kind == "fill") {
    // The field count comes first in each of these tests, because && then keeps f[1] and later
    // fields from being read when they don't exist.
    ok = f.size() == 3 && ParseSize(f[1], w, h) && ParseColour(f[2], a);
    if (ok) picture = tools::SolidPicture(w, h, a);
  } else if (kind == "gradient") {
    // A fifth field is accepted only as "v", which is why the count alone can serve as the
    // top-to-bottom flag below.
    ok = (f.size() == 4 || (f.size() == 5 && f[4] == "v")) && ParseSize(f[1], w, h) && ParseColour(f[2], a) &&
         ParseColour(f[3], b);
    if (ok) picture = tools::GradientPicture(w, h, a, b, f.size() == 5);
  } else if (kind == "checker") {
    // cell has no initial value, so it must be compared with zero only after ParseNumber has
    // succeeded.
    ok = f.size() == 5 && ParseSize(f[1], w, h) && ParseNumber(f[2], 10, 4096, cell) && cell > 0 &&
         ParseColour(f[3], a) && ParseColour(f[4], b);
    if (ok) picture = tools::CheckerPicture(w, h, static_cast<int>(cell), a, b);
  } else if (kind == "prompt") {
    ok = f.size() == 1;
    if (ok) picture = tools::PromptArtPicture();
  } else if (kind == "disc") {
    ok = f.size() == 3 && ParseSize(f[1], w, h) && ParseColour(f[2], a);
    if (ok) picture = tools::DiscPicture(w, h, a);
  } else {
    // This branch returns by itself: ok is never set here, and the failure message has to cover
    // both a missing file and a misspelt description.
    std::optional<tools::Picture> png = tools::LoadPng(contents);
    if (!png) return Fail("can't read '" + contents + "' as a PNG file or a picture description");
    picture = std::move(*png);
    return true;
  }
  if (!ok) return Fail("bad picture description '" + contents + "'");
  return true;
}

// The commands call this as their last step, once all their input has been parsed and packed, so
// bad input is reported before the output is touched.
bool Write(const std::string& out, const std::vector<uint8_t>& bytes) {
  if (!tools::WriteFileBytes(out, bytes)) return Fail("can't write '" + out + "'");
  return true;
}

bool ToCp932(std::string_view text, std::string& cp932) {
  std::optional<std::string> converted = tools::ScriptTextToCp932(text);
  if (!converted) return Fail("'" + std::string(text) + "' has a character CP932 lacks");
  cp932 = std::move(*converted);
  return true;
}

// Options and scripts may be mixed in any order. The key and the end-entry flag are used once,
// after the loop, so they cover the entire archive wherever they stand, and a repeated --key takes
// the last value. The order of the scripts sets their numbers: inserting one shifts those after
// it.
bool Scenario(const std::string& out, const std::vector<std::string>& args) {
  uint8_t key = platform::ScrambleKeys{}.ScenarioKey;
  bool endEntry = false;
  std::vector<std::string> scripts;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--key") {
      if (i + 1 == args.size()) return Fail("--key needs a value");
      if (!ParseKey(args[++i], key)) return false;
    } else if (args[i] == "--end-entry") {
      endEntry = true;
    } else {
      std::optional<std::vector<uint8_t>> bytes = tools::ReadFileBytes(args[i]);
      if (!bytes) return Fail("can't read '" + args[i] + "'");
      // Pointer and length are passed together because the file's bytes carry no terminating zero.
      std::optional<std::string> text = tools::ScriptTextToCp932({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
      if (!text) return Fail("'" + args[i] + "' has a character CP932 lacks");
      scripts.push_back(std::move(*text));
    }
  }
  if (scripts.empty()) return Fail("scenario needs at least one script");
  return Write(out, tools::BuildScenarioArchive(scripts, key, endEntry));
}

// Arguments are read strictly in pairs, so the test for a missing value can come before the option
// is recognised. Whatever follows an option is its value, even if it looks like another option.
bool SystemIni(const std::string& out, const std::vector<std::string>& args) {
  tools::SystemIniContents contents;
  uint8_t key = platform::ScrambleKeys{}.SystemIniKey;
  bool hasTitle = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    if (i + 1 == args.size()) return Fail("'" + opt + "' needs a value");
    const std::string& value = args[++i];
    if (opt == "--title") {
      hasTitle = true;
      if (!ToCp932(value, contents.title)) return false;
    } else if (opt == "--first") {
      if (!ToCp932(value, contents.first)) return false;
    } else if (opt == "--caption1" || opt == "--caption2" || opt == "--caption3") {
      // The option's last character selects the slot: "--caption3" gives '3' - '1' = 2.
      if (!ToCp932(value, contents.captions[static_cast<size_t>(opt.back() - '1')])) return false;
    } else if (opt == "--size") {
      if (value != "0" && value != "1") return Fail("--size takes 0 (640 x 480) or 1 (800 x 600)");
      contents.screenSize = static_cast<uint8_t>(value[0] - '0');
    } else if (opt == "--key") {
      if (!ParseKey(value, key)) return false;
    } else {
      return Fail("unknown option '" + opt + "'");
    }
  }
  // The flag records that the option was given, not that its text has content, so an explicit
  // empty title is accepted.
  if (!hasTitle) return Fail("systemini needs --title");
  // The limit counts bytes after conversion, not characters: 23 two-byte characters take 46 and
  // fit, 24 take 48 and don't. BuildSystemIni would write longer strings without complaint, so the
  // check belongs here.
  if (contents.first.size() > 47 || contents.title.size() > 47) return Fail("the first string and the title hold at most 47 bytes");
  // 47 bytes leave at least one zero at the end of each 48-byte caption.
  for (const std::string& c : contents.captions)
    if (c.size() > 47) return Fail("a caption holds at most 47 bytes");
  return Write(out, tools::BuildSystemIni(contents, key));
}

// Each picture goes to the index of its argument, so the command line order is the entry order.
// One bad picture ends the command before anything is written.
bool Pictures(const std::string& command, const std::string& out, const std::vector<std::string>& args) {
  if (args.empty()) return Fail(command + " needs at least one picture");
  std::vector<tools::Picture> pictures(args.size());
  for (size_t i = 0; i < args.size(); ++i)
    if (!MakePicture(args[i], pictures[i])) return false;
  // "frames" is what remains for the last branch, as main sends only three commands here; a fourth
  // would silently become raw frames unless it gets a branch of its own.
  std::optional<std::vector<uint8_t>> bytes = command == "screens"   ? tools::BuildScreenArchive(pictures)
                                              : command == "sprites" ? tools::BuildSpriteArchive(pictures)
                                                                     : tools::BuildRawFrames(pictures);
  if (!bytes) return Fail("raw frames must all have one size");
  return Write(out, *bytes);
}

// Unlike the picture and sound commands, this one accepts no arguments at all and then builds the
// list from zero names.
bool NameList(const std::string& out, const std::vector<std::string>& args) {
  std::vector<std::string> names(args.size());
  for (size_t i = 0; i < args.size(); ++i)
    if (!ToCp932(args[i], names[i])) return false;
  return Write(out, tools::BuildNameList(names));
}

bool ParseTone(const std::string& contents, int channels, tools::Tone& tone) {
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t colon = contents.find(':', at);
    parts.push_back(contents.substr(at, colon == std::string::npos ? std::string::npos : colon - at));
    if (colon == std::string::npos) break;
    at = colon + 1;
  }
  // The default amplitude survives when the fourth field is left out, and hz stays 0 for silence.
  unsigned long hz = 0, ms = 0, amplitude = 8000;
  // At most one of the two can hold, since they need different first words, so only the matching
  // one fills ms.
  const bool silence = parts[0] == "silence" && parts.size() == 2 && ParseNumber(parts[1], 10, 600000, ms);
  const bool sine = parts[0] == "tone" && (parts.size() == 3 || parts.size() == 4) &&
                    ParseNumber(parts[1], 10, 20000, hz) && ParseNumber(parts[2], 10, 600000, ms) &&
                    (parts.size() == 3 || ParseNumber(parts[3], 10, 32767, amplitude));
  if ((!silence && !sine) || ms == 0) return Fail("bad sound '" + contents + "' (tone:HZ:MS[:AMPLITUDE] or silence:MS)");
  // 44,100 Hz is 44.1 samples a millisecond, kept in integers by multiplying first: 250 ms gives
  // 110250 / 10 = 11025, and 5 ms gives 220 with the half dropped. The longest sound, 600,000 ms,
  // gives 264,600,000 before the division, which fits 32 bits. Silence is a tone of amplitude 0.
  tone = {channels, static_cast<uint32_t>(ms * 441 / 10), static_cast<double>(hz), silence ? 0 : static_cast<int>(amplitude)};
  return true;
}

bool Sounds(const std::string& command, const std::string& out, const std::vector<std::string>& args) {
  if (args.empty()) return Fail(command + " needs at least one sound");
  const bool music = command == "music";
  std::vector<tools::OggSoundEntry> entries;
  std::vector<std::vector<uint8_t>> pcm;
  for (const std::string& contents : args) {
    tools::Tone tone;
    if (!ParseTone(contents, music ? 2 : 1, tone)) return false;
    // Raw PCM bypasses the Vorbis encoder. entries then stays empty, which is why this command
    // must also leave below before the Ogg archive is built.
    if (command == "pcmsounds") {
      pcm.push_back(tools::TonePcmBytes(tone));
      continue;
    }
    std::optional<tools::OggSoundEntry> entry = tools::ToneEntry(tone);
    if (!entry) return Fail("the Vorbis encoder failed on '" + contents + "'");
    entries.push_back(std::move(*entry));
  }
  if (command == "pcmsounds") return Write(out, tools::BuildPcmSoundArchive(pcm));
  std::string error;
  // The flag is true for effects and false for music, matching the mono or stereo choice made
  // above.
  std::optional<std::vector<uint8_t>> bytes = tools::BuildOggSoundArchive(entries, !music, error);
  if (!bytes) return Fail(error);
  return Write(out, *bytes);
}

// Frames are encoded as they are met, so --quality and --444 affect only the frames after them:
// "--movie a.png --quality 50 b.png" encodes the first at 90 and the second at 50.
bool JpegMovie(const std::string& out, const std::vector<std::string>& args) {
  unsigned long quality = 90;
  bool fullChroma = false;
  std::vector<std::vector<std::vector<uint8_t>>> movies;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--quality") {
      // ParseNumber has no lower bound, so zero needs its own test. The check for a following
      // argument must stay first, as it guards args[i + 1].
      if (i + 1 == args.size() || !ParseNumber(args[i + 1], 10, 100, quality) || quality == 0)
        return Fail("--quality takes 1-100");
      ++i;
    } else if (args[i] == "--444") {
      fullChroma = true;
    } else if (args[i] == "--movie") {
      movies.emplace_back();
    } else {
      // Without an open movie there is no last list to append to, and back() on an empty vector is
      // undefined.
      if (movies.empty()) return Fail("a frame before the first --movie");
      tools::Picture picture;
      if (!MakePicture(args[i], picture)) return false;
      std::optional<std::vector<uint8_t>> frame = tools::EncodeJpeg(picture, static_cast<int>(quality), fullChroma);
      if (!frame) return Fail("can't encode '" + args[i] + "'");
      movies.back().push_back(std::move(*frame));
    }
  }
  if (movies.empty()) return Fail("jpegmovie needs at least one --movie");
  std::optional<std::vector<uint8_t>> bytes = tools::BuildJpegMovieFile(movies);
  if (!bytes) return Fail("each movie needs 1-1024 frames, none above 16 MB");
  return Write(out, *bytes);
}

// As with pictures, the first field decides: "mpeg" and "asf" start a description, and other text
// is a path whose file is taken byte for byte, with its format left unchecked here.
bool MakeMovie(const std::string& contents, std::vector<uint8_t>& movie) {
  std::vector<std::string_view> f = Split(contents, ':');
  const bool mpeg = f[0] == "mpeg";
  if (!mpeg && f[0] != "asf") {
    std::optional<std::vector<uint8_t>> bytes = tools::ReadFileBytes(contents);
    if (!bytes) return Fail("can't read '" + contents + "' as a movie file or a movie description");
    movie = std::move(*bytes);
    return true;
  }
  int w = 0, h = 0;
  unsigned long ms = 0, hz = 0;
  std::vector<tools::Rgb> colours;
  // One frame at 25 a second lasts 40 ms, so a shorter time would give a colour no frame at all.
  // Times are rounded down to whole frames: 1000 ms is 25 frames, 100 ms is 2.
  bool ok = (f.size() == 4 || f.size() == 5) && ParseSize(f[1], w, h) && w > 0 && h > 0 &&
            ParseNumber(f[2], 10, 600000, ms) && ms >= 40 && (f.size() == 4 || ParseNumber(f[4], 10, 20000, hz));
  if (ok) {
    // ok stays false after the first bad colour. Later rounds still add entries, but the list is
    // dropped by the test that follows.
    for (std::string_view c : Split(f[3], ',')) {
      tools::Rgb rgb;
      ok = ok && ParseColour(c, rgb);
      colours.push_back(rgb);
    }
  }
  if (!ok) return Fail("bad movie description '" + contents + "' (mpeg|asf:WxH:MS:RRGGBB[,RRGGBB...][:HZ])");
  movie = tools::ColourMovie(mpeg ? platform::MovieFormat::Mpeg1System : platform::MovieFormat::WindowsMedia, colours,
                             static_cast<int>(ms / 40), w, h, static_cast<double>(hz));
  if (movie.empty()) return Fail("the movie encoder failed on '" + contents + "'");
  return true;
}

// The constant and seed apply to the pack as one, wherever they stand among the movies. constant
// is an unsigned long because ParseNumber writes that type; its limit of 0xFFFFFFFF lets the later
// cast to 32 bits keep the full value.
bool MoviePack(const std::string& out, const std::vector<std::string>& args) {
  const platform::ScrambleKeys defaults;
  unsigned long constant = defaults.PackConstant;
  uint8_t seed = defaults.PackSeed;
  std::vector<std::vector<uint8_t>> movies;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--constant" || args[i] == "--seed") {
      if (i + 1 == args.size()) return Fail(args[i] + " needs a value");
      std::string_view value = args[++i];
      // i has already moved on to the value, so the option's name is one place back.
      if (args[i - 1] == "--seed") {
        if (!ParseKey(value, seed)) return false;
        continue;
      }
      if (value.starts_with("0x") || value.starts_with("0X")) value.remove_prefix(2);
      if (!ParseNumber(value, 16, 0xFFFFFFFFul, constant)) return Fail("bad pack constant '" + std::string(value) + "'");
      continue;
    }
    std::vector<uint8_t> movie;
    if (!MakeMovie(args[i], movie)) return false;
    movies.push_back(std::move(movie));
  }
  // The count is known only after the loop, because options and movies share the argument list.
  if (movies.empty() || movies.size() > 64) return Fail("moviepack takes 1 to 64 movies");
  return Write(out, tools::BuildMoviePack(movies, static_cast<uint32_t>(constant), seed));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // A command and an output path are the minimum, which also makes begin() + 2 below valid;
  // whether more is needed is left to each command. Usage goes to stderr with code 1 here, but to
  // stdout with code 0 when asked for.
  if (args.size() < 2) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const std::string command = args[0];
  const std::string out = args[1];
  const std::vector<std::string> rest(args.begin() + 2, args.end());
  bool ok;
  if (command == "scenario") {
    ok = Scenario(out, rest);
  } else if (command == "systemini") {
    ok = SystemIni(out, rest);
  } else if (command == "screens" || command == "sprites" || command == "frames") {
    ok = Pictures(command, out, rest);
  } else if (command == "namelist") {
    ok = NameList(out, rest);
  } else if (command == "sounds" || command == "music" || command == "pcmsounds") {
    ok = Sounds(command, out, rest);
  } else if (command == "jpegmovie") {
    ok = JpegMovie(out, rest);
  } else if (command == "moviepack") {
    ok = MoviePack(out, rest);
  } else {
    ok = Fail("unknown command '" + command + "' (see --help)");
  }
  return ok ? 0 : 1;
}
