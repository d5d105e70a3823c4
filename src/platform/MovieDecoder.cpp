/*
 * Plays a movie by pulling packets from an FFmpeg demuxer, decoding one frame ahead and handing a
 * frame to the sink once the clock has reached its time. Opening decodes the whole sound up front
 * through a second demuxer, so that afterwards the first one serves the video alone. One mutex per
 * decoder covers its state; either the decode thread or Step drives the same Advance under it.
 * Sink callbacks run with that mutex held, so a sink must not call back into its decoder, except
 * for FramesShown. A source or path must be opened before Run has anything to show.
 */
#include "platform/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Clock.h"

namespace platform {
namespace {

constexpr int kAvioBufferBytes = 32 * 1024;
constexpr int kSoundFrameBytes = 4;  // 16-bit stereo
// Rows of the staging picture: aligned, with room for what the converter writes past the width.
constexpr ptrdiff_t kStagingAlign = 64;
// How long the decode thread rests at most between looks at the clock.
constexpr int kThreadRestMs = 5;

// Holds a MoviePacing value, or -1 while nothing is forced and the backend decides.
std::atomic<int> pacingOverride{-1};

class MemoryByteSource : public MovieByteSource {
 public:
  explicit MemoryByteSource(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}
  size_t ReadBytes(uint8_t* out, size_t count) override {
    const size_t size = bytes_->size();
    if (position_ >= size) return 0;
    const size_t n = std::min(count, size - position_);
    std::memcpy(out, bytes_->data() + position_, n);
    position_ += n;
    return n;
  }
  bool SeekTo(int64_t position) override {
    // A position equal to the size is accepted; the next read there returns 0.
    if (position < 0 || static_cast<uint64_t>(position) > bytes_->size()) return false;
    position_ = static_cast<size_t>(position);
    return true;
  }
  int64_t TotalSize() override { return static_cast<int64_t>(bytes_->size()); }
  // The clone shares the bytes but starts at position 0, wherever this source stands.
  std::unique_ptr<MovieByteSource> Clone() override { return std::make_unique<MemoryByteSource>(bytes_); }

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  size_t position_ = 0;
};

// One demuxer over a source (through our own I/O context) or a path.
struct Demux {
  // Close leaves the source in place, so Open can run again over the same bytes. When it is null,
  // Open reads the path instead.
  std::unique_ptr<MovieByteSource> source;
  // Mirrors the source's own position, which MovieByteSource cannot report; SEEK_CUR is worked out
  // from it.
  int64_t position = 0;
  AVIOContext* avio = nullptr;
  AVFormatContext* format = nullptr;

  Demux() = default;
  Demux(const Demux&) = delete;
  Demux& operator=(const Demux&) = delete;
  ~Demux() { Close(); }

  static int Read(void* opaque, uint8_t* buffer, int size) {
    auto* d = static_cast<Demux*>(opaque);
    if (size <= 0) return AVERROR_EOF;
    const size_t n = d->source->ReadBytes(buffer, static_cast<size_t>(size));
    d->position += static_cast<int64_t>(n);
    // FFmpeg expects an explicit end code from a read callback, so zero bytes are turned into one.
    return n == 0 ? AVERROR_EOF : static_cast<int>(n);
  }

  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* d = static_cast<Demux*>(opaque);
    const int64_t size = d->source->TotalSize();
    // FFmpeg may add this flag to any whence value, and the comparisons below would fail with it
    // set.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return size;
    int64_t target;
    if (whence == SEEK_SET) target = offset;
    else if (whence == SEEK_CUR) target = d->position + offset;
    else if (whence == SEEK_END) target = size + offset;
    else return -1;
    if (!d->source->SeekTo(target)) return -1;
    d->position = target;
    return target;
  }

