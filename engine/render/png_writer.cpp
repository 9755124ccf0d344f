/*
 * Encodes pixels with stb and streams the result into a C file. stb's write callback returns
 * nothing, so WriteChunk leaves the first error in the Sink, where WritePng finds it after the
 * close.
 */
#include "engine/render/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <stb_image_write.h>  // stb, compiled into libstb

namespace engine {

namespace {

struct Sink {
    std::FILE* file = nullptr;
    int error = 0;  // the first failed write's errno
};

void WriteChunk(void* context, void* data, int size) {
    auto& sink = *static_cast<Sink*>(context);
    // After a failure the remaining chunks are dropped, so the first error is the one reported.
    if (sink.error != 0 || size <= 0) return;
    errno = 0;
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), sink.file) !=
        static_cast<std::size_t>(size)) {
        // A short write may leave errno at zero; EIO keeps the error flag set.
        sink.error = errno != 0 ? errno : EIO;
    }
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string* why) {
    auto fail = [why](int error) {
        if (why) *why = std::strerror(error);
        return false;
    };
    if (path.empty() || width <= 0 || height <= 0 || !rgba) return fail(EINVAL);
    Sink sink;
    sink.file = std::fopen(path.c_str(), "wb");
    if (!sink.file) return fail(errno != 0 ? errno : EIO);
    int encoded = stbi_write_png_to_func(WriteChunk, &sink, width, height, 4, rgba, width * 4);
    // A full disk often shows only when the buffer is flushed at the close.
    errno = 0;
    // Closed before any result is checked, so failed writes release the file too.
    bool closed = std::fclose(sink.file) == 0;
    if (sink.error == 0 && !closed) sink.error = errno != 0 ? errno : EIO;
    if (sink.error != 0) return fail(sink.error);
    if (encoded == 0) return fail(ENOMEM);
    return true;
}

}  // namespace engine
