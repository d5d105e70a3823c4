/*
 * Turns note lists, sweeps, noise and speech-like babble into interleaved 16-bit samples at 44,100
 * Hz. Each generator but the silent one gets a frame count from Frames, computes one value a
 * frame, shapes it with Envelope and hands it to Append, which writes one clipped sample per
 * channel. Random choices come from the caller's seed, so equal arguments give equal sound.
 */
#include "lib/Synth.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

// 441 / 10 frames a millisecond, rounded down: 15 ms is 661. Negative times count as 0.
size_t Frames(int ms) { return static_cast<size_t>(std::max(ms, 0)) * 441 / 10; }

int16_t Clip(double v) { return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); }

// Rises over the first attack frames and falls over the last release frames.
double Envelope(size_t i, size_t n, size_t attack, size_t release) {
  double e = 1.0;
  if (attack > 0 && i < attack) e = static_cast<double>(i) / attack;
  // Taking the smaller value lets the two ramps overlap in a short sound without a jump.
  if (release > 0 && i + release > n) e = std::min(e, static_cast<double>(n - i) / release);
  return e;
}

void Append(std::vector<int16_t>& out, double v, int channels, double spread) {
  // Channel 0 loses what the others gain, so a spread of 0.1 gives 0.9 and 1.1; mono gets the 0.9.
  for (int c = 0; c < channels; ++c) out.push_back(Clip(v * (c == 0 ? 1.0 - spread : 1.0 + spread)));
}

}  // namespace

double NoteHz(const std::string& name) {
  if (name == "r") return 0;
  // Semitones above c, as octave numbers change at c: a4 is 5 x 12 + 9 = 69, which gives 440 Hz.
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return -1;
  int semitone = kSemitone[name[0] - 'a'];
  size_t at = 1;
  if (name[at] == '#') ++semitone, ++at;
  else if (name[at] == 'b' && at + 1 < name.size()) --semitone, ++at;
  // One octave digit, 0 to 8, must end the name; anything else returns -1, which MelodySamples
  // plays as silence.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return -1;
  const int midi = (name[at] - '0' + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<int16_t> MelodySamples(const std::vector<Note>& notes, int channels, int amplitude) {
  std::vector<int16_t> out;
  for (const Note& note : notes) {
    const size_t n = Frames(note.ms);
    for (size_t i = 0; i < n; ++i) {
      const double t = i / kRate;
      const double w = 2 * kPi * note.hz * t;
      // 1.4 is the sum of the partials' weights, so v stays within -1 to 1.
      const double v = note.hz > 0 ? (std::sin(w) + 0.3 * std::sin(2 * w) + 0.1 * std::sin(3 * w)) / 1.4 : 0;
      Append(out, amplitude * v * Envelope(i, n, 441, n / 3), channels, 0.1 * std::sin(2 * kPi * 0.5 * t));
    }
  }
  return out;
}

std::vector<int16_t> SweepSamples(double fromHz, double toHz, int ms, int channels, int amplitude) {
  std::vector<int16_t> out;
  const size_t n = Frames(ms);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    // Adding up the phase keeps the sweep at the intended frequency; sin(2 pi f t) with a changing
    // f would sweep too far.
    phase += 2 * kPi * (fromHz + (toHz - fromHz) * i / std::max<size_t>(n, 1)) / kRate;
    Append(out, amplitude * std::sin(phase) * Envelope(i, n, 220, n / 2), channels, 0);
  }
  return out;
}

std::vector<int16_t> NoiseSamples(int ms, int channels, int amplitude, uint32_t seed) {
  std::vector<int16_t> out;
  const size_t n = Frames(ms);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double v = ((seed >> 8 & 0xFFFF) / 32767.5 - 1.0) * std::exp(-4.0 * i / std::max<size_t>(n, 1));
    Append(out, amplitude * v * Envelope(i, n, 44, 441), channels, 0);
  }
  return out;
}

std::vector<int16_t> BabbleSamples(uint32_t seed, double baseHz, int count, int channels, int amplitude) {
  std::vector<int16_t> out;
  double phase = 0;
  for (int k = 0; k < count; ++k) {
    seed = seed * 1103515245u + 12345u;
    const int ms = 110 + static_cast<int>((seed >> 8) % 90);
    const double from = baseHz * (0.9 + ((seed >> 16) % 25) / 100.0);
    // The last syllable falls to 0.8 of its start; the others drift by up to 10 percent either
    // way.
    const double to = from * (k + 1 == count ? 0.8 : 1.0 + (((seed >> 20) % 21) - 10) / 100.0);
    const size_t n = Frames(ms);
    for (size_t i = 0; i < n; ++i) {
      const double hz = from + (to - from) * i / n;
      phase += 2 * kPi * hz / kRate;
      // A buzzy tone with a moving second partial reads as a vowel.
      const double v = std::sin(phase) + 0.5 * std::sin(2 * phase) + (0.2 + 0.2 * std::sin(kPi * i / n)) * std::sin(3 * phase);
      Append(out, amplitude * v / 1.9 * Envelope(i, n, 441, 1323), channels, 0);
    }
    // The gap follows the last syllable too.
    const std::vector<int16_t> gap = SilenceSamples(40, channels);
    out.insert(out.end(), gap.begin(), gap.end());
  }
  return out;
}

std::vector<int16_t> SilenceSamples(int ms, int channels) { return std::vector<int16_t>(Frames(ms) * channels, 0); }

}  // namespace tools