  bool Open(const std::string& path, const AVInputFormat* forced) {
    Close();
    format = avformat_alloc_context();
    if (!format) return false;
    if (source) {
      if (!source->SeekTo(0)) return Fail();
      position = 0;
      auto* buffer = static_cast<uint8_t*>(av_malloc(kAvioBufferBytes));
      if (!buffer) return Fail();
      // The context keeps this address for its callbacks, so a Demux must stay where it is while
      // open; copying is deleted for that reason.
      avio = avio_alloc_context(buffer, kAvioBufferBytes, 0, this, Read, nullptr, Seek);
      if (!avio) {
        // The context takes over the buffer only once it exists, so until then it is freed by
        // hand.
        av_free(buffer);
        return Fail();
      }
      format->pb = avio;
      format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    // A failed open frees the format context.
    if (avformat_open_input(&format, source ? "" : path.c_str(), forced, nullptr) < 0) return Fail();
    if (avformat_find_stream_info(format, nullptr) < 0) return Fail();
    return true;
  }

  bool Fail() {
    Close();
    return false;
  }

  void Close() {
    // The format context goes first, since it may still use the I/O context. With custom I/O
    // FFmpeg leaves that one to us, and its buffer is freed through the context because FFmpeg may
    // have replaced the one Open allocated.
    avformat_close_input(&format);
    if (avio) {
      av_freep(&avio->buffer);
      avio_context_free(&avio);
    }
  }
};

int64_t StreamStartMs(const AVStream* s) {
  if (s->start_time == AV_NOPTS_VALUE) return 0;
  // With a time base of 1/90000, a start of 45000 gives 500 ms.
  return av_rescale_q(s->start_time, s->time_base, AVRational{1, 1000});
}

// The whole sound stream as 16-bit stereo at 44.1 kHz, shifted so that its time zero is the
// video's: silence in front when it starts later, its head dropped when it starts earlier.
std::vector<int16_t> DecodeWholeSound(Demux& demux, int index, int64_t videoStartMs) {
  std::vector<int16_t> pcm;
  AVStream* stream = demux.format->streams[index];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return pcm;
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  SwrContext* swr = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  // Counted in 16-bit samples, not bytes, as are all sizes of pcm below.
  const size_t limit = kMaxSoundBufferBytes / sizeof(int16_t);
  bool ok = ctx && packet && frame && avcodec_parameters_to_context(ctx, stream->codecpar) >= 0;
  if (ok) {
    ctx->thread_count = 1;
    ok = avcodec_open2(ctx, codec, nullptr) >= 0;
  }
  // Some decoders give a channel count without saying which channels they are; the resampler needs
  // a real layout, so the usual one for that count is taken.
  if (ok && ctx->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_default(&ctx->ch_layout, ctx->ch_layout.nb_channels);
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  ok = ok && ctx->sample_rate > 0 &&
       swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, kSampleRate, &ctx->ch_layout, ctx->sample_fmt,
                           ctx->sample_rate, 0, nullptr) >= 0 &&
       swr_init(swr) >= 0;

  auto convert = [&](const uint8_t** in, int inSamples) {
    // This is an upper bound: pcm grows by that much, then is cut back to what the conversion
    // really gave. A failed conversion adds nothing.
    const int room = swr_get_out_samples(swr, inSamples);
    if (room <= 0) return;
    const size_t at = pcm.size();
    // A piece that might pass the limit is left out, so an overlong sound loses samples but the
    // movie still opens.
    if (at + static_cast<size_t>(room) * 2 > limit) return;
    pcm.resize(at + static_cast<size_t>(room) * 2);
    auto* out = reinterpret_cast<uint8_t*>(pcm.data() + at);
    const int got = swr_convert(swr, &out, room, in, inSamples);
    pcm.resize(at + static_cast<size_t>(std::max(got, 0)) * 2);
  };
  auto drain = [&] {
    while (avcodec_receive_frame(ctx, frame) == 0) {
      convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      av_frame_unref(frame);
    }
  };
  if (ok) {
    while (av_read_frame(demux.format, packet) >= 0) {
      if (packet->stream_index == index && avcodec_send_packet(ctx, packet) >= 0) drain();
      av_packet_unref(packet);
    }
    // The null packet makes the decoder give up the frames it still holds; the empty conversion
    // after it does the same for the resampler. Without both, the end of the sound would be lost.
    avcodec_send_packet(ctx, nullptr);
    drain();
    convert(nullptr, 0);
  }
  // Reached on failure too: each of these accepts a null pointer, and the sound is then simply
  // empty.
  av_frame_free(&frame);
  av_packet_free(&packet);
  swr_free(&swr);
  avcodec_free_context(&ctx);

  // A sound starting 100 ms after the video gives 4410 frames, so 8820 zero samples go in front;
  // one starting 100 ms before it loses its first 8820 samples, or all of them if it is shorter.
  const int64_t shiftFrames = (StreamStartMs(stream) - videoStartMs) * kSampleRate / 1000;
  if (shiftFrames > 0 && static_cast<size_t>(shiftFrames) * 2 + pcm.size() <= limit) {
    pcm.insert(pcm.begin(), static_cast<size_t>(shiftFrames) * 2, 0);
  } else if (shiftFrames < 0) {
    pcm.erase(pcm.begin(), pcm.begin() + static_cast<ptrdiff_t>(std::min(pcm.size(), static_cast<size_t>(-shiftFrames) * 2)));
  }
  return pcm;
}

// The stepped decoders; never destroyed, so a decoder still held at exit can leave it.
std::mutex& SteppedMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::vector<MovieDecoder*>& SteppedDecoders() {
  static auto* list = new std::vector<MovieDecoder*>;
  return *list;
}

}  // namespace

std::unique_ptr<MovieByteSource> MakeMemoryByteSource(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  return std::make_unique<MemoryByteSource>(std::move(bytes));
}

MoviePacing DefaultMoviePacing() {
  const int forced = pacingOverride.load();
  if (forced >= 0) return static_cast<MoviePacing>(forced);
  return IsHeadless() ? MoviePacing::Stepped : MoviePacing::Threads;
}

void SetDefaultMoviePacing(MoviePacing pacing) { pacingOverride = static_cast<int>(pacing); }
void ResetDefaultMoviePacing() { pacingOverride = -1; }

// The methods below expect the caller to hold the mutex. The exceptions are ThreadLoop, which
// takes it itself, and the destructor, which takes it only to set quit and frees the rest after
// the thread has ended.
struct MovieDecoder::Impl {
  explicit Impl(MoviePacing p) : pacing(p) {}

