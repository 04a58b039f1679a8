// libjpeg, loaded with the first JPEG read or written instead of with the program: a window's
// start draws no JPEG.
#pragma once

#include <cstdio>

#include <jpeglib.h>

namespace orvane::gfx::codec {

struct JpegLibrary {
    decltype(&jpeg_std_error) stdError;
    decltype(&jpeg_CreateDecompress) createDecompress;
    decltype(&jpeg_CreateCompress) createCompress;
    decltype(&jpeg_destroy_decompress) destroyDecompress;
    decltype(&jpeg_destroy_compress) destroyCompress;
    decltype(&jpeg_mem_src) memorySource;
    decltype(&jpeg_mem_dest) memoryDestination;
    decltype(&jpeg_read_header) readHeader;
    decltype(&jpeg_start_decompress) startDecompress;
    decltype(&jpeg_read_scanlines) readScanlines;
    decltype(&jpeg_finish_decompress) finishDecompress;
    decltype(&jpeg_set_defaults) setDefaults;
    decltype(&jpeg_set_quality) setQuality;
    decltype(&jpeg_start_compress) startCompress;
    decltype(&jpeg_write_scanlines) writeScanlines;
    decltype(&jpeg_finish_compress) finishCompress;
};

// The entry points, loaded on the first call and kept for the process; null when the libjpeg the
// program was built against is not installed or lacks one of them.
const JpegLibrary* LoadJpeg();

}  // namespace orvane::gfx::codec
