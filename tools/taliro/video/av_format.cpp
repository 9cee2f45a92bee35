/*
 * Reads and writes video containers through libavformat, with the file access going through a
 * descriptor wrapped in a custom I/O context. Writing runs open, start, write for each packet,
 * then finish; write and finish use the stream that start makes, so start must have succeeded.
 * Reading runs open, which picks one video stream, then readVideoPacket until it gives false. The
 * format context works through the I/O context, so it is taken down first, and the descriptor must
 * stay open longer than both.
 */
#include "taliro/video/av_format.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "taliro/video/av_util.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace taliro::tools::video {
namespace {

constexpr int ioBufferBytes = 1 << 16;

// The descriptor number itself is stored in the opaque pointer, so there is nothing to allocate or
// free and the pointer must not be dereferenced.
int descriptorOf(void* opaque) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(opaque));
}

// A short read is passed on as it is. The end of the file must be reported as AVERROR_EOF, not as
// 0, and a read interrupted by a signal is tried again.
int readFromDescriptor(void* opaque, std::uint8_t* buffer, int size) {
  for (;;) {
    const ssize_t got = ::read(descriptorOf(opaque), buffer, static_cast<std::size_t>(size));
    if (got > 0) return static_cast<int>(got);
    if (got == 0) return AVERROR_EOF;
    if (errno != EINTR) return AVERROR(errno);
  }
}

// Repeats until everything is written: if 40000 of 65536 bytes are taken, the next write starts at
// buffer + 40000 with 25536 left. A write of 0 bytes sets no errno, so it becomes EIO instead of
// looping for ever.
int writeToDescriptor(void* opaque, std::uint8_t* buffer, int size) {
  int left = size;
  while (left > 0) {
    const ssize_t written =
        ::write(descriptorOf(opaque), buffer + (size - left), static_cast<std::size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return AVERROR(written < 0 ? errno : EIO);
    left -= static_cast<int>(written);
  }
  return size;
}

std::int64_t seekDescriptor(void* opaque, std::int64_t offset, int whence) {
  const int fd = descriptorOf(opaque);
  // The library asks for the file size through the seek callback; this must answer without moving
  // the position.
  if (whence & AVSEEK_SIZE) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? status.st_size : AVERROR(errno);
  }
  // AVSEEK_FORCE is a flag of the library's own that lseek does not know, so it is masked out.
  const off_t position = ::lseek(fd, offset, whence & ~AVSEEK_FORCE);
  return position < 0 ? AVERROR(errno) : position;
}

Result<IoContextPtr> descriptorIo(int fd, bool writing) {
  // The buffer must come from av_malloc, because the library may free it and put another in its
  // place. Once the context exists it holds the buffer; until then it is freed by hand.
  auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferBytes));
  if (!buffer) return makeError("out of memory for file buffers");
  IoContextPtr io(avio_alloc_context(
      buffer, ioBufferBytes, writing ? 1 : 0, reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)),
      writing ? nullptr : readFromDescriptor, writing ? writeToDescriptor : nullptr, seekDescriptor));
  if (!io) {
    av_free(buffer);
    return makeError("out of memory for file buffers");
  }
  return io;
}

// A container that refers to other files (playlists, reference movies, concatenation lists) would make
// the library open them by name; every such open is refused.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

}  // namespace

void IoContextDeleter::operator()(AVIOContext* io) const {
  // avio_context_free leaves the buffer alone, so it is freed first, and through io->buffer, since
  // the library may have replaced the one first given. The descriptor is not closed here.
  av_freep(&io->buffer);
  avio_context_free(&io);
}

Result<std::unique_ptr<Muxer>> Muxer::open(const char* formatName, int fd) {
  std::unique_ptr<Muxer> muxer(new Muxer);
  auto io = descriptorIo(fd, true);
  if (!io) return io.error();
  muxer->io_ = std::move(*io);
  AVFormatContext* context = nullptr;
  if (const int code = avformat_alloc_output_context2(&context, nullptr, formatName, nullptr); code < 0) {
    return avError(std::string("cannot write ") + formatName + " files", code);
  }
  muxer->context_.reset(context);
  context->pb = muxer->io_.get();
  // Marks the I/O context as ours, so that the library does not close it.
  context->flags |= AVFMT_FLAG_CUSTOM_IO;
  context->io_open = refuseNestedOpen;
  return muxer;
}