  const MoviePacing pacing;
  // Guards everything below; the decode thread holds it while it decodes and shows a frame.
  std::mutex mutex;
  std::condition_variable wake;
  std::thread thread;
  bool quit = false;

  std::string path;
  const AVInputFormat* forced = nullptr;
  Demux demux;
  int videoIndex = -1;
  AVRational timeBase{1, 1000};
  // Used where the stream tells no frame rate. It sets how long the last frame lasts and stands in
  // for missing timestamps.
  int64_t frameMs = 40;
  AVCodecContext* video = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* pending = nullptr;  // decoded, waiting for its time
  AVFrame* due = nullptr;      // the frame to show
  SwsContext* sws = nullptr;
  std::vector<uint8_t> staging;  // a converted picture narrower than its target's rows
  MovieSink* sink = nullptr;
  bool open = false;

  // Set by the first frame ever decoded and kept over a Restart, so time zero stays the same after
  // a rewind.
  int64_t firstPts = AV_NOPTS_VALUE;
  // The highest timestamp since the start or the last Restart; the movie's end is derived from it.
  int64_t lastPts = AV_NOPTS_VALUE;
  bool havePending = false;
  int64_t pendingMs = 0;
  bool flushing = false;
  bool videoEnded = false;
  int64_t endMs = 0;

  std::shared_ptr<SoundBuffer> sound;
  int32_t volume = 0;

