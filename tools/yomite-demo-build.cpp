// yomite-demo-build: writes the demo game folder from the sources in demo/.
//   yomite-demo-build DEMO_DIR GAME_DIR
// DEMO_DIR holds "recipe.txt" (what goes into which file) and the scripts it names; every
// picture and sound is generated here. Recipe lines (# starts a comment):
//   title|first|caption1|caption2|caption3 TEXT       "System.ini"
//   scenario FILE SCRIPT...                           a scenario archive, script n the n-th
//   layout FILE SOURCE                                a layout archive, a section ending at each '$'
//   namelist FILE NAME...                             a name list
//   screen|sprite|plate FILE ENTRY WxH BASE...        a picture, then indented shape lines
//   raw FILE FRAME WxH BASE...                         a raw frame at FRAME x its size in FILE, behind
//                                                     the file's archive (the gap zeroed)
//   sound|music FILE ENTRY KIND...                    a mono sound or stereo music entry
//   movie FILE ENTRY WxH FRAMES BASE...               an MPEG-1 movie pack entry (25 frames a
//                                                     second), then indented shape lines
//   moviefile FILE WxH FRAMES BASE...                 an MPEG-1 movie file, the same way
//   jpegmovie FILE MOVIE WxH FRAMES BASE...           a movie of a JPEG frame-movie file, the same way
// BASE: fill RGB [A] | clear | gradient RGB RGB v|h | checker CELL RGB RGB (A: a sprite's alpha, 255
// unless given)
// Shapes: rect X Y W H RGB [A] | ellipse X Y W H RGB [A] | gradient X Y W H RGB RGB v|h [A]
//         radial CX CY R RGB RGB [A] | frame X Y W H T RGB [A] | scatter X Y W H COUNT SIZE SEED RGB [A]
//         text X Y PX RGB TEXT
// KIND: tone HZ MS AMP | sweep HZ HZ MS AMP | noise MS AMP SEED | silence MS
//       melody BEAT_MS AMP NOTE[:BEATS]... | babble SEED HZ COUNT AMP
// In a movie's shape lines a number A~B moves from A at the first frame to B at the last.
// Entries left out between two given ones are blank: black, transparent or a short silence.
// Texts are UTF-8 and written as CP932. FILE may hold '\' (a game path); folders are made.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lib/FileBytes.h"
#include "lib/JpegMovie.h"
#include "lib/LayoutArchive.h"
#include "lib/MoviePack.h"
#include "lib/NameList.h"
#include "lib/NamePlateArchive.h"
#include "lib/PictureArchive.h"
#include "lib/ScenarioArchive.h"
#include "lib/ScriptText.h"
#include "lib/SettingsFiles.h"
#include "lib/Shapes.h"
#include "lib/SoundArchive.h"
#include "lib/Synth.h"
#include "lib/SystemIni.h"
#include "platform/Keys.h"
#include "platform/MovieEncoder.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Screen, Sprite, Plate, Sound, Music };

struct Archive {
  Kind kind;
  std::map<int, tools::Picture> pictures;
  std::map<int, tools::OggSoundEntry> sounds;
};

// A movie drawn frame by frame: its base line (as a picture line without FRAMES) and shape lines.
struct Movie {
  bool jpeg = false;  // a movie of a JPEG frame-movie file, else of a movie pack
  int frames = 0;
  std::vector<std::string> base;
  std::vector<std::string> shapes;
};

struct Build {
  fs::path demo, game;
  tools::SystemIniContents ini;
  std::map<std::string, Archive> archives;
  std::map<std::string, std::map<int, tools::Picture>> rawFrames;  // by file, then frame number
  std::map<std::string, std::map<int, Movie>> movies;
  std::map<std::string, Movie> movieFiles;
  std::string file;  // recipe position, for errors
  int line = 0;
};

