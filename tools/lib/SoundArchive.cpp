/*
 * Synthesises tones, encodes them with libvorbis into Ogg streams held in memory, and packs such
 * streams or raw PCM behind an index of offsets. ToneEntry wraps EncodeToneOgg, which draws its
 * input from ToneSamples; BuildOggSoundArchive uses OggHeaderPagesEnd to check where each stream's
 * headers stop. Both kinds of archive share BuildArchive, which takes the record format as a
 * callable. The noise starts from a constant seed, so a tone gives the same samples each time.
 */
#include "lib/SoundArchive.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "lib/Hex.h"

namespace tools {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kFirstBlock = 4096;
constexpr char kArchiveHead[] = "yomitesn";

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Indices always lead with 8 unread bytes and end with a record that holds the end.
template <typename Record>
std::vector<uint8_t> BuildArchive(size_t recordBytes, size_t count, Record record,
                                  const std::vector<const std::vector<uint8_t>*>& payloads) {
  // The callable must append exactly recordBytes bytes, since the first offset is worked out from
  // that size before any record exists. Payloads of 100 and 50 bytes with 24-byte records start at
  // 8 + 24 x 3 = 80 and at 180, and the last record holds 230.
  std::vector<uint8_t> out;
  AppendText(out, std::string_view(kArchiveHead, 8));
  uint32_t offset = static_cast<uint32_t>(8 + recordBytes * (count + 1));
  for (size_t i = 0; i < count; ++i) {
    record(out, i, offset);
    offset += static_cast<uint32_t>(payloads[i]->size());
  }
  record(out, count, offset);
  for (const std::vector<uint8_t>* p : payloads) out.insert(out.end(), p->begin(), p->end());
  return out;
}

}  // namespace

std::vector<int16_t> ToneSamples(const Tone& tone) {
  std::vector<int16_t> samples(size_t{tone.frames} * tone.channels);
  uint32_t seed = 12345;
  for (uint32_t i = 0; i < tone.frames; ++i) {
    const double v = tone.amplitude * std::sin(2 * kPi * tone.hz * i / 44100.0);
    for (int c = 0; c < tone.channels; ++c) {
      // The noise is drawn afresh for each channel while the sine is shared, so with noise the
      // channels differ.
      seed = seed * 1103515245u + 12345u;
      const double n = tone.noise * ((seed >> 8 & 0xFFFF) / 32767.5 - 1.0);
      // Sine and noise together can pass the 16-bit range; clamping keeps a peak from wrapping to
      // the opposite sign.
      samples[size_t{i} * tone.channels + c] = static_cast<int16_t>(std::clamp(std::lround(v + n), -32768L, 32767L));
    }
  }
  return samples;
}

std::vector<uint8_t> TonePcmBytes(const Tone& tone) {
  std::vector<uint8_t> bytes;
  for (int16_t s : ToneSamples(tone)) {
    bytes.push_back(static_cast<uint8_t>(s));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return bytes;
}

std::vector<uint8_t> EncodeToneOgg(const Tone& tone, size_t commentPadding) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, tone.channels, 44100, 0.1f) != 0) {
    vorbis_info_clear(&info);
    return {};
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  if (commentPadding > 0) vorbis_comment_add_tag(&comment, "PAD", std::string(commentPadding, 'x').c_str());
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x796F6D69);
  ogg_packet id, comm, code;
  vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
  ogg_stream_packetin(&stream, &id);
  ogg_page page;
  // The identification header gets a page of its own, as every reader expects.
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);
  // Flushing after these two packets makes the first audio packet start a new page, which
  // OggHeaderPagesEnd counts on.
  ogg_stream_packetin(&stream, &comm);
  ogg_stream_packetin(&stream, &code);
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  const std::vector<int16_t> samples = ToneSamples(tone);
  constexpr uint32_t kChunk = 1024;
  bool eos = false;
  for (uint32_t at = 0; !eos;) {
    // 4410 frames go in as four chunks of 1024, one of 314 and then an empty one.
    const uint32_t n = std::min(kChunk, tone.frames - at);
    if (n == 0) {
      // A count of zero tells libvorbis the input is over, so that it marks the last packet as end
      // of stream.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (uint32_t i = 0; i < n; ++i) {
        for (int c = 0; c < tone.channels; ++c) buffer[c][i] = samples[size_t{at + i} * tone.channels + c] / 32768.0f;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    // A chunk may complete no block or several, so the encoder is drained before more input goes
    // in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (!eos && ogg_stream_pageout(&stream, &page)) {
          AppendPage(out, page);
          eos = ogg_page_eos(&page) != 0;
        }
      }
    }
    // Input ends here even if no page carrying the end mark has come out yet; the flush below
    // writes what is left.
    if (n == 0) break;
  }
  while (!eos && ogg_stream_flush(&stream, &page)) {
    AppendPage(out, page);
    eos = ogg_page_eos(&page) != 0;
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  // The info goes last because the encoder state refers to it.
  vorbis_info_clear(&info);
  return out;
}