  bool running = false;
  uint32_t runSince = 0;  // engine clock at the last Run or Rewind
  int64_t heldMs = 0;     // movie time at that moment
  bool completeReported = false;
  std::atomic<uint64_t> shown{0};

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      quit = true;
    }
    wake.notify_all();
    // The thread uses the sound and the FFmpeg contexts, so it must be gone before they are
    // stopped and freed.
    if (thread.joinable()) thread.join();
    if (sound) sound->Stop();
    FreeVideo();
  }

  void FreeVideo() {
    sws_freeContext(sws);
    sws = nullptr;
    av_frame_free(&pending);
    av_frame_free(&due);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    demux.Close();
    open = false;
  }

  // The sound's position while it plays; stepped decoders keep to the virtual clock alone, which
  // the headless mixer follows, so their frames never depend on where its periods fall.
  int64_t ClockMs() const {
    if (!running) return heldMs;
    // Byte 88200 is frame 22050, which is 500 ms. When the sound runs out before the video, the
    // engine clock since Run takes over.
    if (pacing == MoviePacing::Threads && sound && sound->IsPlaying())
      return static_cast<int64_t>(sound->Position() / kSoundFrameBytes) * 1000 / kSampleRate;
    return heldMs + static_cast<int64_t>(NowMs() - runSince);
  }

  // A false return may leave some contexts allocated; both callers then clean up with FreeVideo.
  bool Open() {
    if (!demux.Open(path, forced)) return false;
    const AVCodec* codec = nullptr;
    videoIndex = av_find_best_stream(demux.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoIndex < 0 || !codec) return false;
    AVStream* stream = demux.format->streams[videoIndex];
    const AVCodecParameters* par = stream->codecpar;
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxMovieSide || par->height > kMaxMovieSide) return false;
    timeBase = stream->time_base;
    const AVRational rate = av_guess_frame_rate(demux.format, stream, nullptr);
    // A rate of 30000/1001 gives 33 ms and 25/1 gives 40. The floor of 1 keeps very high rates
    // from rounding to a frame of no length.
    if (rate.num > 0 && rate.den > 0) frameMs = std::max<int64_t>(1, av_rescale(1000, rate.den, rate.num));
    video = avcodec_alloc_context3(codec);
    packet = av_packet_alloc();
    pending = av_frame_alloc();
    due = av_frame_alloc();
    if (!video || !packet || !pending || !due || avcodec_parameters_to_context(video, par) < 0) return false;
    video->thread_count = 1;
    if (avcodec_open2(video, codec, nullptr) < 0) return false;
    if (sink) sink->SetMediaType(par->width, par->height);
    const int64_t videoStartMs = StreamStartMs(stream);
    const int audioIndex = av_find_best_stream(demux.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioIndex >= 0) LoadSound(audioIndex, videoStartMs);
    // The demuxer then drops packets of the other streams by itself. The setting belongs to the
    // open format context, so Restart has to make it again.
    for (unsigned i = 0; i < demux.format->nb_streams; ++i)
      if (static_cast<int>(i) != videoIndex) demux.format->streams[i]->discard = AVDISCARD_ALL;
    return true;
  }

  // The sound is decoded from a second demuxer over the same bytes, so the video's stays put.
  void LoadSound(int index, int64_t videoStartMs) {
    Demux second;
    if (demux.source) {
      second.source = demux.source->Clone();
      // A source that cannot be cloned plays without sound; no failure in this method stops the
      // movie from opening.
      if (!second.source) return;
    }
    // The index was found in the first demuxer, so it is checked against the streams this one
    // found.
    if (!second.Open(path, forced) || index >= static_cast<int>(second.format->nb_streams)) return;
    const std::vector<int16_t> pcm = DecodeWholeSound(second, index, videoStartMs);
    if (pcm.empty()) return;
    sound = CreateSoundBuffer(2, pcm.size() * sizeof(int16_t));
    if (!sound) return;
    std::memcpy(sound->Lock().data(), pcm.data(), pcm.size() * sizeof(int16_t));
    sound->Unlock();
    // Applies a volume that was set before the movie was open.
    sound->SetVolume(volume);
  }

  // With a time base of 1/90000 and a first timestamp of 9000, timestamp 12600 lies 3600 ticks in,
  // which is 40 ms.
  int64_t PtsMs(int64_t pts) const { return av_rescale_q(pts - firstPts, timeBase, AVRational{1, 1000}); }

  // The next frame into `pending`; false at the end of the video. Undecodable data is skipped.
  bool DecodeNext() {
    while (!videoEnded) {
      // Frames are asked for before data is fed: a packet is read only when the decoder answers
      // EAGAIN, since one packet may yield no frame or several.
      const int got = avcodec_receive_frame(video, pending);
      if (got == 0) {
        int64_t pts = pending->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) {
          // A frame without a timestamp is placed one frame length after the latest one: 40 ms is
          // 3600 ticks at 1/90000. If it is the first, it gets 0.
          pts = lastPts == AV_NOPTS_VALUE ? 0 : lastPts + av_rescale_q(frameMs, AVRational{1, 1000}, timeBase);
        }
        if (firstPts == AV_NOPTS_VALUE) firstPts = pts;
        // The maximum keeps a timestamp that goes backwards from moving the end of the movie
        // forward in time.
        lastPts = std::max(pts, lastPts == AV_NOPTS_VALUE ? pts : lastPts);
        pendingMs = PtsMs(pts);
        return true;
      }
      if (got == AVERROR_EOF) {
        videoEnded = true;
        // The last frame has its full time too: if it starts at 3960 ms and frames last 40 ms, the
        // end is 4000. A video that gave no frame ends at 0.
        endMs = lastPts == AV_NOPTS_VALUE ? 0 : PtsMs(lastPts) + frameMs;
        return false;
      }
      if (got != AVERROR(EAGAIN)) continue;
      if (flushing) {
        // A decoder that neither gives frames nor reports its end after the flush has nothing more.
        videoEnded = true;
        endMs = lastPts == AV_NOPTS_VALUE ? 0 : PtsMs(lastPts) + frameMs;
        return false;
      }
      if (av_read_frame(demux.format, packet) < 0) {
        // The file is read out, but the decoder may still hold frames; the null packet makes it
        // release them on the next turns of the loop.
        flushing = true;
        avcodec_send_packet(video, nullptr);
        continue;
      }
      if (packet->stream_index == videoIndex) avcodec_send_packet(video, packet);
      av_packet_unref(packet);
    }
    return false;
  }

  // Shows the last of the frames due by `clock`.
  void Advance(int64_t clock) {
    if (!open) return;
    bool show = false;
    // With frames at 0, 40, 80, 120 and 160 ms and a clock of 130, the first four are decoded,
    // only the one at 120 is shown, and the one at 160 stays pending for a later call. Each frame
    // must be decoded even when it is skipped, since later ones may build on it.
    for (;;) {
      if (!havePending) {
        if (!DecodeNext()) break;
        havePending = true;
      }
      if (pendingMs > clock) break;
      av_frame_unref(due);
      // Moves the picture over without copying it and leaves pending empty for the next decode.
      av_frame_move_ref(due, pending);
      havePending = false;
      show = true;
    }
    if (show) Show(due);
  }

  void Show(AVFrame* f) {
    MovieFrameTarget t;
    if (!sink || !sink->BeginFrame(f->width, f->height, t)) return;
    // A frame smaller than the target is not enlarged; the pixels of the target beyond it are left
    // as they were.
    if (t.clip) {
      t.width = std::min(t.width, f->width);
      t.height = std::min(t.height, f->height);
    }
    if (t.pixels && t.width > 0 && t.height > 0) {
      const AVPixelFormat out = t.format == MoviePixels::Bgr24BottomUp ? AV_PIX_FMT_BGR24 : AV_PIX_FMT_BGRA;
      // A clipped frame is read from its top-left corner only: its first rows, each cut short.
      const int fromWidth = t.clip ? t.width : f->width;
      const int fromHeight = t.clip ? t.height : f->height;
      // Gives back the same scaler while sizes and formats stay equal, and replaces it when one of
      // them changes.
      sws = sws_getCachedContext(sws, fromWidth, fromHeight, static_cast<AVPixelFormat>(f->format), t.width, t.height,
                                 out, SWS_BILINEAR, nullptr, nullptr, nullptr);
      if (sws) {
        const int bytesPerPixel = t.format == MoviePixels::Bgr24BottomUp ? 3 : 4;
        const ptrdiff_t rowBytes = static_cast<ptrdiff_t>(t.width) * bytesPerPixel;
        // The converter may write a few pixels past the width it is given: where the target's rows go
        // on past the picture, it converts into a staging picture whose rows are then copied.
        const bool staged = rowBytes < t.stride;
        // Rounded up to 64 bytes, then 64 more as spare: 100 pixels of 3 bytes make 300, rounded
        // to 320, so rows lie 384 bytes apart.
        const ptrdiff_t stagedStride = (rowBytes + kStagingAlign - 1) / kStagingAlign * kStagingAlign + kStagingAlign;
        if (staged) staging.resize(static_cast<size_t>(stagedStride) * t.height);
        uint8_t* base = staged ? staging.data() : t.pixels;
        const ptrdiff_t baseStride = staged ? stagedStride : t.stride;
        uint8_t* dst[4] = {base, nullptr, nullptr, nullptr};
        int stride[4] = {static_cast<int>(baseStride), 0, 0, 0};
        if (t.format == MoviePixels::Bgr24BottomUp) {
          // Starting at the last row in memory with a negative stride puts the top of the picture
          // last. The staging picture is laid out in the same way, so its rows can be copied
          // straight across.
          dst[0] = base + (t.height - 1) * baseStride;
          stride[0] = -stride[0];
        }
        sws_scale(sws, f->data, f->linesize, 0, fromHeight, dst, stride);
        if (staged)
          for (int r = 0; r < t.height; ++r) std::memcpy(t.pixels + r * t.stride, base + r * baseStride, static_cast<size_t>(rowBytes));
      }
    }
    // Comes even when nothing was converted, because each BeginFrame that answered true must be
    // closed.
    sink->EndFrame();
    ++shown;
  }

  void Restart() {
    havePending = false;
    flushing = false;
    videoEnded = false;
    av_frame_unref(pending);
    av_frame_unref(due);
    // The stream is opened afresh from its start, while the codec context is kept. If that fails
    // the decoder closes, and while it is running the next PollComplete reports the end.
    if (!demux.Open(path, forced)) {
      FreeVideo();
      return;
    }
    for (unsigned i = 0; i < demux.format->nb_streams; ++i)
      if (static_cast<int>(i) != videoIndex) demux.format->streams[i]->discard = AVDISCARD_ALL;
    // After a flush at the end of the file the decoder takes no more packets until it is reset
    // here.
    avcodec_flush_buffers(video);
    lastPts = AV_NOPTS_VALUE;
  }

  void ThreadLoop() {
    std::unique_lock lock(mutex);
    while (!quit) {
      // With nothing to show the thread still looks again every few milliseconds, so a missed
      // wake-up costs one short rest at most.
      if (!running || !open || (videoEnded && !havePending)) {
        wake.wait_for(lock, std::chrono::milliseconds(kThreadRestMs));
        continue;
      }
      Advance(ClockMs());
      // A frame due in 3 ms is waited for 3 ms, one due in 12 ms only 5, and one already late 1.
      // The wait is never zero, because it is what releases the mutex and lets Run, Stop and the
      // others in.
      const int64_t wait = havePending ? std::clamp<int64_t>(pendingMs - ClockMs(), 1, kThreadRestMs) : 1;
      wake.wait_for(lock, std::chrono::milliseconds(wait));
    }
  }

  void StartThread() {
    // The check keeps a second open from starting another thread. The new thread blocks on the
    // mutex until the open call returns.
    if (pacing == MoviePacing::Threads && !thread.joinable()) thread = std::thread([this] { ThreadLoop(); });
  }
};

