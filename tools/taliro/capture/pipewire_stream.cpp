/*
 * Receives a screencast's frames over PipeWire and keeps the newest, converted to B,G,R,X, until
 * the recorder takes it. connect starts PipeWire's loop thread and offers the formats; the
 * callbacks then note the agreed format, ask for buffers and metadata, and copy usable buffers
 * into the shared State. waitForFirstFrame and takeNewest run on the caller's thread and meet the
 * callbacks at the state's mutex. A stream that fails or ends marks the state as lost, and nothing
 * clears that mark.
 */
#include "taliro/capture/pipewire_stream.h"

#include <pipewire/pipewire.h>
#include <spa/param/buffers.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <span>

#include "taliro/capture/bgrx_conversion.h"
#include "taliro/capture/pipewire_cursor.h"
#include "taliro/capture/pipewire_damage.h"
#include "taliro/capture/pipewire_frame_format.h"

namespace taliro::tools::capture {

// The PipeWire objects are set up and torn down under the loop's own lock. The crop is set before
// the loop starts and only read afterwards. The members from format down are shared between the
// threads and guarded by the mutex.
struct PipewireStream::State {
  pw_thread_loop* loop = nullptr;
  pw_context* context = nullptr;
  pw_core* core = nullptr;
  pw_stream* stream = nullptr;
  spa_hook listener{};
  std::optional<PixelRect> crop;

  std::mutex mutex;
  std::condition_variable arrived;
  std::optional<platform::ServerPixelFormat> format;
  std::int32_t width = 0;
  std::int32_t height = 0;
  StreamFrame newest;
  // Set while newest holds a frame that has not been taken; anyFrame, once set, stays set.
  bool fresh = false;
  bool anyFrame = false;
  bool lost = false;
  std::string lostReason;

