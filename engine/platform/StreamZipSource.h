// A libzip source that reads an SDL file stream (SDL_RWops), so that libzip
// opens an archive wherever SDL_RWFromFile finds one: a file on the desktop,
// the browser's preloaded folder, an Android app package's assets. It is for
// reading only and answers the commands that libzip 1.7.3 (Debian 12's) sends
// a source it reads an archive from: OPEN, READ, CLOSE, STAT (the size only),
// ERROR, FREE, SEEK, TELL, SUPPORTS, and ACCEPT_EMPTY, answered "no" as
// libzip's own file source does, so that an empty file is refused as "Not a
// zip archive" instead of opening as an archive without entries.
#pragma once

struct SDL_RWops;
struct zip_error;
struct zip_source;

namespace engine {

// Takes over `stream`: it is closed when libzip frees the source (so
// zip_source_free() of a source that zip_open_from_source() refused closes
// it too), or at once when no source can be made, a stream whose size SDL
// cannot tell included; then `error` says why and nothing is returned. The
// source keeps the stream's size as it was here.
zip_source* zipSourceOverStream(SDL_RWops* stream, zip_error* error);

}  // namespace engine
