/*
 * Builds a movie in memory from a drawing callback and an optional sine tone, as MPEG-1 with MP2
 * sound or ASF with WMV2 and WMA sound. Both streams must be added before the header is written;
 * then each picture is drawn, converted to YUV and encoded, followed by the sound due up to its
 * end. Packets pass through the muxer and its I/O callbacks into a byte vector, which is returned
 * after both encoders are flushed and the trailer is written. A failing step returns an empty
 * vector.
 */
#include "platform/MovieEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Audio.h"

namespace platform {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kAvioBufferBytes = 32 * 1024;

// The muxer's output: a growing byte vector it may seek back into.
struct Output {
  std::vector<uint8_t> bytes;
  int64_t position = 0;

  // This FFmpeg's writer callback takes the bytes as non-const.
  static int Write(void* opaque, uint8_t* data, int size) {
    auto* o = static_cast<Output*>(opaque);
    // The position may lie inside the bytes, where the muxer goes back to fill in a header, or
    // past their end, where the gap is filled with zeros.
    const size_t end = static_cast<size_t>(o->position) + static_cast<size_t>(size);
    if (end > o->bytes.size()) o->bytes.resize(end);
    std::memcpy(o->bytes.data() + o->position, data, static_cast<size_t>(size));
    o->position = static_cast<int64_t>(end);
    return size;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* o = static_cast<Output*>(opaque);
    whence &= ~AVSEEK_FORCE;
    const auto size = static_cast<int64_t>(o->bytes.size());
    if (whence == AVSEEK_SIZE) return size;
    const int64_t target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? o->position + offset : size + offset;
    if (target < 0) return -1;
    o->position = target;
    return target;
  }
};

struct Encoder {
  AVCodecContext* ctx = nullptr;
  // Belongs to the format context, which frees it; only the codec context is freed here.
  AVStream* stream = nullptr;
  ~Encoder() { avcodec_free_context(&ctx); }
};

// Its destructor does the cleaning up for each early return in EncodeMovie. The I/O context holds
// the address of output, so a Muxer must not be moved once that is set up.
struct Muxer {
  AVFormatContext* format = nullptr;
  AVIOContext* avio = nullptr;
  Output output;
  Encoder video;
  Encoder audio;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* sws = nullptr;

  ~Muxer() {
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    if (avio) {
      av_freep(&avio->buffer);
      avio_context_free(&avio);
    }
    avformat_free_context(format);
  }

  bool AddStream(Encoder& e, const char* codecName, const std::function<void(AVCodecContext*, const AVCodec*)>& setup) {
    const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
    if (!codec) return false;
    e.stream = avformat_new_stream(format, nullptr);
    e.ctx = avcodec_alloc_context3(codec);
    if (!e.stream || !e.ctx) return false;
    setup(e.ctx, codec);
    // Some containers keep the codec's header data once in their own header instead of in the
    // packets. The encoder has to know this before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) e.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e.ctx, codec, nullptr) < 0) return false;
    // Only a wish: writing the header may replace it with a time base that suits the container,
    // which is why Encode converts each timestamp.
    e.stream->time_base = e.ctx->time_base;
    return avcodec_parameters_from_context(e.stream->codecpar, e.ctx) >= 0;
  }

