#include "engine/platform/StreamZipSource.h"

#include <SDL.h>
#include <zip.h>

#include <algorithm>  // std::min of a read's length
#include <cerrno>     // the system's reason for a failed read or seek
#include <cstddef>
#include <limits>

namespace engine {
namespace {

struct StreamState {
    SDL_RWops* stream = nullptr;
    zip_uint64_t size = 0;
    zip_uint64_t offset = 0;  // where the next read starts, as libzip sees it
    zip_error_t error{};
};

zip_int64_t fail(StreamState& state, int code) {
    zip_error_set(&state.error, code, 0);
    return -1;
}

// A failed read or seek of the stream, with the system's reason where SDL's
// stream left one in errno (its stdio streams do), else EIO.
zip_int64_t failWithReason(StreamState& state, int code) {
    zip_error_set(&state.error, code, errno != 0 ? errno : EIO);
    return -1;
}

zip_int64_t seekTo(StreamState& state, zip_uint64_t offset) {
    errno = 0;
    if (SDL_RWseek(state.stream, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) {
        return failWithReason(state, ZIP_ER_SEEK);
    }
    state.offset = offset;
    return 0;
}

// A read never runs past the size the stream had when the source was made,
// and returns 0 only there: libzip takes 0 for the end of the file. A stream
// that gives nothing before that point failed (or was cut short meanwhile).
zip_int64_t readAt(StreamState& state, void* data, zip_uint64_t length) {
    if (state.offset >= state.size || length == 0) {
        return 0;
    }
    constexpr zip_uint64_t kLargestRead =
        std::min<zip_uint64_t>(std::numeric_limits<std::size_t>::max(), zip_uint64_t{1} << 30);
    const zip_uint64_t wanted = std::min({length, state.size - state.offset, kLargestRead});
    errno = 0;
    const std::size_t got = SDL_RWread(state.stream, data, 1, static_cast<std::size_t>(wanted));
    if (got == 0) {
        return failWithReason(state, ZIP_ER_READ);
    }
    state.offset += got;
    return static_cast<zip_int64_t>(got);
}

zip_int64_t streamCallback(void* userdata, void* data, zip_uint64_t length,
                           zip_source_cmd_t command) {
    StreamState& state = *static_cast<StreamState*>(userdata);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            // SDL opened the stream already; libzip opens a source once for
            // as long as an archive uses it, and reads from its start.
            return seekTo(state, 0);
        case ZIP_SOURCE_READ:
            return readAt(state, data, length);
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &state.error);
            if (st == nullptr) {
                return -1;
            }
            zip_stat_init(st);
            st->size = state.size;
            st->valid |= ZIP_STAT_SIZE;
            return static_cast<zip_int64_t>(sizeof(zip_stat_t));
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&state.error, data, length);
        case ZIP_SOURCE_FREE:
            SDL_RWclose(state.stream);
            zip_error_fini(&state.error);
            delete &state;
            return 0;
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t to = zip_source_seek_compute_offset(state.offset, state.size, data,
                                                                  length, &state.error);
            return to < 0 ? -1 : seekTo(state, static_cast<zip_uint64_t>(to));
        }
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(state.offset);
        case ZIP_SOURCE_ACCEPT_EMPTY:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                ZIP_SOURCE_ACCEPT_EMPTY, ZIP_SOURCE_SUPPORTS, -1);
        default:
            return fail(state, ZIP_ER_OPNOTSUPP);
    }
}

}  // namespace

zip_source* zipSourceOverStream(SDL_RWops* stream, zip_error* error) {
    const Sint64 size = SDL_RWsize(stream);
    if (size < 0) {
        // libzip finds an archive's directory from its end: no size, no archive.
        zip_error_set(error, ZIP_ER_SEEK, EOPNOTSUPP);
        SDL_RWclose(stream);
        return nullptr;
    }
    auto* state = new StreamState;
    state->stream = stream;
    state->size = static_cast<zip_uint64_t>(size);
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function_create(streamCallback, state, error);
    if (source == nullptr) {
        zip_error_fini(&state->error);
        delete state;
        SDL_RWclose(stream);
    }
    return source;
}

}  // namespace engine