bool Fail(const Build& b, const std::string& message) {
  std::fprintf(stderr, "yomite-demo-build: %s:%d: %s\n", b.file.c_str(), b.line, message.c_str());
  return false;
}

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  return t;
}

// The text after the first n tokens.
std::string Rest(const std::string& text, size_t n) {
  size_t at = 0;
  for (size_t k = 0; k <= n; ++k) {
    at = text.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    if (k == n) break;
    at = text.find_first_of(" \t", at);
  }
  return text.substr(at);
}

bool Int(const std::string& s, int& v) {
  char* end = nullptr;
  const long l = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || l < -100000 || l > 1000000) return false;
  v = static_cast<int>(l);
  return true;
}

bool Colour(const std::string& s, tools::Rgb& c) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(s.c_str(), &end, 16);
  if (s.size() != 6 || *end != '\0') return false;
  c = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  return true;
}

bool Cp932(const Build& b, const std::string& utf8, std::string& out) {
  std::optional<std::string> c = tools::ScriptTextToCp932(utf8);
  if (!c) return Fail(b, "'" + utf8 + "' has a character CP932 lacks");
  out = std::move(*c);
  return true;
}

fs::path GamePath(const Build& b, std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return b.game / name;
}

bool Write(const Build& b, const std::string& name, const std::vector<uint8_t>& bytes) {
  const fs::path path = GamePath(b, name);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (!tools::WriteFileBytes(path.string(), bytes)) return Fail(b, "can't write " + path.string());
  return true;
}

bool ReadText(const Build& b, const std::string& name, std::string& cp932) {
  std::optional<std::vector<uint8_t>> bytes = tools::ReadFileBytes((b.demo / name).string());
  if (!bytes) return Fail(b, "can't read " + name);
  return Cp932(b, std::string(bytes->begin(), bytes->end()), cp932);
}

Archive& ArchiveOf(Build& b, const std::string& file, Kind kind) {
  auto [it, added] = b.archives.try_emplace(file, Archive{kind, {}, {}});
  return it->second;
}

bool Base(const Build& b, const std::vector<std::string>& t, Kind kind, tools::Picture& p) {
  // t: kind FILE ENTRY WxH BASE...
  int w = 0, h = 0;
  const size_t x = t[3].find('x');
  if (x == std::string::npos || !Int(t[3].substr(0, x), w) || !Int(t[3].substr(x + 1), h) || w <= 0 || h <= 0 ||
      w > 4096 || h > 4096)
    return Fail(b, "bad size '" + t[3] + "'");
  tools::Rgb c1, c2;
  int cell = 0, alpha = 255;
  const std::string& base = t[4];
  if (base == "fill" && (t.size() == 6 || (t.size() == 7 && Int(t[6], alpha) && alpha >= 0 && alpha <= 255)) &&
      Colour(t[5], c1)) {
    p = tools::SolidPicture(w, h, c1);
  } else if (base == "clear" && t.size() == 5) {
    p = tools::SolidPicture(w, h, {});
  } else if (base == "gradient" && t.size() == 8 && Colour(t[5], c1) && Colour(t[6], c2) && (t[7] == "v" || t[7] == "h")) {
    p = tools::GradientPicture(w, h, c1, c2, t[7] == "v");
  } else if (base == "checker" && t.size() == 8 && Int(t[5], cell) && Colour(t[6], c1) && Colour(t[7], c2)) {
    p = tools::CheckerPicture(w, h, cell, c1, c2);
  } else {
    return Fail(b, "bad picture base");
  }
  if (kind != Kind::Screen)
    p.alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), static_cast<uint8_t>(base == "clear" ? 0 : alpha));
  return true;
}

