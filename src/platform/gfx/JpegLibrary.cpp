/*
 * Loads libjpeg at run time by its version-numbered file name and resolves every entry point the
 * codec uses into a JpegLibrary table of function pointers. LoadJpeg keeps the result of the
 * single Load call in a function-local static, so the first call pays for dlopen and each later
 * call gets the same table or the same null. A missing library, or any symbol ResolveSymbol fails
 * on, yields no table at all rather than a partial one.
 */
#include "platform/gfx/JpegLibrary.h"

#include <optional>

#include "platform/process/LibrarySymbols.h"

// Two macro levels let JPEG_LIB_VERSION expand to its number before # turns it into text; with one
// level the macro's name itself would be stringified.
#define ORVANE_JPEG_STRING(text) #text
#define ORVANE_JPEG_VERSION(version) ORVANE_JPEG_STRING(version)

namespace orvane::gfx::codec {

namespace {

std::optional<JpegLibrary> Load() {
    // The library's file carries the interface version the headers declare (62 for libjpeg-turbo's
    // 6b interface).
    void* library = dlopen("libjpeg.so." ORVANE_JPEG_VERSION(JPEG_LIB_VERSION), RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    using process::ResolveSymbol;
    JpegLibrary j{};
    // The && chain stops at the first symbol that fails, leaving later fields null from the
    // value-initialised j{}; the result is then discarded anyway.
    const bool complete = ResolveSymbol(library, "jpeg_std_error", j.stdError) &&
                          ResolveSymbol(library, "jpeg_CreateDecompress", j.createDecompress) &&
                          ResolveSymbol(library, "jpeg_CreateCompress", j.createCompress) &&
                          ResolveSymbol(library, "jpeg_destroy_decompress", j.destroyDecompress) &&
                          ResolveSymbol(library, "jpeg_destroy_compress", j.destroyCompress) &&
                          ResolveSymbol(library, "jpeg_mem_src", j.memorySource) &&
                          ResolveSymbol(library, "jpeg_mem_dest", j.memoryDestination) &&
                          ResolveSymbol(library, "jpeg_read_header", j.readHeader) &&
                          ResolveSymbol(library, "jpeg_start_decompress", j.startDecompress) &&
                          ResolveSymbol(library, "jpeg_read_scanlines", j.readScanlines) &&
                          ResolveSymbol(library, "jpeg_finish_decompress", j.finishDecompress) &&
                          ResolveSymbol(library, "jpeg_set_defaults", j.setDefaults) &&
                          ResolveSymbol(library, "jpeg_set_quality", j.setQuality) &&
                          ResolveSymbol(library, "jpeg_start_compress", j.startCompress) &&
                          ResolveSymbol(library, "jpeg_write_scanlines", j.writeScanlines) &&
                          ResolveSymbol(library, "jpeg_finish_compress", j.finishCompress);
    if (!complete) return std::nullopt;
    return j;
}

}  // namespace

const JpegLibrary* LoadJpeg() {
    // Function-local static initialisation runs Load once even with concurrent first callers, and
    // a failed load is cached too, so it is never retried.
    static const std::optional<JpegLibrary> jpeg = Load();
    return jpeg ? &*jpeg : nullptr;
}

}  // namespace orvane::gfx::codec
