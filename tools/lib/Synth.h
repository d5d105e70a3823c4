#pragma once
// Generated sounds for the demo beyond a plain sine: melodies, sweeps, noise bursts and voice-like
// babble. Samples are interleaved 16-bit at 44,100 Hz, every channel the same but for a slight
// spread in melodies so that music sounds wider than effects.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Note {
  double hz = 0;  // 0: a rest
  int ms = 0;
};

// "c4", "f#5", "bb3" (letter, optional # or b, octave) to Hz; 0 for "r"; negative when unreadable.
double NoteHz(const std::string& name);

// Notes with a soft attack and release, two harmonics, at amplitude (of 32767).
std::vector<int16_t> MelodySamples(const std::vector<Note>& notes, int channels, int amplitude);
// A sine whose pitch moves from fromHz to toHz, fading out.
std::vector<int16_t> SweepSamples(double fromHz, double toHz, int ms, int channels, int amplitude);
// A fixed white-noise burst that decays over ms.
std::vector<int16_t> NoiseSamples(int ms, int channels, int amplitude, uint32_t seed);
// count syllables around baseHz with glides and short gaps, drawn from seed: a voice without words.
std::vector<int16_t> BabbleSamples(uint32_t seed, double baseHz, int count, int channels, int amplitude);
std::vector<int16_t> SilenceSamples(int ms, int channels);

}  // namespace tools