  // Takes the mutex itself, so it must not be called with it held. The first reason wins: an error
  // followed by a disconnect still reports the error.
  void lose(std::string why) {
    std::lock_guard lock(mutex);
    if (!lost) lostReason = std::move(why);
    lost = true;
    arrived.notify_all();
  }
};

namespace {

using State = PipewireStream::State;

// Bounds a converted frame to 16384 x 16384 x 4 bytes, which is 1 GiB.
constexpr std::int32_t largestSide = 16384;
constexpr std::size_t damageRegions = 16;
constexpr std::size_t cursorBitmapBytes = 64 * 64 * 4;

// The pod is built inside the builder's buffer, so that buffer must outlive its use. In each
// choice the first value is the default, which is why the first format is written twice; a range
// goes on with its minimum and maximum.
const spa_pod* formatsWanted(spa_pod_builder& builder) {
  spa_pod_frame object{}, choice{};
  spa_pod_builder_push_object(&builder, &object, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
  spa_pod_builder_prop(&builder, SPA_FORMAT_mediaType, 0);
  spa_pod_builder_id(&builder, SPA_MEDIA_TYPE_video);
  spa_pod_builder_prop(&builder, SPA_FORMAT_mediaSubtype, 0);
  spa_pod_builder_id(&builder, SPA_MEDIA_SUBTYPE_raw);
  spa_pod_builder_prop(&builder, SPA_FORMAT_VIDEO_format, 0);
  spa_pod_builder_push_choice(&builder, &choice, SPA_CHOICE_Enum, 0);
  const auto offered = offeredStreamFormats();
  spa_pod_builder_id(&builder, offered.front());  // the default
  for (std::uint32_t format : offered) spa_pod_builder_id(&builder, format);
  spa_pod_builder_pop(&builder, &choice);
  spa_pod_builder_prop(&builder, SPA_FORMAT_VIDEO_size, 0);
  spa_pod_builder_push_choice(&builder, &choice, SPA_CHOICE_Range, 0);
  spa_pod_builder_rectangle(&builder, 1920, 1080);
  spa_pod_builder_rectangle(&builder, 1, 1);
  spa_pod_builder_rectangle(&builder, largestSide, largestSide);
  spa_pod_builder_pop(&builder, &choice);
  spa_pod_builder_prop(&builder, SPA_FORMAT_VIDEO_framerate, 0);
  spa_pod_builder_push_choice(&builder, &choice, SPA_CHOICE_Range, 0);
  spa_pod_builder_fraction(&builder, 30, 1);
  // A rate of 0/1 lets in streams of variable rate, which send frames when something changes.
  spa_pod_builder_fraction(&builder, 0, 1);
  spa_pod_builder_fraction(&builder, 360, 1);
  spa_pod_builder_pop(&builder, &choice);
  // No modifier is named: the stream cannot become dmabuf.
  return static_cast<const spa_pod*>(spa_pod_builder_pop(&builder, &object));
}

const spa_pod* metaWanted(spa_pod_builder& builder, std::uint32_t type, std::size_t size) {
  spa_pod_frame object{};
  spa_pod_builder_push_object(&builder, &object, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta);
  spa_pod_builder_prop(&builder, SPA_PARAM_META_type, 0);
  spa_pod_builder_id(&builder, type);
  spa_pod_builder_prop(&builder, SPA_PARAM_META_size, 0);
  spa_pod_builder_int(&builder, static_cast<std::int32_t>(size));
  return static_cast<const spa_pod*>(spa_pod_builder_pop(&builder, &object));
}

const spa_pod* memoryBuffersWanted(spa_pod_builder& builder) {
  spa_pod_frame object{};
  spa_pod_builder_push_object(&builder, &object, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers);
  spa_pod_builder_prop(&builder, SPA_PARAM_BUFFERS_dataType, 0);
  // The value is a set of bits, one for each memory type accepted.
  spa_pod_builder_int(&builder, (1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd));
  return static_cast<const spa_pod*>(spa_pod_builder_pop(&builder, &object));
}

void onParamChanged(void* data, std::uint32_t id, const spa_pod* param) {
  auto& state = *static_cast<State*>(data);
  // A null param means the format was cleared, which leaves nothing to negotiate.
  if (id != SPA_PARAM_Format || !param) return;
  spa_video_info_raw info{};
  if (spa_format_video_raw_parse(param, &info) < 0) return;
  auto format = pixelFormatOfStream(info.format);
  if (!format || info.size.width == 0 || info.size.height == 0 || info.size.width > largestSide ||
      info.size.height > largestSide) {
    state.lose("the screencast stream came in a format the recorder did not ask for");
    return;
  }
  {
    // Held just for the three fields, so it is free again before the call back into PipeWire.
    std::lock_guard lock(state.mutex);
    state.format = format;
    state.width = static_cast<std::int32_t>(info.size.width);
    state.height = static_cast<std::int32_t>(info.size.height);
  }
  std::uint8_t buffer[1024];
  spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
  // All four pods share the one buffer above, so a further or larger request needs room there.
  const spa_pod* params[] = {
      memoryBuffersWanted(builder),
      metaWanted(builder, SPA_META_Header, sizeof(spa_meta_header)),
      metaWanted(builder, SPA_META_VideoDamage, sizeof(spa_meta_region) * damageRegions),
      metaWanted(builder, SPA_META_Cursor,
                 sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + cursorBitmapBytes),
  };
  pw_stream_update_params(state.stream, params, std::size(params));
}

// Metadata that is absent gives an empty span, which the cursor and damage readers answer with
// none.
std::span<const std::byte> metaOf(spa_buffer* buffer, std::uint32_t type) {
  const spa_meta* meta = spa_buffer_find_meta(buffer, type);
  if (!meta || !meta->data) return {};
  return {static_cast<const std::byte*>(meta->data), meta->size};
}

// Under the state's lock.
void keepFrame(State& state, spa_buffer* buffer) {
  const spa_data& data = buffer->datas[0];
  const PixelRect whole{0, 0, state.width, state.height};
  const PixelRect area = state.crop.value_or(whole);
  // Read before the pixel checks, so a buffer without usable pixels still moves the pointer; the
  // new position is handed out with the next frame taken.
  if (const auto pointer = pointerFromCursorMeta(metaOf(buffer, SPA_META_Cursor), area)) {
    state.newest.pointer = pointer;
  }
  if (!state.format || !data.data || !data.chunk || data.chunk->size == 0 ||
      (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED)) {
    return;
  }
  const std::size_t stride = static_cast<std::size_t>(data.chunk->stride);
  const std::size_t offset = data.chunk->offset;
  const std::size_t rows = static_cast<std::size_t>(state.height);
  // The order matters: a positive stride rules out dividing by zero, and offset <= maxsize keeps
  // the subtraction from wrapping. Dividing avoids a product that could overflow. At 1920 x 1080
  // with a stride of 7680, 8294400 bytes must follow the offset.
  const bool fits = data.chunk->stride > 0 && stride >= static_cast<std::size_t>(state.width) * 4 &&
                    offset <= data.maxsize && (data.maxsize - offset) / stride >= rows;
  // A crop reaching past the stream's present size drops the frame, and the previous one stays.
  if (!fits || area.x + area.width > state.width || area.y + area.height > state.height) return;
  state.newest.pixels.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) *
                             4);
  const auto* first = static_cast<const unsigned char*>(data.data) + offset +
                      static_cast<std::size_t>(area.y) * stride + static_cast<std::size_t>(area.x) * 4;
  convertToBgrx(first, stride, *state.format, area.width, area.height, state.newest.pixels.data(),
                static_cast<std::size_t>(area.width) * 4);
  // The first frame has nothing to be compared with, so its damage is ignored and it counts as
  // changed anywhere.
  auto changed =
      state.anyFrame ? changedAreasFromDamageMeta(metaOf(buffer, SPA_META_VideoDamage), area) : std::nullopt;
  auto& merged = state.newest.changedAreas;
  // After a take, the new areas replace the old. While a frame is still waiting, both lists are
  // joined, because the reader has seen neither change; if either is unknown, the result is
  // unknown too.
  if (!state.fresh) {
    merged = std::move(changed);
  } else if (merged && changed) {
    merged->insert(merged->end(), changed->begin(), changed->end());
  } else {
    merged.reset();
  }
  state.newest.streamWidth = state.width;
  state.newest.streamHeight = state.height;
  state.fresh = true;
  state.anyFrame = true;
  state.arrived.notify_all();
}

void onProcess(void* data) {
  auto& state = *static_cast<State*>(data);
  // Only the newest buffer counts; the ones before it go straight back.
  pw_buffer* newest = nullptr;
  while (pw_buffer* next = pw_stream_dequeue_buffer(state.stream)) {
    if (newest) pw_stream_queue_buffer(state.stream, newest);
    newest = next;
  }
  // The callback can run with no buffer queued.
  if (!newest) return;
  {
    std::lock_guard lock(state.mutex);
    keepFrame(state, newest->buffer);
  }
  // Given back only after keepFrame has copied the pixels, since the producer may then overwrite
  // them.
  pw_stream_queue_buffer(state.stream, newest);
}

// The library may pass no error text, hence the "?".
void onStateChanged(void* data, pw_stream_state, pw_stream_state now, const char* error) {
  auto& state = *static_cast<State*>(data);
  if (now == PW_STREAM_STATE_ERROR)
    state.lose(std::string("the screencast stream failed: ") + (error ? error : "?"));
  if (now == PW_STREAM_STATE_UNCONNECTED) state.lose("the screencast stream ended");
}

const pw_stream_events streamEvents = [] {
  pw_stream_events events{};
  events.version = PW_VERSION_STREAM_EVENTS;
  events.state_changed = onStateChanged;
  events.param_changed = onParamChanged;
  events.process = onProcess;
  return events;
}();

}  // namespace