  // Sends one frame (null flushes) and writes every packet it gives.
  bool Encode(Encoder& e, AVFrame* f) {
    if (avcodec_send_frame(e.ctx, f) < 0) return false;
    for (;;) {
      // One frame may give no packet or several. EAGAIN means the encoder wants more input and EOF
      // that a flush is complete, so both count as success.
      const int got = avcodec_receive_packet(e.ctx, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      // In a stream counted in 1/90000, picture 1 at 25 frames a second becomes timestamp 3600.
      av_packet_rescale_ts(packet, e.ctx->time_base, e.stream->time_base);
      packet->stream_index = e.stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }
};

// One sample of every channel of the tone at frame i, in the encoder's sample format.
void PutToneSamples(AVFrame* f, const AVCodecContext* ctx, int64_t first, double hz, int amplitude) {
  const int channels = ctx->ch_layout.nb_channels;
  for (int i = 0; i < f->nb_samples; ++i) {
    // The phase comes from the sample's place in the whole movie, not in this block, so the wave
    // runs on unbroken from one block to the next.
    const double v = amplitude / 32767.0 * std::sin(2 * kPi * hz * static_cast<double>(first + i) / ctx->sample_rate);
    const auto s16 = static_cast<int16_t>(std::lround(v * 32767));
    for (int c = 0; c < channels; ++c) {
      // The formats ending in P keep each channel in a plane of its own; the other two interleave
      // the channels in plane 0.
      switch (ctx->sample_fmt) {
        case AV_SAMPLE_FMT_S16: reinterpret_cast<int16_t*>(f->data[0])[i * channels + c] = s16; break;
        case AV_SAMPLE_FMT_S16P: reinterpret_cast<int16_t*>(f->data[c])[i] = s16; break;
        case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(f->data[0])[i * channels + c] = static_cast<float>(v); break;
        case AV_SAMPLE_FMT_FLTP: reinterpret_cast<float*>(f->data[c])[i] = static_cast<float>(v); break;
        default: break;
      }
    }
  }
}

bool SupportsSampleFormat(const AVCodec* codec, AVSampleFormat want) {
  // An encoder may publish no list at all; the null check then makes the answer false.
  for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
    if (*f == want) return true;
  return false;
}

}  // namespace

std::vector<uint8_t> EncodeMovie(const MovieClip& clip) {
  av_log_set_level(AV_LOG_QUIET);
  const bool mpeg = clip.format == MovieFormat::Mpeg1System;
  if (clip.width <= 0 || clip.height <= 0 || clip.fps <= 0 || clip.frames <= 0 || !clip.draw) return {};
  Muxer m;
  if (!m.packet || !m.frame) return {};
  if (avformat_alloc_output_context2(&m.format, nullptr, mpeg ? "mpeg" : "asf", nullptr) < 0) return {};
  auto* buffer = static_cast<uint8_t*>(av_malloc(kAvioBufferBytes));
  if (!buffer) return {};
  m.avio = avio_alloc_context(buffer, kAvioBufferBytes, 1, &m.output, nullptr, Output::Write, Output::Seek);
  if (!m.avio) {
    av_free(buffer);
    return {};
  }
  m.format->pb = m.avio;
  m.format->flags |= AVFMT_FLAG_CUSTOM_IO;

  const bool videoOk = m.AddStream(m.video, mpeg ? "mpeg1video" : "wmv2", [&](AVCodecContext* c, const AVCodec*) {
    c->width = clip.width;
    c->height = clip.height;
    c->time_base = AVRational{1, clip.fps};
    c->framerate = AVRational{clip.fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = 12;
    c->max_b_frames = 0;
    c->bit_rate = 0;
    c->flags |= AV_CODEC_FLAG_QSCALE;
    // The quality flag above selects a fixed quantiser in place of a bit rate. FFmpeg counts it in
    // lambda units of 118 a step, so quantiser 4 becomes 472.
    c->global_quality = FF_QP2LAMBDA * std::clamp(clip.quantiser, 1, 31);
  });
  if (!videoOk) return {};
  if (clip.toneHz > 0) {
    const bool audioOk = m.AddStream(m.audio, mpeg ? "mp2" : "wmav2", [&](AVCodecContext* c, const AVCodec* codec) {
      c->sample_rate = kSampleRate;
      c->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
      // The fallback is planar float; both choices are among the formats PutToneSamples can fill.
      c->sample_fmt = SupportsSampleFormat(codec, AV_SAMPLE_FMT_S16) ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
      c->bit_rate = 128000;
      c->time_base = AVRational{1, kSampleRate};
    });
    if (!audioOk) return {};
  }
  if (avformat_write_header(m.format, nullptr) < 0) return {};

  std::vector<uint8_t> bgr(static_cast<size_t>(clip.width) * clip.height * 3);
  m.sws = sws_getContext(clip.width, clip.height, AV_PIX_FMT_BGR24, clip.width, clip.height, AV_PIX_FMT_YUV420P,
                         SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!m.sws) return {};
  // 50 pictures at 25 a second last 2 seconds, which is 88200 sound frames.
  const int64_t soundFrames = m.audio.ctx ? int64_t{clip.frames} * kSampleRate / clip.fps : 0;
  int64_t soundDone = 0;
  for (int n = 0; n < clip.frames; ++n) {
    clip.draw(n, bgr.data(), clip.width * 3);
    // Pictures and sound share this one frame. Its old buffer is let go and a new one made each
    // time, because the encoder may still hold the last.
    av_frame_unref(m.frame);
    m.frame->format = AV_PIX_FMT_YUV420P;
    m.frame->width = clip.width;
    m.frame->height = clip.height;
    if (av_frame_get_buffer(m.frame, 0) < 0) return {};
    const uint8_t* src[1] = {bgr.data()};
    const int srcStride[1] = {clip.width * 3};
    sws_scale(m.sws, src, srcStride, 0, clip.height, m.frame->data, m.frame->linesize);
    m.frame->pts = n;
    m.frame->quality = m.video.ctx->global_quality;
    if (!m.Encode(m.video, m.frame)) return {};
    // The sound keeps up with the pictures so that the muxer interleaves them.
    const int64_t soundDue = int64_t{n + 1} * kSampleRate / clip.fps;
    // At 25 pictures a second 1764 sound frames are due after the first, so with blocks of 1152
    // two are written. Blocks are always full, so the sound may end up to one block later than the
    // pictures.
    while (m.audio.ctx && soundDone < soundDue && soundDone < soundFrames) {
      av_frame_unref(m.frame);
      m.frame->format = m.audio.ctx->sample_fmt;
      m.frame->sample_rate = kSampleRate;
      m.frame->nb_samples = m.audio.ctx->frame_size > 0 ? m.audio.ctx->frame_size : 1024;
      if (av_channel_layout_copy(&m.frame->ch_layout, &m.audio.ctx->ch_layout) < 0 ||
          av_frame_get_buffer(m.frame, 0) < 0)
        return {};
      PutToneSamples(m.frame, m.audio.ctx, soundDone, clip.toneHz, clip.toneAmplitude);
      m.frame->pts = soundDone;
      soundDone += m.frame->nb_samples;
      if (!m.Encode(m.audio, m.frame)) return {};
    }
  }
  // Both encoders may hold packets back, and these must be written before the trailer closes the
  // file.
  if (!m.Encode(m.video, nullptr)) return {};
  if (m.audio.ctx && !m.Encode(m.audio, nullptr)) return {};
  if (av_write_trailer(m.format) < 0) return {};
  // Pushes what is left in the I/O buffer into the vector before it is moved out.
  avio_flush(m.avio);
  return std::move(m.output.bytes);
}

}  // namespace platform