size_t OggHeaderPagesEnd(const std::vector<uint8_t>& ogg) {
  // Walk the pages; the headers end with the page where the third packet is complete.
  size_t at = 0;
  int packets = 0;
  // 27 bytes is the fixed part of a page header; its last byte, at 26, counts the lacing values
  // that follow.
  while (at + 27 <= ogg.size() && ogg[at] == 'O' && ogg[at + 1] == 'g' && ogg[at + 2] == 'g' && ogg[at + 3] == 'S') {
    const size_t segments = ogg[at + 26];
    if (at + 27 + segments > ogg.size()) return 0;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) {
      const uint8_t lacing = ogg[at + 27 + i];
      body += lacing;
      // A lacing value below 255 ends a packet: 600 bytes are 255, 255, 90. A packet can run on
      // into the next page, so the count is kept across pages.
      if (lacing < 255) ++packets;
    }
    at += 27 + segments + body;
    // A header page cut short by the end of the data counts as no headers.
    if (packets >= 3) return at <= ogg.size() ? at : 0;
  }
  return 0;
}

std::optional<OggSoundEntry> ToneEntry(const Tone& tone, size_t commentPadding) {
  OggSoundEntry entry{EncodeToneOgg(tone, commentPadding), tone.frames * static_cast<uint32_t>(tone.channels) * 2};
  if (entry.ogg.empty()) return std::nullopt;
  return entry;
}

std::optional<std::vector<uint8_t>> BuildOggSoundArchive(const std::vector<OggSoundEntry>& entries,
                                                         bool headersInFirstBlock, std::string& error) {
  std::vector<const std::vector<uint8_t>*> payloads;
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t end = OggHeaderPagesEnd(entries[i].ogg);
    // An end of 0, where no headers were found, is refused as well; exactly 4096 passes.
    if (headersInFirstBlock && (end == 0 || end > kFirstBlock)) {
      error = "entry " + std::to_string(i) + ": the Vorbis headers end at byte " + std::to_string(end) +
              ", past the first 4096";
      return std::nullopt;
    }
    payloads.push_back(&entries[i].ogg);
  }
  return BuildArchive(
      24, entries.size(),
      [&](std::vector<uint8_t>& out, size_t i, uint32_t offset) {
        AppendText(out, Hex8(offset));
        AppendText(out, Hex8(i < entries.size() ? entries[i].decodedLength : 0));
        AppendText(out, "00000000");
      },
      payloads);
}

std::vector<uint8_t> BuildPcmSoundArchive(const std::vector<std::vector<uint8_t>>& payloads) {
  std::vector<const std::vector<uint8_t>*> items;
  for (const auto& p : payloads) items.push_back(&p);
  return BuildArchive(
      16, payloads.size(), [](std::vector<uint8_t>& out, size_t, uint32_t offset) { AppendIndexEntry(out, offset); },
      items);
}

}  // namespace tools
