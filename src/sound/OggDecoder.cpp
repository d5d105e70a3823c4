/*
 * Turns an Ogg Vorbis sound held in memory into interleaved 16-bit samples, a page at a time.
 * Opening feeds the first block, reads the three Vorbis headers and sets up the synthesis state; a
 * step then takes a page if one is complete, writes its samples to the destination and feeds one
 * more block. Only the payload's pointer is kept, so the caller's memory must stay in place until
 * the last step. The functions at the end pick an instance and pass the call on.
 */
#include "sound/OggDecoder.h"

#include <algorithm>
#include <cstring>

namespace sound {
namespace {

// Hands the next block of the payload to the sync layer (fewer bytes at its end, none past it).
// False when the sync layer gives no buffer.
bool HandOverBlock(OggDecodeState& s) {
  char* buffer = ogg_sync_buffer(&s.sync, OggInputBlock);
  if (!buffer) return false;
  // The position moves by whole blocks and can end up past the payload, so it is compared before
  // the unsigned subtraction. A payload of 5,000 bytes gives 4,096, then 904, then 0 bytes; that
  // last 0 in lastBlockSize is what tells OggDecodeStep that the input has run out.
  const size_t left = s.sourcePosition < s.payloadLength ? s.payloadLength - s.sourcePosition : 0;
  const size_t n = std::min(left, OggInputBlock);
  if (n > 0) std::memcpy(buffer, s.payload + s.sourcePosition, n);
  s.sourcePosition += OggInputBlock;
  ogg_sync_wrote(&s.sync, static_cast<long>(n));
  s.handedOver += n;
  s.lastBlockSize = n;
  return true;
}

int Fail(OggDecodeState& s, int result) {
  // A half-opened instance is closed at once, so no later step can decode from it.
  OggClose(s);
  return result;
}

void ConvertAndCopy(OggDecodeState& s, float** pcm, int m) {
  const int channels = s.info.channels;
  for (int c = 0; c < channels; ++c) {
    const float* from = pcm[c];
    int16_t* to = s.staging + c;
    // The channel number is the first index and the channel count the stride: in stereo the left
    // samples go to 0, 2, 4 and the right ones to 1, 3, 5. With m at most samplesPerChannel,
    // stereo fills 2048 x 2 x 2 = 8,192 bytes, exactly the staging buffer.
    for (int j = 0; j < m; ++j) to[j * channels] = OggSampleToPcm16(from[j]);
  }
  const size_t b = static_cast<size_t>(m) * channels * 2;
  const size_t room = s.limit - s.bytesWritten;
  // The copy is cut at the destination's end, so bytesWritten never passes limit and the
  // subtraction for room cannot wrap. With a limit of 10,000 and 8,192 bytes written, another
  // 8,192 are cut to 1,808, and later calls copy nothing.
  const size_t n = s.bytesWritten + b < s.limit ? b : room;
  std::memcpy(s.destination + s.bytesWritten, s.staging, n);
  s.bytesWritten += n;
}

OggDecodeState bgm;
OggDecodeState voice;
OggDecodeState channels[LineChannelCount];
OggDecodeState seSlots[SeDecodeSlotCount];
OggDecodeState bgVoices[BgVoiceSlotCount];

}  // namespace

int OggOpen(OggDecodeState& s, const uint8_t* payload, size_t length, size_t limit, bool headersAnywhere) {
  // An instance that is still open is released first, so reopening it leaks nothing. From here
  // each flag is set right after its part is initialised, which lets Fail undo an opening that
  // broke off at any point.
  OggClose(s);
  s.open = 1;
  s.handedOver = 0;
  s.lastBlockSize = 0;
  s.bytesWritten = 0;
  s.payload = payload;
  s.payloadLength = length;
  s.sourcePosition = 0;
  s.limit = limit;
  s.destination = nullptr;
  s.ended = 0;
  std::memset(s.staging, 0, sizeof s.staging);
  ogg_sync_init(&s.sync);
  s.syncInit = true;

  if (!HandOverBlock(s)) return Fail(s, 0);
  if (ogg_sync_pageout(&s.sync, &s.page) != 1) return Fail(s, -1);
  ogg_stream_init(&s.stream, ogg_page_serialno(&s.page));
  s.streamInit = true;
  vorbis_info_init(&s.info);
  vorbis_comment_init(&s.comment);
  s.infoInit = true;
  if (ogg_stream_pagein(&s.stream, &s.page) < 0) return Fail(s, -1);
  if (ogg_stream_packetout(&s.stream, &s.packet) != 1) return Fail(s, -1);
  if (vorbis_synthesis_headerin(&s.info, &s.comment, &s.packet) < 0) return Fail(s, -1);

  // The identification header was read above; the comment and setup headers remain. They may share
  // a page or spread over several, so packets are drawn until the page has no complete one left,
  // and only then is the next page fetched.
  int headers = 0;
  while (headers < 2) {
    const int paged = ogg_sync_pageout(&s.sync, &s.page);
    if (paged == 1) {
      ogg_stream_pagein(&s.stream, &s.page);
      while (headers < 2) {
        const int got = ogg_stream_packetout(&s.stream, &s.packet);
        if (got == 0) break;
        if (got < 0) return Fail(s, -1);
        vorbis_synthesis_headerin(&s.info, &s.comment, &s.packet);
        ++headers;
      }
      continue;
    }
    if (paged < 0) continue;  // bytes skipped to the next capture pattern; look again
    if (!headersAnywhere || s.sourcePosition >= s.payloadLength) return Fail(s, -1);
    if (!HandOverBlock(s)) return Fail(s, 0);
  }
  if (!HandOverBlock(s)) return Fail(s, 0);

  // Checked before the division below, which would otherwise divide by zero.
  if (s.info.channels < 1) return Fail(s, -1);
  s.samplesPerChannel = static_cast<int>(OggInputBlock) / s.info.channels;
  if (s.samplesPerChannel < 1 || vorbis_synthesis_init(&s.dsp, &s.info) != 0) return Fail(s, -1);
  s.dspInit = true;
  vorbis_block_init(&s.dsp, &s.block);
  s.blockInit = true;
  s.ended = 0;
  return 1;
}

int OggDecodeStep(OggDecodeState& s, uint8_t* destination) {
  // A closed instance reports itself as done, so a loop that decodes until 1 comes back also ends
  // after a close.
  if (!s.open) return 1;
  s.destination = destination;
  if (ogg_sync_pageout(&s.sync, &s.page) == 1) {
    ogg_stream_pagein(&s.stream, &s.page);
    for (;;) {
      const int got = ogg_stream_packetout(&s.stream, &s.packet);
      if (got == 0) break;
      if (got < 0) continue;  // a gap
      if (vorbis_synthesis(&s.block, &s.packet) == 0) vorbis_synthesis_blockin(&s.dsp, &s.block);
      float** pcm = nullptr;
      int n = 0;
      // The library returns the same samples until vorbis_synthesis_read marks them as used, so
      // the loop ends only because each pass consumes the m samples it converted. A larger n is
      // taken in several passes that fit the staging buffer.
      while ((n = vorbis_synthesis_pcmout(&s.dsp, &pcm)) > 0) {
        const int m = std::min(n, s.samplesPerChannel);
        ConvertAndCopy(s, pcm, m);
        vorbis_synthesis_read(&s.dsp, m);
      }
    }
    if (ogg_page_eos(&s.page)) {
      s.ended = 1;
      return 1;
    }
  }
  if (!s.ended) {
    // A stream without an end-of-stream page finishes here, at the first block that brings no
    // bytes.
    if (!HandOverBlock(s) || s.lastBlockSize == 0) s.ended = 1;
  }
  return s.ended;
}

// The block is cleared before the synthesis state it belongs to, and the info last, because the
// synthesis state refers to it. With the flags reset, a second close clears nothing twice.
// bytesWritten is left alone, so the written count can still be read after the close.
void OggClose(OggDecodeState& s) {
  s.open = 0;
  if (s.streamInit) ogg_stream_clear(&s.stream);
  if (s.syncInit) ogg_sync_clear(&s.sync);
  if (s.blockInit) vorbis_block_clear(&s.block);
  if (s.dspInit) vorbis_dsp_clear(&s.dsp);
  if (s.infoInit) {
    vorbis_comment_clear(&s.comment);
    vorbis_info_clear(&s.info);
  }
  s.syncInit = s.streamInit = s.infoInit = s.dspInit = s.blockInit = false;
  s.payload = nullptr;
  s.destination = nullptr;
  std::memset(s.staging, 0, sizeof s.staging);
}

int BgmOggOpen(const uint8_t* payload, size_t length, size_t limit) { return OggOpen(bgm, payload, length, limit, true); }
int BgmOggDecode(uint8_t* destination) { return OggDecodeStep(bgm, destination); }
void BgmOggClose() { OggClose(bgm); }
size_t BgmOggWritten() { return bgm.bytesWritten; }

int VoiceOggOpen(const uint8_t* payload, size_t length, size_t limit) {
  return OggOpen(voice, payload, length, limit, false);
}
int VoiceOggDecode(uint8_t* destination) { return OggDecodeStep(voice, destination); }
void VoiceOggClose() { OggClose(voice); }
size_t VoiceOggWritten() { return voice.bytesWritten; }

// The channel, like the slot in the functions below, indexes its array directly and must be in
// range already.
int ChannelOggOpen(const uint8_t* payload, size_t length, size_t limit, int channel) {
  return OggOpen(channels[channel], payload, length, limit, false);
}
int ChannelOggDecode(uint8_t* destination, int channel) { return OggDecodeStep(channels[channel], destination); }
void ChannelOggClose(int channel) { OggClose(channels[channel]); }
size_t ChannelOggWritten(int channel) { return channels[channel].bytesWritten; }

int SeOggOpen(const uint8_t* payload, size_t length, size_t limit, int slot) {
  return OggOpen(seSlots[slot], payload, length, limit, false);
}
int SeOggDecode(uint8_t* destination, int slot) { return OggDecodeStep(seSlots[slot], destination); }
void SeOggClose(int slot) { OggClose(seSlots[slot]); }
size_t SeOggWritten(int slot) { return seSlots[slot].bytesWritten; }

int BgVoiceOggOpen(const uint8_t* payload, size_t length, size_t limit, int slot) {
  return OggOpen(bgVoices[slot], payload, length, limit, false);
}
int BgVoiceOggDecode(uint8_t* destination, int slot) { return OggDecodeStep(bgVoices[slot], destination); }
void BgVoiceOggClose(int slot) { OggClose(bgVoices[slot]); }
size_t BgVoiceOggWritten(int slot) { return bgVoices[slot].bytesWritten; }

}  // namespace sound
