#pragma once
// Writes small movies for fixtures and the demo: MPEG-1 system streams (mpeg1video + mp2) and
// Windows Media (ASF: wmv2 + wmav2), from pictures drawn frame by frame and a generated tone.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

enum class MovieFormat { Mpeg1System, WindowsMedia };

struct MovieClip {
  MovieFormat format = MovieFormat::Mpeg1System;
  int width = 320;
  int height = 240;
  int fps = 25;  // MPEG-1 takes only its standard rates (24, 25, 30, 50, 60)
  int frames = 25;
  // Draws frame n as 24-bit BGR, top row first, rows `stride` bytes apart.
  std::function<void(int n, uint8_t* bgr, int stride)> draw;
  // The fixed quantiser: 2 keeps flat fixture colours within a few levels, larger is smaller.
  int quantiser = 2;
  double toneHz = 0;  // 0: no sound stream
  int toneAmplitude = 8000;  // of 32767
};

// The encoded file's bytes; empty when an encoder is missing or fails.
std::vector<uint8_t> EncodeMovie(const MovieClip& clip);

}  // namespace platform
