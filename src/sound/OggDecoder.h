#pragma once
// The in-memory Ogg Vorbis decoder: a whole compressed sound in memory, handed to libogg in
// 4,096-byte blocks, one page decoded a step straight into the buffer that plays it as interleaved
// signed 16-bit samples. One routine set, many instances (music, line channels, voice, the
// sound-effect decode slots, the background-voice slots), each with all its state for itself.
#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstddef>
#include <cstdint>

namespace sound {

constexpr size_t OggInputBlock = 4096;
constexpr size_t OggStagingBytes = 8192;
// The spare bytes a loader allocates behind a payload.
constexpr size_t OggPayloadSlack = 8192;

// Starts zeroed (a static, or `OggDecodeState s{}`); open and close keep it consistent after that.
struct OggDecodeState {
  ogg_sync_state sync;
  ogg_page page;
  ogg_stream_state stream;
  ogg_packet packet;
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  size_t sourcePosition;  // bytes of the payload passed so far (moves in whole blocks)
  size_t payloadLength;
  size_t handedOver;      // bytes given to the sync layer
  size_t lastBlockSize;
  const uint8_t* payload;
  uint8_t* destination;
  size_t bytesWritten;
  size_t limit;           // the destination's size
  int ended;
  int open;
  int samplesPerChannel;  // converted at a time: 4,096 div channels
  // Which parts of the libraries' state are initialised, so close clears exactly those.
  bool syncInit;
  bool streamInit;
  bool infoInit;
  bool dspInit;
  bool blockInit;
  int16_t staging[OggStagingBytes / 2];
};

// 1 ready, -1 not a readable Ogg Vorbis stream, 0 the sync layer gave no input buffer.
// headersAnywhere: the music instance reads on until its headers are complete; every other
// instance needs all header pages inside the first block.
int OggOpen(OggDecodeState& s, const uint8_t* payload, size_t length, size_t limit, bool headersAnywhere);
// One page into destination (the whole locked buffer, `limit` bytes). 1 when the stream is done
// or the instance is not open, else 0.
int OggDecodeStep(OggDecodeState& s, uint8_t* destination);
// Allowed on a closed instance.
void OggClose(OggDecodeState& s);

// One decoded float sample as the buffer stores it: sample x 32767 truncated, clamped to 16 bits.
// Clamping before the truncating conversion gives the same result and keeps the cast defined.
inline int16_t OggSampleToPcm16(float sample) {
  double v = static_cast<double>(sample) * 32767.0;
  v = v > -32768.0 ? v : -32768.0;  // NaN included
  v = v < 32767.0 ? v : 32767.0;
  return static_cast<int16_t>(static_cast<int32_t>(v));
}

// The instances.
constexpr int LineChannelCount = 5;
// Sound-effect decode slots: 0-4 the sound effects, then one for each looping background effect, so
// that a sound effect never takes over the decoder of a loop that is still being filled.
constexpr int BgEffectDecodeSlotFirst = 5;
constexpr int SeDecodeSlotCount = BgEffectDecodeSlotFirst + 5;
constexpr int BgVoiceSlotCount = 5;

int BgmOggOpen(const uint8_t* payload, size_t length, size_t limit);
int BgmOggDecode(uint8_t* destination);
void BgmOggClose();
int VoiceOggOpen(const uint8_t* payload, size_t length, size_t limit);
int VoiceOggDecode(uint8_t* destination);
void VoiceOggClose();
int ChannelOggOpen(const uint8_t* payload, size_t length, size_t limit, int channel);
int ChannelOggDecode(uint8_t* destination, int channel);
void ChannelOggClose(int channel);
int SeOggOpen(const uint8_t* payload, size_t length, size_t limit, int slot);
int SeOggDecode(uint8_t* destination, int slot);
void SeOggClose(int slot);
int BgVoiceOggOpen(const uint8_t* payload, size_t length, size_t limit, int slot);
int BgVoiceOggDecode(uint8_t* destination, int slot);
void BgVoiceOggClose(int slot);

// Bytes the instance has written into its destination so far (the decode threads publish it).
size_t BgmOggWritten();
size_t VoiceOggWritten();
size_t ChannelOggWritten(int channel);
size_t SeOggWritten(int slot);
size_t BgVoiceOggWritten(int slot);

}  // namespace sound