bool Muxer::wantsGlobalHeader() const {
  return (context_->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

std::optional<Error> Muxer::start(const Encoder& encoder) {
  stream_ = avformat_new_stream(context_.get(), nullptr);
  if (!stream_) return makeError("out of memory for the video stream");
  if (const int code = avcodec_parameters_from_context(stream_->codecpar, &encoder.context()); code < 0) {
    return avError("cannot describe the video stream", code);
  }
  // This is only a request: writing the header may change the stream's time base, which is why
  // write converts every packet to the one in stream_.
  stream_->time_base = encoder.context().time_base;
  stream_->avg_frame_rate = encoder.context().framerate;
  if (const int code = avformat_write_header(context_.get(), nullptr); code < 0) {
    return avError("cannot write the container header", code);
  }
  headerWritten_ = true;
  return std::nullopt;
}

Muxer::~Muxer() {
  // This runs before the members are destroyed, and the trailer still goes through the caller's
  // descriptor, so that must be open until the muxer is gone.
  if (headerWritten_ && !finished_) av_write_trailer(context_.get());
}

std::optional<Error> Muxer::write(AVPacket& packet, AVRational encoderTimeBase) {
  av_packet_rescale_ts(&packet, encoderTimeBase, stream_->time_base);
  // Kept before the packet is handed over, because av_interleaved_write_frame takes its contents
  // and leaves it blank. With an encoder time base of 1/30 and a stream at 1/1000, a duration of 1
  // is stored as 33.
  lastDuration_ = packet.duration;
  packet.stream_index = stream_->index;
  if (const int code = av_interleaved_write_frame(context_.get(), &packet); code < 0) {
    return avError("cannot write the video", code);
  }
  return std::nullopt;
}

std::uint64_t Muxer::bytesWritten() const {
  // The position includes bytes still waiting in the buffer; a negative error code counts as 0.
  return static_cast<std::uint64_t>(std::max<std::int64_t>(0, avio_tell(io_.get())));
}

std::optional<Error> Muxer::finish() {
  // A container that stores each frame's delay (GIF) learns it from the next frame's time, and would give
  // the last frame the delay of the one before; it is told the last one's own.
  if (av_opt_find(context_->priv_data, "final_delay", nullptr, 0, 0)) {
    av_opt_set_int(context_->priv_data, "final_delay", lastDuration_, 0);
  }
  // Set before the trailer is tried, so that the destructor does not write it a second time if
  // this fails.
  finished_ = true;
  if (const int code = av_write_trailer(context_.get()); code < 0) {
    return avError("cannot finish the container", code);
  }
  avio_flush(io_.get());
  // A failed write is remembered in the I/O context and may not show in the trailer's result, so
  // it is checked after the flush.
  if (io_->error < 0) return avError("cannot write the video", io_->error);
  return std::nullopt;
}

Result<std::unique_ptr<Demuxer>> Demuxer::open(const std::string& path) {
  std::unique_ptr<Demuxer> demuxer(new Demuxer);
  auto input = platform::InputFile::open(path);
  if (!input) return input.error();
  demuxer->input_.emplace(std::move(*input));
  auto io = descriptorIo(demuxer->input_->fd(), false);
  if (!io) return io.error();
  demuxer->io_ = std::move(*io);
  AVFormatContext* context = avformat_alloc_context();
  if (!context) return makeError("out of memory for the demuxer");
  context->pb = demuxer->io_.get();
  context->io_open = refuseNestedOpen;
  // The context frees both lists itself, so it needs copies made with the library's allocator.
  context->format_whitelist = av_strdup(readableContainers);
  // Every byte comes through the descriptor above, so no protocol (file, network or any other) is
  // allowed: a demuxer that opens one past io_open is refused too.
  context->protocol_whitelist = av_strdup("");
  if (!context->format_whitelist || !context->protocol_whitelist) {
    avformat_free_context(context);
    return makeError("out of memory for the demuxer");
  }
  // On failure avformat_open_input frees the context itself.
  if (const int code = avformat_open_input(&context, nullptr, nullptr, nullptr); code < 0) {
    // The library says "invalid argument" for a format it knows but was not allowed to read.
    return makeError("not a video file this tool reads (" +
                     (code == AVERROR(EINVAL) ? std::string(readableDescription) : avErrorText(code)) + ")");
  }
  // Ownership is taken only now, since a failed open has already freed the context.
  demuxer->context_.reset(context);
  if (const int code = avformat_find_stream_info(context, nullptr); code < 0) {
    return avError("cannot read the video's streams", code);
  }
  demuxer->streamIndex_ = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (demuxer->streamIndex_ < 0) return makeError("the file holds no video stream");
  return demuxer;
}

std::int64_t Demuxer::durationMicros() const {
  const AVStream& stream = videoStream();
  // A stream duration of 450000 at 1/90000 gives 5000000 microseconds. An unknown duration is
  // negative and fails the test; the container's is in microseconds already.
  if (stream.duration > 0) return av_rescale_q(stream.duration, stream.time_base, AVRational{1, AV_TIME_BASE});
  return context_->duration > 0 ? context_->duration : 0;
}

Demuxer::~Demuxer() {
  context_.reset();
  io_.reset();
}

// On true the packet holds data that the caller must unreference before reading the next. Packets
// of other streams are released here, or their data would leak.
Result<bool> Demuxer::readVideoPacket(AVPacket& packet) {
  for (;;) {
    const int code = av_read_frame(context_.get(), &packet);
    if (code == AVERROR_EOF) return false;
    if (code < 0) return avError("cannot read the video", code);
    if (packet.stream_index == streamIndex_) return true;
    av_packet_unref(&packet);
  }
}

}  // namespace taliro::tools::video
