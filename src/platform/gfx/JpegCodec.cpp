// JPEG through libjpeg-turbo. Errors arrive by longjmp; the setjmp frames hold no C++ objects of
// their own.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "platform/gfx/CodecParts.h"
#include "platform/gfx/JpegLibrary.h"

namespace orvane::gfx::codec {
namespace {

// base must stay the first member, so that the jpeg_error_mgr pointer the library holds can be
// cast back to the whole struct in OnError.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process. It must not return, so it jumps
// back to the setjmp in ReadJpeg or WriteJpeg, and that function then returns false.
void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
// Warnings and trace messages are dropped instead of printed.
void OnMessage(j_common_ptr) {}

// Every scan of a progressive file is another pass over the whole picture, and nothing stops a
// crafted file from repeating scans without end: beyond this many (real files have about ten)
// the file is refused.
constexpr int kMaxScans = 500;

// input_scan_number counts the scans read so far, so scan 501 takes the same jump as a decode
// error, and the file ends as kCorrupt.
void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) OnError(info);
}

// The caller owns this state, outside ReadJpeg's setjmp frame, so values written before a longjmp
// remain defined afterwards; progress must also live as long as cinfo points at it.
struct ReadState {
    DecodeLimits limits;
    DecodeResult result;
    std::vector<std::uint8_t> cmykRow;
    jpeg_progress_mgr progress{};
};

bool ReadJpeg(const JpegLibrary& jpeg, jpeg_decompress_struct& cinfo, ErrorManager& err,
              std::span<const std::uint8_t> bytes, ReadState& state) {
    // setjmp returns nonzero when OnError jumps back; the caller then destroys cinfo on either
    // path.
    if (setjmp(err.jump)) return false;
    jpeg.createDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    state.progress.progress_monitor = OnProgress;
    cinfo.progress = &state.progress;
    jpeg.memorySource(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg.readHeader(&cinfo, TRUE);
    // The size is checked from the header, before startDecompress and before any pixel buffer
    // exists. Returning true here keeps kTooLarge instead of turning it into kCorrupt.
    if (!CheckDecodeSize(cinfo.image_width, cinfo.image_height, state.limits)) {
        state.result.error = DecodeError::kTooLarge;
        return true;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    state.result.image.layout.grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    // For example, grey gives 8 bits and YCbCr gives 24; CMYK is reported as 32.
    state.result.image.layout.bitsPerPixel = cmyk ? 32 : cinfo.num_components * 8;
    // BGRA bytes in memory are the little-endian Argb word, so rows other than CMYK decode
    // straight into the image; CMYK rows go through cmykRow and are converted by hand.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg.startDecompress(&cinfo);

    ArgbImage& image = state.result.image.frames.emplace_back().image;
    image.width = int(cinfo.output_width);
    image.height = int(cinfo.output_height);
    image.pixels.resize(std::size_t(image.width) * image.height);
    if (cmyk) state.cmykRow.resize(std::size_t(image.width) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        Argb* row = image.pixels.data() + std::size_t(cinfo.output_scanline) * image.width;
        JSAMPROW target = cmyk ? state.cmykRow.data() : reinterpret_cast<JSAMPROW>(row);
        jpeg.readScanlines(&cinfo, &target, 1);
        if (cmyk) {
            // Adobe writes CMYK inverted: each stored value is 255 - ink.
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = &state.cmykRow[std::size_t(x) * 4];
                // Because both values are stored inverted, scaling the stored ink by the stored
                // black gives the light that remains: no ink and no black (255, 255) yields a full
                // 255 channel.
                unsigned k = p[3];
                row[x] = MakeArgb(255, Mul255(p[0], k), Mul255(p[1], k), Mul255(p[2], k));
            }
        } else {
            // Forces every pixel opaque, whatever the fourth byte holds.
            for (int x = 0; x < image.width; ++x) row[x] |= 0xFF000000u;
        }
    }
    jpeg.finishDecompress(&cinfo);
    return true;
}

// memoryDestination places its output buffer's address and size here. Keeping them outside the
// setjmp frame lets the caller free the buffer even after a failed write.
struct WriteState {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool WriteJpeg(const JpegLibrary& jpeg, jpeg_compress_struct& cinfo, ErrorManager& err,
               const ArgbImage& image, int quality, WriteState& state) {
    if (setjmp(err.jump)) return false;
    jpeg.createCompress(&cinfo, JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
    jpeg.memoryDestination(&cinfo, &state.buffer, &state.size);
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = 4;
    // BGRX reads four bytes per pixel and ignores the fourth, which is why JPEG output drops
    // alpha.
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg.setDefaults(&cinfo);
    // The quality is clamped to 0..100, so 120 becomes 100; TRUE limits the quantisation tables to
    // baseline values.
    jpeg.setQuality(&cinfo, quality < 0 ? 0 : quality > 100 ? 100 : quality, TRUE);
    jpeg.startCompress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            const_cast<Argb*>(image.pixels.data() + std::size_t(cinfo.next_scanline) * image.width));
        jpeg.writeScanlines(&cinfo, &row, 1);
    }
    jpeg.finishCompress(&cinfo);
    return true;
}

}  // namespace

DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    const JpegLibrary* jpeg = LoadJpeg();
    // A missing library is reported the same way as an unrecognised file.
    if (!jpeg) return Failure(DecodeError::kUnknownFormat);
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    // stdError fills in the library defaults first; only then are the exit and message handlers
    // replaced.
    cinfo.err = jpeg->stdError(&err.base);
    err.base.error_exit = OnError;
    err.base.output_message = OnMessage;
    ReadState state;
    state.limits = limits;
    state.result.image.format = ImageFormat::kJpeg;
    bool done = ReadJpeg(*jpeg, cinfo, err, bytes, state);
    // This runs on every path: success, the kTooLarge early return, and after a longjmp.
    jpeg->destroyDecompress(&cinfo);
    if (!done) return Failure(DecodeError::kCorrupt);
    return std::move(state.result);
}

ByteArray EncodeJpeg(const ArgbImage& image, int quality) {
    const JpegLibrary* jpeg = LoadJpeg();
    if (!jpeg) return {};
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg->stdError(&err.base);
    err.base.error_exit = OnError;
    err.base.output_message = OnMessage;
    WriteState state;
    bool done = WriteJpeg(*jpeg, cinfo, err, image, quality, state);
    jpeg->destroyCompress(&cinfo);
    ByteArray out;
    // On failure, out stays empty; the buffer is freed in every case, and free on null does
    // nothing.
    if (done && state.buffer) out.assign(state.buffer, state.buffer + state.size);
    std::free(state.buffer);
    return out;
}

}  // namespace orvane::gfx::codec
