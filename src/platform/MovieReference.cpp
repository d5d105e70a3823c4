/*
 * Decodes the video stream of an in-memory movie with FFmpeg and scales each picture into one
 * caller-owned buffer, which the next picture overwrites. Bytes enter through the Reader
 * callbacks, packets of the chosen stream go to the codec, and a drain step takes out the pictures
 * that are ready before the next packet is read. The frame count starts at -1 and becomes 0 once
 * the codec is open, so it also tells whether decoding may start. Success and failure share one
 * cleanup path.
 */
#include "platform/MovieReference.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// A read position over borrowed bytes, handed to both callbacks as the opaque pointer. The vector
// must outlive the I/O context.
struct Reader {
  const std::vector<uint8_t>* bytes;
  int64_t at = 0;
  static int Read(void* opaque, uint8_t* out, int size) {
    auto* r = static_cast<Reader*>(opaque);
    const int64_t left = static_cast<int64_t>(r->bytes->size()) - r->at;
    // With 10 bytes left, a request for 32768 copies 10; the next call finds 0 left and reports
    // the end with AVERROR_EOF, since AVIO does not take 0 as the end.
    const int n = static_cast<int>(std::min<int64_t>(size, left));
    if (n <= 0) return AVERROR_EOF;
    std::memcpy(out, r->bytes->data() + r->at, static_cast<size_t>(n));
    r->at += n;
    return n;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(opaque);
    const auto size = static_cast<int64_t>(r->bytes->size());
    // FFmpeg may add the force flag to whence, which would spoil the comparisons below. A size
    // query answers without moving the position.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return size;
    const int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? r->at + offset : size + offset;
    if (to < 0 || to > size) return -1;
    r->at = to;
    return to;
  }
};

}  // namespace

int DecodeMovieFramesPlain(const std::vector<uint8_t>& bytes, const char* demuxer, uint8_t* frame, int width,
                           int height, const std::function<void(int n)>& each, MoviePixels pixels) {
  const bool bgr = pixels == MoviePixels::Bgr24BottomUp;
  Reader reader{&bytes};
  auto* buffer = static_cast<uint8_t*>(av_malloc(32 * 1024));
  AVIOContext* avio = avio_alloc_context(buffer, 32 * 1024, 0, &reader, Reader::Read, nullptr, Reader::Seek);
  AVFormatContext* format = avformat_alloc_context();
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* picture = av_frame_alloc();
  SwsContext* sws = nullptr;
  int frames = -1;
  const AVCodec* decoder = nullptr;
  int stream = -1;
  bool opened = false;
  if (avio && format && packet && picture) {
    format->pb = avio;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // A failed open frees the format context.
    opened = avformat_open_input(&format, "", av_find_input_format(demuxer), nullptr) == 0;
    if (opened && avformat_find_stream_info(format, nullptr) >= 0)
      stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  }
  if (stream >= 0 && decoder && (codec = avcodec_alloc_context3(decoder)) &&
      avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0) {
    codec->thread_count = 1;
    if (avcodec_open2(codec, decoder, nullptr) == 0) frames = 0;
  }
  auto drain = [&] {
    // A packet may yield no picture or several, as codecs that reorder pictures hold some back.
    while (avcodec_receive_frame(codec, picture) == 0) {
      sws = sws_getCachedContext(sws, picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
                                 width, height, bgr ? AV_PIX_FMT_BGR24 : AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                 nullptr, nullptr);
      // For bottom-up output the pointer starts at the last row and the stride is negative: at 320
      // x 240 that is 239 * 960 = 229440 bytes in, stepping by -960.
      uint8_t* dst[4] = {bgr ? frame + static_cast<ptrdiff_t>(height - 1) * width * 3 : frame, nullptr, nullptr, nullptr};
      int stride[4] = {bgr ? -width * 3 : width * 4, 0, 0, 0};
      if (sws) sws_scale(sws, picture->data, picture->linesize, 0, picture->height, dst, stride);
      // The callback gets a zero-based number while the buffer holds that picture; it must copy
      // what it wants to keep.
      if (each) each(frames);
      ++frames;
    }
  };
  if (frames == 0) {
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0) drain();
      av_packet_unref(packet);
    }
    // A null packet tells the codec that the input has ended, so the last drain gets the pictures
    // it still held back.
    avcodec_send_packet(codec, nullptr);
    drain();
  }
  sws_freeContext(sws);
  av_frame_free(&picture);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  if (opened) avformat_close_input(&format);
  else avformat_free_context(format);
  // FFmpeg may have replaced the I/O buffer, so it is freed through the context and not through
  // the first pointer. This comes after the format is closed, because custom I/O is left to its
  // owner.
  if (avio) av_freep(&avio->buffer);
  avio_context_free(&avio);
  return frames;
}

}  // namespace platform