MovieDecoder::MovieDecoder(MoviePacing pacing) : impl_(std::make_unique<Impl>(pacing)) {
  // Movie failures are silent; damaged data must not fill the terminal.
  av_log_set_level(AV_LOG_QUIET);
  if (pacing == MoviePacing::Stepped) {
    std::lock_guard lock(SteppedMutex());
    SteppedDecoders().push_back(this);
  }
}

MovieDecoder::~MovieDecoder() {
  // Taken off the list before impl_ is destroyed, waiting for a StepMovieDecoders call in
  // progress. That call holds the same mutex, so a sink must not destroy a stepped decoder from
  // inside its callbacks.
  if (impl_->pacing == MoviePacing::Stepped) {
    std::lock_guard lock(SteppedMutex());
    std::erase(SteppedDecoders(), this);
  }
}

bool MovieDecoder::OpenSource(std::unique_ptr<MovieByteSource> source, const char* demuxer, MovieSink* sink) {
  std::lock_guard lock(impl_->mutex);
  impl_->sink = sink;
  if (!source) return false;
  impl_->demux.source = std::move(source);
  impl_->forced = demuxer ? av_find_input_format(demuxer) : nullptr;
  if (demuxer && !impl_->forced) return false;
  impl_->open = impl_->Open();
  if (!impl_->open) impl_->FreeVideo();
  impl_->StartThread();
  return impl_->open;
}

