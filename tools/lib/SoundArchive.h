#pragma once
// Sound archives and the generated sounds that go in them.
//   Ogg archives ("data04.qvx", "data05.qvx", "Snd\data00.qvx" .. and the voice archives): 8 unread
//   bytes, then 24-byte records "%08x offset" "%08x decoded length" "00000000", one per entry and a
//   last one holding the end of the last payload (decoded length 0); the Ogg Vorbis streams follow.
//   Raw PCM archives: 16-byte records "%08x offset" "00000000" and the same last record; signed
//   16-bit little-endian mono payloads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// A generated sound: a sine (or silence at amplitude 0) of `frames` frames at 44,100 Hz, with
// optional white noise (a fixed sequence) so that it codes like music rather than a pure tone.
struct Tone {
  int channels = 1;
  uint32_t frames = 4410;
  double hz = 440.0;
  int amplitude = 8000;  // of 32767
  int noise = 0;         // peak of the noise, of 32767
};

// Interleaved 16-bit samples of the tone (every channel the same).
std::vector<int16_t> ToneSamples(const Tone& tone);
// The same as little-endian bytes.
std::vector<uint8_t> TonePcmBytes(const Tone& tone);

// The tone as one Ogg Vorbis stream (libvorbisenc, quality 0.1). commentPadding adds a comment of
// that many bytes, which pushes the setup header further into the stream. Empty on an encoder failure.
std::vector<uint8_t> EncodeToneOgg(const Tone& tone, size_t commentPadding = 0);

// Where the stream's header pages end (the first audio page starts); 0 when it has none.
size_t OggHeaderPagesEnd(const std::vector<uint8_t>& ogg);

struct OggSoundEntry {
  std::vector<uint8_t> ogg;
  uint32_t decodedLength = 0;  // bytes of 16-bit PCM the entry decodes to
};

// An entry of the tone: encoded, and its decoded length (frames x channels x 2).
std::optional<OggSoundEntry> ToneEntry(const Tone& tone, size_t commentPadding = 0);

// headersInFirstBlock: every entry's header pages must end within its first 4,096 bytes (all Ogg
// archives but the music one). Empty, with a reason, when one does not.
std::optional<std::vector<uint8_t>> BuildOggSoundArchive(const std::vector<OggSoundEntry>& entries,
                                                         bool headersInFirstBlock, std::string& error);
std::vector<uint8_t> BuildPcmSoundArchive(const std::vector<std::vector<uint8_t>>& payloads);

}  // namespace tools