bool Shape(const Build& b, const std::string& text, tools::Picture& p) {
  const std::vector<std::string> t = Tokens(text);
  std::vector<int> n;
  tools::Rgb c1, c2;
  auto ints = [&](size_t from, size_t count) {
    n.assign(count, 0);
    if (t.size() < from + count) return false;
    for (size_t k = 0; k < count; ++k)
      if (!Int(t[from + k], n[k])) return false;
    return true;
  };
  // The optional alpha after the fixed arguments.
  auto alpha = [&](size_t at, int& a) {
    a = 255;
    return t.size() == at || (t.size() == at + 1 && Int(t[at], a) && a >= 0 && a <= 255);
  };
  int a;
  const std::string& s = t[0];
  if ((s == "rect" || s == "ellipse") && ints(1, 4) && t.size() >= 6 && Colour(t[5], c1) && alpha(6, a)) {
    (s == "rect" ? tools::FillRect : tools::FillEllipse)(p, n[0], n[1], n[2], n[3], c1, a);
  } else if (s == "gradient" && ints(1, 4) && t.size() >= 8 && Colour(t[5], c1) && Colour(t[6], c2) &&
             (t[7] == "v" || t[7] == "h") && alpha(8, a)) {
    tools::FillGradient(p, n[0], n[1], n[2], n[3], c1, c2, t[7] == "v", a);
  } else if (s == "radial" && ints(1, 3) && t.size() >= 6 && Colour(t[4], c1) && Colour(t[5], c2) && alpha(6, a)) {
    tools::FillRadial(p, n[0], n[1], n[2], c1, c2, a);
  } else if (s == "frame" && ints(1, 5) && t.size() >= 7 && Colour(t[6], c1) && alpha(7, a)) {
    tools::FrameRect(p, n[0], n[1], n[2], n[3], n[4], c1, a);
  } else if (s == "scatter" && ints(1, 7) && t.size() >= 9 && Colour(t[8], c1) && alpha(9, a)) {
    tools::Scatter(p, n[0], n[1], n[2], n[3], n[4], n[5], static_cast<uint32_t>(n[6]), c1, a);
  } else if (s == "text" && ints(1, 3) && t.size() >= 6 && Colour(t[4], c1)) {
    std::string cp932;
    if (!Cp932(b, Rest(text, 5), cp932)) return false;
    if (!tools::DrawText(p, n[0], n[1], n[2], cp932, c1)) return Fail(b, "no font for the text");
  } else {
    return Fail(b, "bad shape '" + text + "'");
  }
  return true;
}

// The shape line at frame n of `frames`: each A~B becomes the number between them.
std::string ShapeAtFrame(const std::string& text, int n, int frames) {
  std::string out;
  std::istringstream in(text);
  out = text.substr(0, text.find_first_not_of(" \t"));
  for (std::string token; in >> token;) {
    const size_t tilde = token.find('~');
    int a = 0, z = 0;
    if (tilde != std::string::npos && Int(token.substr(0, tilde), a) && Int(token.substr(tilde + 1), z))
      token = std::to_string(a + (z - a) * n / std::max(frames - 1, 1));
    out += token + ' ';
  }
  return out;
}

// Frame n of a movie: its base with every shape at that frame.
bool DrawMovieFrame(const Build& b, const Movie& m, const tools::Picture& base, int n, tools::Picture& p) {
  p = base;
  for (const std::string& shape : m.shapes)
    if (!Shape(b, ShapeAtFrame(shape, n, m.frames), p)) return false;
  return true;
}

std::vector<uint8_t> EncodeDemoMovie(const Build& b, const Movie& m, bool& ok) {
  tools::Picture base;
  ok = Base(b, m.base, Kind::Screen, base);
  if (!ok) return {};
  platform::MovieClip clip;
  clip.width = base.width;
  clip.height = base.height;
  clip.frames = m.frames;
  clip.quantiser = 6;
  clip.draw = [&](int n, uint8_t* bgr, int stride) {
    tools::Picture p;
    ok = DrawMovieFrame(b, m, base, n, p) && ok;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const tools::Rgb c = tools::GetPixel(p, x, y);
        uint8_t* d = bgr + y * stride + x * 3;
        d[0] = c.b, d[1] = c.g, d[2] = c.r;
      }
  };
  std::vector<uint8_t> bytes = platform::EncodeMovie(clip);
  ok = ok && !bytes.empty();
  return bytes;
}