bool MovieDecoder::OpenPath(const std::string& nativePath, MovieSink* sink) {
  std::lock_guard lock(impl_->mutex);
  impl_->sink = sink;
  impl_->path = nativePath;
  impl_->open = impl_->Open();
  if (!impl_->open) impl_->FreeVideo();
  impl_->StartThread();
  return impl_->open;
}

bool MovieDecoder::IsOpen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->open;
}

void MovieDecoder::SetSoundLabel(const std::string& name, int entry) {
  std::lock_guard lock(impl_->mutex);
  if (impl_->sound) impl_->sound->SetLabel(name, entry);
}

void MovieDecoder::SetVolume(int32_t hundredthsDb) {
  std::lock_guard lock(impl_->mutex);
  impl_->volume = hundredthsDb;
  if (impl_->sound) impl_->sound->SetVolume(hundredthsDb);
}

void MovieDecoder::Run() {
  {
    std::lock_guard lock(impl_->mutex);
    Impl& d = *impl_;
    if (d.running) return;
    d.running = true;
    d.runSince = NowMs();
    // 500 ms is frame 22050 and byte 88200; multiplying by the frame size last keeps the position
    // on a whole frame. If the held time lies past the end of the sound, it stays silent and the
    // engine clock drives the video.
    if (d.sound && d.heldMs * kSampleRate / 1000 * kSoundFrameBytes < static_cast<int64_t>(d.sound->Size())) {
      d.sound->SetPosition(static_cast<uint32_t>(d.heldMs * kSampleRate / 1000 * kSoundFrameBytes));
      d.sound->Play(false);
    }
  }
  impl_->wake.notify_all();
}