PipewireStream::PipewireStream(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Copes with a state that connect left half built. The stream and core go under the loop's lock,
// as its thread may be using them. The lock is released before the stop, which waits for that
// thread to finish; the context and the loop go last, when nothing runs on them.
PipewireStream::~PipewireStream() {
  if (state_->loop) pw_thread_loop_lock(state_->loop);
  if (state_->stream) pw_stream_destroy(state_->stream);
  if (state_->core) pw_core_disconnect(state_->core);
  if (state_->loop) {
    pw_thread_loop_unlock(state_->loop);
    pw_thread_loop_stop(state_->loop);
  }
  if (state_->context) pw_context_destroy(state_->context);
  if (state_->loop) pw_thread_loop_destroy(state_->loop);
}

// Owns fd from the start: it is closed here if PipeWire cannot start, and otherwise passes to the
// core.
Result<std::unique_ptr<PipewireStream>> PipewireStream::connect(int fd, std::uint32_t node,
                                                                std::optional<PixelRect> crop) {
  pw_init(nullptr, nullptr);
  auto state = std::make_unique<State>();
  state->crop = crop;
  State& s = *state;
  // Wrapped before anything is created, so each early return cleans up through the destructor; s
  // stays valid because the stream now owns the state.
  std::unique_ptr<PipewireStream> stream(new PipewireStream(std::move(state)));
  s.loop = pw_thread_loop_new("taliro-capture", nullptr);
  if (s.loop) s.context = pw_context_new(pw_thread_loop_get_loop(s.loop), nullptr, 0);
  // A loop that could not be made leaves the context null too, so this covers all three failures.
  if (!s.context || pw_thread_loop_start(s.loop) < 0) {
    ::close(fd);
    return makeError("cannot start PipeWire");
  }
  // The loop thread is already running, so the objects it uses are set up under its lock.
  pw_thread_loop_lock(s.loop);
  s.core = pw_context_connect_fd(s.context, fd, nullptr, 0);  // takes the descriptor, also on failure
  if (s.core) {
    s.stream = pw_stream_new(s.core, "taliro record",
                             pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                               PW_KEY_MEDIA_ROLE, "Screen", nullptr));
  }
  // Stays -1 when the core or the stream could not be made, so one check below covers every step.
  int connected = -1;
  if (s.stream) {
    // Added before connecting, so that the first state and format events are not missed.
    pw_stream_add_listener(s.stream, &s.listener, &streamEvents, &s);
    std::uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const spa_pod* params[] = {formatsWanted(builder)};
    // MAP_BUFFERS has the library map the memory, which gives keepFrame a pointer to read from.
    connected = pw_stream_connect(
        s.stream, PW_DIRECTION_INPUT, node,
        static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
  }
  pw_thread_loop_unlock(s.loop);
  if (connected < 0) return makeError("cannot connect to the screencast's PipeWire stream");
  return stream;
}

// Gives true for a frame, false for a timeout and an error for a lost stream, even if a frame had
// come. The frame is left for takeNewest.
Result<bool> PipewireStream::waitForFirstFrame(std::chrono::milliseconds timeout) {
  std::unique_lock lock(state_->mutex);
  const bool ended = state_->arrived.wait_for(lock, timeout, [&] { return state_->fresh || state_->lost; });
  if (state_->lost) return makeError(state_->lostReason);
  return ended;
}

StreamTake PipewireStream::takeNewest(StreamFrame& frame) {
  std::lock_guard lock(state_->mutex);
  if (state_->lost) return StreamTake::lost;
  if (!state_->fresh) return StreamTake::nothingNew;
  // The swap hands the caller's old buffer back to be filled next, which saves copying and usually
  // allocating.
  frame.pixels.swap(state_->newest.pixels);
  frame.streamWidth = state_->newest.streamWidth;
  frame.streamHeight = state_->newest.streamHeight;
  frame.pointer = state_->newest.pointer;
  frame.changedAreas = std::move(state_->newest.changedAreas);
  // A moved-from optional still holds a value, so it is emptied explicitly.
  state_->newest.changedAreas.reset();
  state_->fresh = false;
  return StreamTake::frame;
}

// Returns a copy made under the lock, as the loop thread may be setting the reason.
std::string PipewireStream::lostReason() const {
  std::lock_guard lock(state_->mutex);
  return state_->lostReason;
}

}  // namespace taliro::tools::capture