// A JPEG frame-movie file of the movies 0, 1, 2 ... given.
bool WriteJpegMovies(const Build& b, const std::string& file, const std::map<int, Movie>& entries) {
  std::vector<std::vector<std::vector<uint8_t>>> movies;
  for (const auto& [n, m] : entries) {
    if (n != static_cast<int>(movies.size())) return Fail(b, "a frame-movie file's movies must be 0, 1, 2 ...");
    tools::Picture base, frame;
    if (!Base(b, m.base, Kind::Screen, base)) return false;
    movies.emplace_back();
    for (int k = 0; k < m.frames; ++k) {
      if (!DrawMovieFrame(b, m, base, k, frame)) return false;
      movies.back().push_back(*tools::EncodeJpeg(frame, 85));
    }
  }
  std::optional<std::vector<uint8_t>> bytes = tools::BuildJpegMovieFile(movies);
  if (!bytes) return Fail(b, "the frame-movie file can't hold these frames");
  return Write(b, file, *bytes);
}

bool Sound(const Build& b, const std::vector<std::string>& t, int channels, std::vector<int16_t>& out) {
  // t: sound|music FILE ENTRY KIND...
  std::vector<int> n;
  auto ints = [&](size_t from, size_t count) {
    n.assign(count, 0);
    if (t.size() != from + count) return false;
    for (size_t k = 0; k < count; ++k)
      if (!Int(t[from + k], n[k])) return false;
    return true;
  };
  const std::string& kind = t[3];
  if (kind == "tone" && ints(4, 3)) {
    tools::Tone tone{channels, static_cast<uint32_t>(std::max(n[1], 1)) * 441 / 10, static_cast<double>(n[0]), n[2]};
    out = tools::ToneSamples(tone);
  } else if (kind == "sweep" && ints(4, 4)) {
    out = tools::SweepSamples(n[0], n[1], n[2], channels, n[3]);
  } else if (kind == "noise" && ints(4, 3)) {
    out = tools::NoiseSamples(n[0], channels, n[1], static_cast<uint32_t>(n[2]));
  } else if (kind == "silence" && ints(4, 1)) {
    out = tools::SilenceSamples(n[0], channels);
  } else if (kind == "babble" && ints(4, 4)) {
    out = tools::BabbleSamples(static_cast<uint32_t>(n[0]), n[1], n[2], channels, n[3]);
  } else if (kind == "melody" && t.size() > 6) {
    int beat, amp;
    if (!Int(t[4], beat) || !Int(t[5], amp)) return Fail(b, "bad melody");
    std::vector<tools::Note> notes;
    for (size_t k = 6; k < t.size(); ++k) {
      const size_t colon = t[k].find(':');
      const double hz = tools::NoteHz(t[k].substr(0, colon));
      const double beats = colon == std::string::npos ? 1.0 : std::atof(t[k].c_str() + colon + 1);
      if (hz < 0 || beats <= 0 || beats > 64) return Fail(b, "bad note '" + t[k] + "'");
      notes.push_back({hz, static_cast<int>(beat * beats)});
    }
    out = tools::MelodySamples(notes, channels, amp);
  } else {
    return Fail(b, "bad sound");
  }
  if (out.empty()) return Fail(b, "empty sound");
  return true;
}

bool Entry(const Build& b, const std::string& s, int& entry) {
  if (!Int(s, entry) || entry < 0 || entry > 4095) return Fail(b, "bad entry number '" + s + "'");
  return true;
}