void MovieDecoder::Stop() {
  std::lock_guard lock(impl_->mutex);
  Impl& d = *impl_;
  if (!d.running) return;
  // Read before running is cleared and the sound is stopped, since ClockMs depends on both.
  d.heldMs = d.ClockMs();
  d.running = false;
  if (d.sound) d.sound->Stop();
}

void MovieDecoder::Rewind() {
  {
    std::lock_guard lock(impl_->mutex);
    Impl& d = *impl_;
    // Only a rewind allows the end to be reported again; Stop followed by Run does not.
    d.completeReported = false;
    d.heldMs = 0;
    d.runSince = NowMs();
    if (d.open) d.Restart();
    if (d.sound) {
      d.sound->Stop();
      d.sound->SetPosition(0);
      if (d.running) d.sound->Play(false);
    }
  }
  impl_->wake.notify_all();
}

bool MovieDecoder::PollComplete() {
  std::lock_guard lock(impl_->mutex);
  Impl& d = *impl_;
  if (!d.running || d.completeReported) return false;
  if (d.open) {
    // The end needs the stream read out, the last frame shown and that frame's time over; a sound
    // longer than the video then delays it further.
    if (!d.videoEnded || d.havePending || d.ClockMs() < d.endMs) return false;
    if (d.sound && d.sound->IsPlaying()) return false;
  }
  d.completeReported = true;
  return true;
}

void MovieDecoder::Step() {
  std::lock_guard lock(impl_->mutex);
  Impl& d = *impl_;
  if (d.pacing == MoviePacing::Stepped && d.running) d.Advance(d.ClockMs());
}

uint64_t MovieDecoder::FramesShown() const { return impl_->shown.load(); }

void StepMovieDecoders() {
  // The list's mutex is taken first and each decoder's own inside it; taking them in the opposite
  // order elsewhere could deadlock.
  std::lock_guard lock(SteppedMutex());
  for (MovieDecoder* d : SteppedDecoders()) d->Step();
}

}  // namespace platform