bool ReadRecipe(Build& b) {
  b.file = (b.demo / "recipe.txt").string();
  std::ifstream in(b.file);
  if (!in) return Fail(b, "can't read the recipe");
  tools::Picture* picture = nullptr;
  Movie* movie = nullptr;
  for (std::string text; std::getline(in, text);) {
    ++b.line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // A text shape or a caption keeps its '#'.
    const std::vector<std::string> first = Tokens(text);
    if (first.empty() || first[0][0] == '#') continue;
    const bool keepsHash = first[0] == "text" || first[0] == "title" || first[0].rfind("caption", 0) == 0;
    if (!keepsHash && text.find('#') != std::string::npos) text.resize(text.find('#'));
    const std::vector<std::string> t = Tokens(text);
    if (text[0] == ' ' || text[0] == '\t') {
      if (movie) {
        movie->shapes.push_back(text);
        continue;
      }
      if (!picture) return Fail(b, "a shape outside a picture");
      if (!Shape(b, text, *picture)) return false;
      continue;
    }
    picture = nullptr;
    movie = nullptr;
    const std::string& d = t[0];
    if (d == "title" || d == "first" || d == "caption1" || d == "caption2" || d == "caption3") {
      std::string v;
      if (!Cp932(b, Rest(text, 1), v)) return false;
      if (v.size() > 47) return Fail(b, "longer than 47 bytes");
      if (d == "title") b.ini.title = v;
      else if (d == "first") b.ini.first = v;
      else b.ini.captions[static_cast<size_t>(d.back() - '1')] = v;
    } else if (d == "scenario" && t.size() >= 3) {
      std::vector<std::string> scripts(t.size() - 2);
      for (size_t k = 2; k < t.size(); ++k)
        if (!ReadText(b, t[k], scripts[k - 2])) return false;
      if (!Write(b, t[1], tools::BuildScenarioArchive(scripts, platform::ScrambleKeys{}.ScenarioKey))) return false;
    } else if (d == "layout" && t.size() == 3) {
      std::string source;
      if (!ReadText(b, t[2], source)) return false;
      std::vector<std::string> sections;
      for (size_t at = 0; at < source.size();) {
        const size_t end = source.find('$', at);
        if (end == std::string::npos) break;
        sections.push_back(source.substr(at, end + 1 - at));
        at = end + 1;
      }
      if (!Write(b, t[1], tools::BuildLayoutArchive(sections, platform::ScrambleKeys{}.LayoutKey))) return false;
    } else if (d == "namelist" && t.size() >= 3) {
      std::vector<std::string> names(t.size() - 2);
      for (size_t k = 2; k < t.size(); ++k)
        if (!Cp932(b, t[k], names[k - 2])) return false;
      if (!Write(b, t[1], tools::BuildNameList(names))) return false;
    } else if ((d == "screen" || d == "sprite" || d == "plate") && t.size() >= 5) {
      const Kind kind = d == "screen" ? Kind::Screen : d == "sprite" ? Kind::Sprite : Kind::Plate;
      Archive& a = ArchiveOf(b, t[1], kind);
      int entry;
      if (a.kind != kind) return Fail(b, t[1] + " holds another kind of entry");
      if (!Entry(b, t[2], entry)) return false;
      if (a.pictures.count(entry)) return Fail(b, "entry " + t[2] + " given twice");
      picture = &a.pictures[entry];
      if (!Base(b, t, kind, *picture)) return false;
    } else if (d == "raw" && t.size() >= 5) {
      int frame;
      if (!Entry(b, t[2], frame)) return false;
      std::map<int, tools::Picture>& frames = b.rawFrames[t[1]];
      if (frames.count(frame)) return Fail(b, "frame " + t[2] + " given twice");
      picture = &frames[frame];
      if (!Base(b, t, Kind::Screen, *picture)) return false;
    } else if ((d == "sound" || d == "music") && t.size() >= 5) {
      const Kind kind = d == "sound" ? Kind::Sound : Kind::Music;
      Archive& a = ArchiveOf(b, t[1], kind);
      int entry;
      if (a.kind != kind) return Fail(b, t[1] + " holds another kind of entry");
      if (!Entry(b, t[2], entry)) return false;
      const int channels = kind == Kind::Music ? 2 : 1;
      std::vector<int16_t> samples;
      if (!Sound(b, t, channels, samples)) return false;
      tools::OggSoundEntry e{tools::EncodeSamplesOgg(samples, channels), static_cast<uint32_t>(samples.size() * 2)};
      if (e.ogg.empty()) return Fail(b, "the Vorbis encoder failed");
      a.sounds[entry] = std::move(e);
    } else if ((d == "movie" || d == "jpegmovie") && t.size() >= 6) {
      int entry, frames;
      if (!Entry(b, t[2], entry)) return false;
      const int maxFrames = d == "jpegmovie" ? 1024 : 3000;
      if (!Int(t[4], frames) || frames < 1 || frames > maxFrames) return Fail(b, "bad frame count '" + t[4] + "'");
      std::map<int, Movie>& inFile = b.movies[t[1]];
      if (!inFile.empty() && inFile.begin()->second.jpeg != (d == "jpegmovie"))
        return Fail(b, t[1] + " holds another kind of movie");
      movie = &inFile[entry];
      movie->jpeg = d == "jpegmovie";
      movie->frames = frames;
      movie->base = {t[0], t[1], t[2], t[3]};
      movie->base.insert(movie->base.end(), t.begin() + 5, t.end());
    } else if (d == "moviefile" && t.size() >= 5) {
      int frames;
      if (!Int(t[3], frames) || frames < 1 || frames > 3000) return Fail(b, "bad frame count '" + t[3] + "'");
      movie = &b.movieFiles[t[1]];
      movie->frames = frames;
      movie->base = {t[0], t[1], "0", t[2]};
      movie->base.insert(movie->base.end(), t.begin() + 4, t.end());
    } else {
      return Fail(b, "unknown line '" + text + "'");
    }
  }
  return true;
}

// The file's raw frames behind what it holds: frame n at n x the frame's size, all of one size.
bool AppendRawFrames(const Build& b, const std::string& file, std::vector<uint8_t>& bytes) {
  const auto it = b.rawFrames.find(file);
  if (it == b.rawFrames.end()) return true;
  const size_t frameBytes = it->second.begin()->second.pixels.size();
  for (const auto& [n, p] : it->second) {
    if (p.pixels.size() != frameBytes) return Fail(b, "raw frames of different sizes");
    const size_t at = static_cast<size_t>(n) * frameBytes;
    if (bytes.size() > at) return Fail(b, "raw frame " + std::to_string(n) + " overlaps what lies before it");
    bytes.resize(at, 0);
    bytes.insert(bytes.end(), p.pixels.begin(), p.pixels.end());
  }
  return true;
}

bool WriteArchives(Build& b) {
  b.line = 0;
  for (auto& [file, a] : b.archives) {
    b.file = file;
    std::optional<std::vector<uint8_t>> bytes;
    if (a.kind == Kind::Sound || a.kind == Kind::Music) {
      std::vector<tools::OggSoundEntry> entries;
      for (auto& [n, e] : a.sounds) {
        while (static_cast<int>(entries.size()) < n) {
          const std::vector<int16_t> gap = tools::SilenceSamples(100, a.kind == Kind::Music ? 2 : 1);
          entries.push_back({tools::EncodeSamplesOgg(gap, a.kind == Kind::Music ? 2 : 1), static_cast<uint32_t>(gap.size() * 2)});
        }
        entries.push_back(e);
      }
      std::string error;
      bytes = tools::BuildOggSoundArchive(entries, a.kind == Kind::Sound, error);
      if (!bytes) return Fail(b, error);
    } else {
      std::vector<tools::Picture> pictures;
      const tools::Picture& first = a.pictures.begin()->second;
      for (auto& [n, p] : a.pictures) {
        while (static_cast<int>(pictures.size()) < n) {
          pictures.push_back(tools::SolidPicture(first.width, first.height, {}));
          if (a.kind != Kind::Screen) pictures.back().alpha.assign(pictures.back().pixels.size() / 3, 0);
        }
        pictures.push_back(p);
      }
      if (a.kind == Kind::Screen) bytes = tools::BuildScreenArchive(pictures);
      if (a.kind == Kind::Sprite) bytes = tools::BuildSpriteArchive(pictures);
      if (a.kind == Kind::Plate)
        bytes = tools::BuildNamePlateArchive(pictures[0], std::vector<tools::Picture>(pictures.begin() + 1, pictures.end()));
      if (!bytes) return Fail(b, "the pictures don't fit the archive (a name plate's names must have its size)");
    }
    if (!AppendRawFrames(b, file, *bytes) || !Write(b, file, *bytes)) return false;
  }
  for (const auto& [file, frames] : b.rawFrames) {
    if (b.archives.count(file)) continue;
    b.file = file;
    std::vector<uint8_t> bytes;
    if (!AppendRawFrames(b, file, bytes) || !Write(b, file, bytes)) return false;
  }
  for (auto& [file, entries] : b.movies) {
    b.file = file;
    if (entries.begin()->second.jpeg) {
      if (!WriteJpegMovies(b, file, entries)) return false;
      continue;
    }
    std::vector<std::vector<uint8_t>> movies;
    for (auto& [n, m] : entries) {
      if (n != static_cast<int>(movies.size())) return Fail(b, "a movie pack's entries must be 0, 1, 2 ...");
      bool ok = false;
      movies.push_back(EncodeDemoMovie(b, m, ok));
      if (!ok) return Fail(b, "the movie's pictures or its encoder failed");
    }
    const platform::ScrambleKeys keys;
    if (!Write(b, file, tools::BuildMoviePack(movies, keys.PackConstant, keys.PackSeed))) return false;
  }
  for (auto& [file, m] : b.movieFiles) {
    b.file = file;
    bool ok = false;
    const std::vector<uint8_t> bytes = EncodeDemoMovie(b, m, ok);
    if (!ok) return Fail(b, "the movie's pictures or its encoder failed");
    if (!Write(b, file, bytes)) return false;
  }
  b.file = "System.ini";
  return Write(b, "System.ini", tools::BuildSystemIni(b.ini, platform::ScrambleKeys{}.SystemIniKey));
}

}  // namespace

int main(int argc, char** argv) {
  // Settings the player would have chosen, written before the first run: full screen, wide.
  bool fullScreen = false;
  bool wide = false;
  int at = 1;
  for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; ++at) {
    const std::string option = argv[at];
    if (option == "--full-screen") {
      fullScreen = true;
    } else if (option == "--wide") {
      wide = true;
    } else {
      break;
    }
  }
  if (argc - at != 2) {
    std::fputs("usage: yomite-demo-build [--full-screen] [--wide] DEMO_DIR GAME_DIR\n", stderr);
    return 1;
  }
  Build b;
  b.demo = argv[at];
  b.game = argv[at + 1];
  std::error_code ec;
  fs::create_directories(b.game, ec);
  if (!ReadRecipe(b) || !WriteArchives(b)) return 1;
  if (fullScreen || wide) {
    tools::SettingsContents settings;
    settings.FullScreenFlag = fullScreen ? 1 : 0;
    settings.wideOption = wide ? 1 : 0;
    // The engine reads its settings only beside a flag file: one with nothing read yet.
    b.file = "data\\System.qvx";
    if (!Write(b, b.file, tools::BuildSettingsFile(settings, b.ini.title))) return 1;
    b.file = "data\\Flag.qvx";
    if (!Write(b, b.file, *tools::BuildFlagFile({}, {}, b.ini.title))) return 1;
  }
  return 0;
}
