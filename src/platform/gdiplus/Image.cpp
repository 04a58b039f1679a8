/*
 * Implements the GDI+ image and bitmap calls over ImageObject entries in the handle table.
 * Pictures decoded from files or stream bytes, and bitmaps built from caller pixel rows, DIBs or
 * GDI bitmaps, are all stored as frames of straight ARGB words registered under Kind::kImage. Lock
 * and unlock convert between those words and the caller's chosen 24- or 32-bit layout. While a
 * bitmap is locked, cloning, rotating, frame selection and saving answer kWrongState. Saving looks
 * up an encoder in kEncoders by its CLSID and writes the encoded bytes to a stream.
 */
#include "platform/gdiplus/Image.h"

#include <bit>
#include <cstring>

#include "platform/fs/Files.h"
#include "platform/gdiplus/Memory.h"
#include "platform/gdiplus/Objects.h"
#include "platform/gfx/Blend.h"
#include "platform/text/Encoding.h"

namespace orvane::gdiplus {
namespace {

// These CLSIDs identify the codecs: GdipGetImageEncoders reports them, and GdipSaveImageToStream
// compares the caller's encoder against them.
const Guid kClsidBmp = MakeGuid(0x557CF400, 0x1A04, 0x11D3, 0x9A73, 0x0000F81EF32E);
const Guid kClsidJpeg = MakeGuid(0x557CF401, 0x1A04, 0x11D3, 0x9A73, 0x0000F81EF32E);
const Guid kClsidGif = MakeGuid(0x557CF402, 0x1A04, 0x11D3, 0x9A73, 0x0000F81EF32E);
const Guid kClsidPng = MakeGuid(0x557CF406, 0x1A04, 0x11D3, 0x9A73, 0x0000F81EF32E);

// One built-in codec, as reported by GdipGetImageEncoders and used by the save path. Only the
// first signatureSize bytes of signature are meaningful; the rest stay zero.
struct Encoder {
    const Guid* clsid;
    const Guid* format;
    gfx::ImageFormat kind;
    const char16_t* name;
    const char16_t* extension;
    const char16_t* mime;
    std::uint8_t signature[8];
    std::uint32_t signatureSize;
};

const Encoder kEncoders[] = {
    {&kClsidBmp,
     &kImageFormatBmp,
     gfx::ImageFormat::kBmp,
     u"Built-in BMP Codec",
     u"*.BMP;*.DIB;*.RLE",
     u"image/bmp",
     {'B', 'M'},
     2},
    {&kClsidJpeg,
     &kImageFormatJpeg,
     gfx::ImageFormat::kJpeg,
     u"Built-in JPEG Codec",
     u"*.JPG;*.JPEG;*.JPE;*.JFIF",
     u"image/jpeg",
     {0xFF, 0xD8},
     2},
    {&kClsidGif,
     &kImageFormatGif,
     gfx::ImageFormat::kGif,
     u"Built-in GIF Codec",
     u"*.GIF",
     u"image/gif",
     {'G', 'I', 'F', '8'},
     4},
    {&kClsidPng,
     &kImageFormatPng,
     gfx::ImageFormat::kPng,
     u"Built-in PNG Codec",
     u"*.PNG",
     u"image/png",
     {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A},
     8},
};
// The mask reported for every codec: one 0xFF byte for each byte a signature may have.
const std::uint8_t kMaskBytes[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Flag bits OR'ed together into each reported codec's flags.
constexpr std::uint32_t kCodecEncoder = 1, kCodecSupportBitmap = 4, kCodecBuiltin = 0x10000;
constexpr std::uint32_t kEncoderInfoSize = 104;  // what one codec record occupies, strings aside

// Formats the decoder did not recognise fall back to the memory-bitmap GUID, the same raw format
// that bitmaps built in this file carry.
Guid FormatGuid(gfx::ImageFormat f) {
    switch (f) {
        case gfx::ImageFormat::kPng:
            return kImageFormatPng;
        case gfx::ImageFormat::kJpeg:
            return kImageFormatJpeg;
        case gfx::ImageFormat::kGif:
            return kImageFormatGif;
        case gfx::ImageFormat::kBmp:
            return kImageFormatBmp;
        case gfx::ImageFormat::kUnknown:
            break;
    }
    return kImageFormatMemoryBmp;
}

// Reports the source's layout even though every frame is held as 32-bit straight ARGB. For
// example, a palette picture at 2 bits per pixel gives 4bppIndexed, a 32-bit BMP without alpha
// gives 32bppRgb, and other alpha-less sources give 24bppRgb.
std::int32_t PixelFormatOf(const gfx::DecodedImage& d) {
    const gfx::SourceLayout& l = d.layout;
    if (l.indexed) {
        if (l.bitsPerPixel <= 1) return kPixelFormat1bppIndexed;
        if (l.bitsPerPixel <= 4) return kPixelFormat4bppIndexed;
        return kPixelFormat8bppIndexed;
    }
    if (l.bitsPerPixel == 64) return kPixelFormat64bppArgb;
    if (l.bitsPerPixel == 48) return kPixelFormat48bppRgb;
    if (l.hasAlpha) return kPixelFormat32bppArgb;
    if (l.bitsPerPixel == 32 && d.format == gfx::ImageFormat::kBmp) return kPixelFormat32bppRgb;
    return kPixelFormat24bppRgb;
}

// Oversized pictures read as out of memory; empty, unknown or corrupt data all read as an unknown
// image format.
Status StatusOf(gfx::DecodeError e) {
    switch (e) {
        case gfx::DecodeError::kNone:
            return Status::kOk;
        case gfx::DecodeError::kTooLarge:
            return Status::kOutOfMemory;
        case gfx::DecodeError::kEmpty:
        case gfx::DecodeError::kUnknownFormat:
        case gfx::DecodeError::kCorrupt:
            break;
    }
    return Status::kUnknownImageFormat;
}

// Callers have already checked and cleared out. A decode with no frames makes RegisterImage answer
// a null handle, which is reported as kOutOfMemory.
Status LoadFromBytes(std::span<const std::uint8_t> bytes, Handle* out) {
    gfx::DecodeResult r = gfx::DecodeImage(bytes);
    if (!r.ok()) return StatusOf(r.error);
    *out = RegisterImage(std::move(r.image));
    return *out ? Status::kOk : Status::kOutOfMemory;
}

// *out is cleared first so that every failure below leaves the caller a null handle.
Status LoadFromStream(Handle stream, Handle* out) {
    if (!out) return Status::kInvalidParameter;
    *out = {};
    if (!BlockOfStream(stream)) return Status::kInvalidParameter;
    // The picture is what lies between the stream's position and its end.
    std::vector<std::uint8_t> bytes;
    // Reads 64 KiB at a time and stops at the first read that returns zero bytes.
    std::uint8_t chunk[65536];
    for (std::size_t n; (n = StreamRead(stream, chunk, sizeof chunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    return LoadFromBytes(bytes, out);
}

Status LoadFromFile(const std::u16string& path, Handle* out) {
    if (!out) return Status::kInvalidParameter;
    *out = {};
    // Any failed read becomes kFileNotFound.
    auto data = files::ReadFile(text::Utf16ToUtf8(path), gfx::kMaxSurfacePixels * 4);
    if (!data) return Status::kFileNotFound;
    return LoadFromBytes({reinterpret_cast<const std::uint8_t*>(data->data()), data->size()}, out);
}

// Wraps one image as the only frame of a new ImageObject. The reported pixel format is whatever
// the caller passes, independent of how the pixels are stored.
Handle NewBitmap(gfx::ArgbImage image, std::int32_t format, const Guid& raw = kImageFormatMemoryBmp) {
    auto object = std::make_shared<ImageObject>();
    object->frames.push_back({std::move(image), 0});
    object->pixelFormat = format;
    object->rawFormat = raw;
    return Register(Kind::kImage, object);
}

// The only layouts that lock, unlock and GdipCreateBitmapFromScan0 convert. Each maps one pixel to
// one straight ARGB word.
bool SupportedLockFormat(std::int32_t f) {
    return f == kPixelFormat32bppArgb || f == kPixelFormat32bppPArgb || f == kPixelFormat32bppRgb ||
           f == kPixelFormat24bppRgb;
}

int BytesPerPixel(std::int32_t f) {
    return f == kPixelFormat24bppRgb ? 3 : 4;
}

// Writes bytes in blue, green, red, alpha order. 24-bit stops after three bytes and drops alpha;
// 32bppRgb forces alpha to 0xFF; PArgb premultiplies first.
void ReadPixel(Argb straight, std::int32_t format, std::uint8_t* out) {
    Argb v = format == kPixelFormat32bppPArgb ? gfx::Premultiply(straight)
             : format == kPixelFormat32bppRgb ? (straight | 0xFF000000u)
                                              : straight;
    out[0] = std::uint8_t(v), out[1] = std::uint8_t(v >> 8), out[2] = std::uint8_t(v >> 16);
    if (format != kPixelFormat24bppRgb) out[3] = std::uint8_t(v >> 24);
}

// ReadPixel over a row, a word at a time for the 32-bit formats: on this little-endian machine a
// pixel's bytes (blue, green, red, alpha) are its ARGB word.
void ReadRow(const Argb* from, int count, std::int32_t format, std::uint8_t* out) {
    static_assert(std::endian::native == std::endian::little);
    auto store = [out](int x, Argb v) { std::memcpy(out + std::size_t(x) * 4, &v, 4); };
    if (format == kPixelFormat32bppPArgb) {
        // Word-aligned rows (a surface's) take the pixels in place.
        if (reinterpret_cast<std::uintptr_t>(out) % alignof(Argb) == 0)
            return gfx::PremultiplyRow(from, reinterpret_cast<Argb*>(out), count);
        // Unaligned output goes through a 64-pixel stack buffer so that PremultiplyRow only writes
        // aligned words. For example, a count of 150 takes passes of 64, 64 and 22 pixels.
        for (int x = 0; x < count; x += 64) {
            Argb row[64];
            const int n = std::min(64, count - x);
            gfx::PremultiplyRow(from + x, row, n);
            std::memcpy(out + std::size_t(x) * 4, row, std::size_t(n) * 4);
        }
    } else if (format == kPixelFormat32bppRgb) {
        for (int x = 0; x < count; ++x) store(x, from[x] | 0xFF000000u);
    } else if (format == kPixelFormat32bppArgb) {
        std::memcpy(out, from, std::size_t(count) * 4);
    } else {
        // Only 24bppRgb reaches this branch, at three bytes per pixel.
        for (int x = 0; x < count; ++x)
            ReadPixel(from[x], format, out + std::size_t(x) * BytesPerPixel(format));
    }
}

// The inverse of ReadPixel: 24-bit input gets alpha 255, premultiplied input is unpremultiplied,
// and 32bppRgb forces alpha to 0xFF.
Argb WritePixel(const std::uint8_t* in, std::int32_t format) {
    if (format == kPixelFormat24bppRgb) return gfx::MakeArgb(255, in[2], in[1], in[0]);
    Argb v = Argb(in[0]) | Argb(in[1]) << 8 | Argb(in[2]) << 16 | Argb(in[3]) << 24;
    if (format == kPixelFormat32bppPArgb) return gfx::Unpremultiply(v);
    if (format == kPixelFormat32bppRgb) return v | 0xFF000000u;
    return v;
}

// Mirroring (left to right) happens before the turns. Each turn maps (x, y) to (height - 1 - y, x)
// and swaps width and height. For example, a 3x2 image turned once becomes 2x3, and its top-left
// pixel lands at the top right.
gfx::ArgbImage Rotated(const gfx::ArgbImage& in, int quarterTurns, bool mirror) {
    gfx::ArgbImage step = in;
    if (mirror) {
        for (int y = 0; y < in.height; ++y) {
            for (int x = 0; x < in.width; ++x) step.At(x, y) = in.At(in.width - 1 - x, y);
        }
    }
    for (int t = 0; t < quarterTurns; ++t) {  // clockwise
        gfx::ArgbImage next;
        next.width = step.height;
        next.height = step.width;
        next.pixels.resize(step.pixels.size());
        for (int y = 0; y < step.height; ++y) {
            for (int x = 0; x < step.width; ++x) next.At(step.height - 1 - y, x) = step.At(x, y);
        }
        step = std::move(next);
    }
    return step;
}

}  // namespace

// An empty decode yields a null handle. Otherwise the decoded frames are moved into the object,
// not copied.
Handle RegisterImage(gfx::DecodedImage decoded) {
    if (decoded.frames.empty()) return {};
    auto object = std::make_shared<ImageObject>();
    object->rawFormat = FormatGuid(decoded.format);
    object->pixelFormat = PixelFormatOf(decoded);
    object->loopCount = decoded.loopCount;
    object->frames = std::move(decoded.frames);
    return Register(Kind::kImage, object);
}

// The ICM variants and the bitmap variants below all run the same two loaders, so they behave
// identically.
Status GdipLoadImageFromStream(Handle stream, Handle* image) {
    return LoadFromStream(stream, image);
}
Status GdipLoadImageFromStreamICM(Handle stream, Handle* image) {
    return LoadFromStream(stream, image);
}
Status GdipLoadImageFromFile(const std::u16string& path, Handle* image) {
    return LoadFromFile(path, image);
}
Status GdipLoadImageFromFileICM(const std::u16string& path, Handle* image) {
    return LoadFromFile(path, image);
}
Status GdipCreateBitmapFromStream(Handle stream, Handle* bitmap) {
    return LoadFromStream(stream, bitmap);
}
Status GdipCreateBitmapFromStreamICM(Handle stream, Handle* bitmap) {
    return LoadFromStream(stream, bitmap);
}
Status GdipCreateBitmapFromFile(const std::u16string& path, Handle* bitmap) {
    return LoadFromFile(path, bitmap);
}
Status GdipCreateBitmapFromFileICM(const std::u16string& path, Handle* bitmap) {
    return LoadFromFile(path, bitmap);
}

// A null scan0 gives a cleared image of the given size. With a non-null scan0, row y starts at
// scan0 + y * stride, so a negative stride walks upward through memory.
Status GdipCreateBitmapFromScan0(std::int32_t width, std::int32_t height, std::int32_t stride,
                                 std::int32_t format, const std::uint8_t* scan0, Handle* bitmap) {
    if (!bitmap) return Status::kInvalidParameter;
    *bitmap = {};
    if (width <= 0 || height <= 0 || !SupportedLockFormat(format)) return Status::kInvalidParameter;
    if (!gfx::IsAllowedSurfaceSize(width, height)) return Status::kOutOfMemory;
    const std::int64_t rowBytes = std::int64_t(width) * BytesPerPixel(format);
    // The stride must cover one row in either direction. For example, width 10 in 24bppRgb needs
    // |stride| of at least 30; stride 0 is refused.
    if (scan0 && (stride == 0 || std::abs(std::int64_t(stride)) < rowBytes)) return Status::kInvalidParameter;
    if (scan0 && format == kPixelFormat32bppArgb && stride == rowBytes) {
        // Straight 32-bit rows one after another are the image's own words (see ReadRow), taken
        // as they are instead of over a cleared image.
        const auto* words = reinterpret_cast<const Argb*>(scan0);
        *bitmap = NewBitmap({width, height, {words, words + std::size_t(width) * height}}, format);
        return Status::kOk;
    }
    auto image = gfx::ArgbImage::Create(width, height);
    if (!image) return Status::kOutOfMemory;
    if (scan0) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = scan0 + std::int64_t(y) * stride;
            // Straight 32-bit rows are the image's own words (see ReadRow).
            if (format == kPixelFormat32bppArgb) {
                std::memcpy(image->pixels.data() + std::size_t(y) * width, row, std::size_t(width) * 4);
                continue;
            }
            for (int x = 0; x < width; ++x)
                image->At(x, y) = WritePixel(row + x * BytesPerPixel(format), format);
        }
    }
    *bitmap = NewBitmap(std::move(*image), format);
    return Status::kOk;
}

// fill must write width * height straight ARGB words, row by row. If it returns false, the image
// is dropped: no handle is made and the call answers kGenericError.
Status CreateBitmapFilled(std::int32_t width, std::int32_t height, const std::function<bool(Argb*)>& fill,
                          Handle* bitmap) {
    if (!bitmap) return Status::kInvalidParameter;
    *bitmap = {};
    if (width <= 0 || height <= 0 || !fill) return Status::kInvalidParameter;
    auto image = gfx::ArgbImage::Create(width, height);
    if (!image) return Status::kOutOfMemory;
    // Nobody else knows the pixels until the bitmap is registered.
    if (!fill(image->pixels.data())) return Status::kGenericError;
    *bitmap = NewBitmap(std::move(*image), kPixelFormat32bppArgb);
    return Status::kOk;
}

Status GdipCreateBitmapFromGraphics(std::int32_t width, std::int32_t height, Handle graphics,
                                    Handle* bitmap) {
    if (!bitmap) return Status::kInvalidParameter;
    *bitmap = {};
    if (!Find<GraphicsObject>(graphics)) return Status::kInvalidParameter;
    // The graphics is only validated; its pixels and size play no part. The blank bitmap reports
    // PArgb while its words are stored straight.
    return GdipCreateBitmapFromScan0(width, height, 0, kPixelFormat32bppPArgb, nullptr, bitmap);
}

// Reads info at the offsets of a BITMAPINFOHEADER, all little-endian: size at 0, width at 4,
// height at 8, bit count at 14 and compression at 16.
Status GdipCreateBitmapFromGdiDib(const void* info, const void* bits, Handle* bitmap) {
    if (!bitmap) return Status::kInvalidParameter;
    *bitmap = {};
    if (!info || !bits) return Status::kInvalidParameter;
    const auto* h = static_cast<const std::uint8_t*>(info);
    auto u32 = [h](int at) {
        return std::uint32_t(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | std::uint32_t(h[at + 3]) << 24);
    };
    const std::uint32_t headerSize = u32(0);
    const std::int32_t width = std::int32_t(u32(4)), rawHeight = std::int32_t(u32(8));
    const int bpp = h[14] | h[15] << 8;
    // Accepts only uncompressed 24- or 32-bit DIBs. INT32_MIN is refused because negating it below
    // would overflow.
    if (headerSize < 40 || u32(16) != 0 || (bpp != 32 && bpp != 24) || width <= 0 || rawHeight == 0 ||
        rawHeight == INT32_MIN) {
        return Status::kInvalidParameter;
    }
    const std::int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    auto image = gfx::ArgbImage::Create(width, height);
    if (!image) return Status::kOutOfMemory;
    // Rows are padded to a multiple of four bytes. For example, width 3 at 24 bits needs 9 bytes
    // and is stored in 12.
    const std::int64_t stride = ((std::int64_t(width) * bpp + 31) / 32) * 4;
    const auto* p = static_cast<const std::uint8_t*>(bits);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* r = p + stride * row;
        // A positive height means bottom-up rows, so the first stored row is the image's last; a
        // negative height means top-down.
        const int y = rawHeight < 0 ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* q = r + x * (bpp / 8);
            // The fourth byte of a 32-bit pixel is ignored, so every pixel comes out opaque.
            image->At(x, y) = gfx::MakeArgb(255, q[2], q[1], q[0]);
        }
    }
    *bitmap = NewBitmap(std::move(*image), bpp == 32 ? kPixelFormat32bppRgb : kPixelFormat24bppRgb);
    return Status::kOk;
}

// The unnamed second handle is not read.
Status GdipCreateBitmapFromHBITMAP(Handle gdiBitmap, Handle, Handle* bitmap) {
    if (!bitmap) return Status::kInvalidParameter;
    *bitmap = {};
    auto source = Find<GdiBitmapObject>(gdiBitmap);
    if (!source || !source->surface) return Status::kInvalidParameter;
    const gfx::Surface& s = *source->surface;
    s.Flush();
    auto image = gfx::ArgbImage::Create(s.width(), s.height());
    if (!image) return Status::kOutOfMemory;
    for (int y = 0; y < s.height(); ++y) {
        // Alpha is forced to 0xFF, matching the 32bppRgb format reported for the result.
        for (int x = 0; x < s.width(); ++x) image->At(x, y) = s.Pixel(x, y) | 0xFF000000u;
    }
    *bitmap = NewBitmap(std::move(*image), kPixelFormat32bppRgb);
    return Status::kOk;
}

// Each pixel is composited at full opacity over the premultiplied background, so a fully
// transparent pixel takes the background colour. For example, over opaque white it comes out
// white.
Status GdipCreateHBITMAPFromBitmap(Handle bitmap, Handle* gdiBitmap, Argb background) {
    if (!gdiBitmap) return Status::kInvalidParameter;
    *gdiBitmap = {};
    auto image = Find<ImageObject>(bitmap);
    if (!image) return Status::kInvalidParameter;
    const gfx::ArgbImage& px = image->pixels();
    auto surface = gfx::Surface::Create(px.width, px.height);
    if (!surface) return Status::kOutOfMemory;
    const Argb bg = gfx::Premultiply(background);
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            surface->SetPixel(x, y, gfx::BlendOverPixel(bg, gfx::Premultiply(px.At(x, y)), 255));
        }
    }
    surface->MarkDirty();
    auto object = std::make_shared<GdiBitmapObject>();
    object->surface = std::make_shared<gfx::Surface>(std::move(*surface));
    *gdiBitmap = Register(Kind::kBitmap, object);
    return Status::kOk;
}

// The clone gets its own copies of the frames, so rotating one image leaves the other unchanged.
// Lock state and lock buffers are not copied.
Status GdipCloneImage(Handle image, Handle* clone) {
    if (!clone) return Status::kInvalidParameter;
    *clone = {};
    auto source = Find<ImageObject>(image);
    if (!source) return Status::kInvalidParameter;
    if (source->locked) return Status::kWrongState;
    auto copy = std::make_shared<ImageObject>();
    copy->frames = source->frames;
    copy->activeFrame = source->activeFrame;
    copy->rawFormat = source->rawFormat;
    copy->pixelFormat = source->pixelFormat;
    copy->loopCount = source->loopCount;
    *clone = Register(Kind::kImage, copy);
    return Status::kOk;
}

// A second dispose of the same handle answers kInvalidParameter. Holders of a pointer from Find
// keep the object alive until they let go.
Status GdipDisposeImage(Handle image) {
    return Unregister(image, Kind::kImage) ? Status::kOk : Status::kInvalidParameter;
}

Status GdipGetImageWidth(Handle image, std::uint32_t* width) {
    auto object = Find<ImageObject>(image);
    if (!object || !width) return Status::kInvalidParameter;
    *width = std::uint32_t(object->pixels().width);
    return Status::kOk;
}

Status GdipGetImageHeight(Handle image, std::uint32_t* height) {
    auto object = Find<ImageObject>(image);
    if (!object || !height) return Status::kInvalidParameter;
    *height = std::uint32_t(object->pixels().height);
    return Status::kOk;
}

Status GdipGetImageRawFormat(Handle image, Guid* format) {
    auto object = Find<ImageObject>(image);
    if (!object || !format) return Status::kInvalidParameter;
    *format = object->rawFormat;
    return Status::kOk;
}

Status GdipGetImagePixelFormat(Handle image, std::int32_t* format) {
    auto object = Find<ImageObject>(image);
    if (!object || !format) return Status::kInvalidParameter;
    *format = object->pixelFormat;
    return Status::kOk;
}

// The low two bits of type give the number of clockwise quarter turns, and types 4 to 7 also
// mirror. For example, type 6 mirrors and then turns twice. Every frame is transformed.
Status GdipImageRotateFlip(Handle image, std::int32_t type) {
    auto object = Find<ImageObject>(image);
    if (!object || type < 0 || type > 7) return Status::kInvalidParameter;
    if (object->locked) return Status::kWrongState;
    for (gfx::ImageFrame& f : object->frames) f.image = Rotated(f.image, type & 3, type >= 4);
    return Status::kOk;
}

Status GdipImageGetFrameCount(Handle image, std::uint32_t* count) {
    auto object = Find<ImageObject>(image);
    if (!object || !count) return Status::kInvalidParameter;
    *count = std::uint32_t(object->frames.size());
    return Status::kOk;
}

Status GdipImageSelectActiveFrame(Handle image, std::uint32_t index) {
    auto object = Find<ImageObject>(image);
    if (!object || index >= object->frames.size()) return Status::kInvalidParameter;
    if (object->locked) return Status::kWrongState;
    object->activeFrame = index;
    return Status::kOk;
}

// With a null rect the whole of pixels() is locked. Otherwise rect must lie fully inside it and be
// non-empty.
Status GdipBitmapLockBits(Handle bitmap, const Rect* rect, std::uint32_t flags, std::int32_t format,
                          BitmapData* data) {
    auto object = Find<ImageObject>(bitmap);
    if (!object || !data || !SupportedLockFormat(format)) return Status::kInvalidParameter;
    if (object->locked) return Status::kWrongState;
    const gfx::ArgbImage& px = object->pixels();
    Rect r = rect ? *rect : Rect{0, 0, px.width, px.height};
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || std::int64_t(r.x) + r.width > px.width ||
        std::int64_t(r.y) + r.height > px.height) {
        return Status::kInvalidParameter;
    }
    const int bpp = BytesPerPixel(format);
    std::uint8_t* scan0;
    std::int32_t stride;
    // With the user-buffer flag, the caller's scan0 and stride are used as given, and |stride|
    // must cover a row. Otherwise the object owns a zeroed buffer with rows padded to 4 bytes; for
    // example, width 5 at 24 bits gives stride 16.
    if (flags & kImageLockModeUserInputBuf) {
        if (!data->scan0 || std::abs(std::int64_t(data->stride)) < std::int64_t(r.width) * bpp) {
            return Status::kInvalidParameter;
        }
        scan0 = static_cast<std::uint8_t*>(data->scan0);
        stride = data->stride;
    } else {
        stride = std::int32_t(((std::int64_t(r.width) * bpp + 3) / 4) * 4);
        object->lockBuffer.assign(std::size_t(stride) * r.height, 0);
        scan0 = object->lockBuffer.data();
    }
    // Write locks snapshot every pixel of the rect in the lock format. Only when Read is also set
    // does that snapshot become the buffer's contents; a write-only lock leaves the buffer zeroed,
    // or the caller's buffer untouched.
    if (flags & kImageLockModeWrite) {
        // What was handed out, to tell at unlock which pixels the caller changed.
        object->lockOriginal.assign(std::size_t(r.width) * r.height * bpp, 0);
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                std::uint8_t* kept = object->lockOriginal.data() + (std::size_t(y) * r.width + x) * bpp;
                ReadPixel(px.At(r.x + x, r.y + y), format, kept);
                if (flags & kImageLockModeRead)
                    std::memcpy(scan0 + std::int64_t(y) * stride + x * bpp, kept, bpp);
            }
        }
    } else if (flags & kImageLockModeRead) {
        // Read-only locks convert a row at a time through ReadRow.
        for (int y = 0; y < r.height; ++y)
            ReadRow(px.pixels.data() + std::size_t(r.y + y) * px.width + r.x, r.width, format,
                    scan0 + std::int64_t(y) * stride);
    }
    // Unlock relies on these fields for the rect, the mode and the layout to convert back from.
    object->locked = true;
    object->lockRect = r;
    object->lockMode = flags;
    object->lockFormat = format;
    *data = BitmapData{std::uint32_t(r.width), std::uint32_t(r.height), stride, format, scan0, 0};
    return Status::kOk;
}

// Reads back through the scan0 and stride in data as they are at unlock time, not the values
// recorded at lock. Only write locks change pixels.
Status GdipBitmapUnlockBits(Handle bitmap, BitmapData* data) {
    auto object = Find<ImageObject>(bitmap);
    if (!object || !data) return Status::kInvalidParameter;
    if (!object->locked) return Status::kWrongState;
    if (object->lockMode & kImageLockModeWrite) {
        const Rect& r = object->lockRect;
        const int bpp = BytesPerPixel(object->lockFormat);
        const auto* scan0 = static_cast<const std::uint8_t*>(data->scan0);
        if (!scan0) return Status::kInvalidParameter;
        gfx::ArgbImage& px = object->pixels();
        // Pixels left as they were handed out keep their exact value (a premultiplied or 24-bit
        // view would otherwise lose precision or alpha on the way back).
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                const std::uint8_t* now = scan0 + std::int64_t(y) * data->stride + x * bpp;
                const std::uint8_t* was = object->lockOriginal.data() + (std::size_t(y) * r.width + x) * bpp;
                // Comparison is byte for byte against the snapshot, so only pixels the caller
                // actually changed are written back.
                if (std::memcmp(now, was, bpp) != 0)
                    px.At(r.x + x, r.y + y) = WritePixel(now, object->lockFormat);
            }
        }
    }
    // Unlocking clears both buffers, so a scan0 pointing at the object's own buffer is no longer
    // valid.
    object->locked = false;
    object->lockBuffer = {};
    object->lockOriginal = {};
    return Status::kOk;
}

// Per codec, the size counts a fixed 104-byte record, the signature and mask bytes (2 *
// signatureSize), and each string's UTF-16 characters plus terminator. For example, PNG gives 104
// + 16 + 38 + 12 + 20 = 190 bytes.
Status GdipGetImageEncodersSize(std::uint32_t* count, std::uint32_t* size) {
    if (!count || !size) return Status::kInvalidParameter;
    *count = std::uint32_t(std::size(kEncoders));
    std::uint32_t total = 0;
    for (const Encoder& e : kEncoders) {
        total += kEncoderInfoSize + 2 * e.signatureSize;
        for (const char16_t* s : {e.name, e.extension, e.mime})
            total += 2 * (std::char_traits<char16_t>::length(s) + 1);
    }
    *size = total;
    return Status::kOk;
}

Status GdipGetImageEncoders(std::uint32_t count, std::uint32_t size, std::vector<ImageCodecInfo>* encoders) {
    std::uint32_t wantCount = 0, wantSize = 0;
    // The caller must pass exactly this count and at least this size.
    GdipGetImageEncodersSize(&wantCount, &wantSize);
    if (!encoders || count != wantCount || size < wantSize) return Status::kInvalidParameter;
    encoders->clear();
    for (const Encoder& e : kEncoders) {
        ImageCodecInfo info;
        info.clsid = *e.clsid;
        info.formatId = *e.format;
        info.codecName = e.name;
        // The description is the three characters after "*." in the extension list, for example
        // "BMP" from "*.BMP;*.DIB;*.RLE".
        info.formatDescription = std::u16string(e.extension).substr(2, 3);
        info.filenameExtension = e.extension;
        info.mimeType = e.mime;
        info.flags = kCodecEncoder | kCodecSupportBitmap | kCodecBuiltin;
        info.version = 1;
        // Each codec reports exactly one signature pattern with its mask.
        info.sigCount = 1;
        info.sigSize = e.signatureSize;
        info.sigPattern = e.signature;
        info.sigMask = kMaskBytes;
        encoders->push_back(std::move(info));
    }
    return Status::kOk;
}

// An encoder CLSID that matches no built-in codec answers kFileNotFound.
Status GdipSaveImageToStream(Handle image, Handle stream, const Guid* encoder,
                             const std::vector<EncoderParameter>* parameters) {
    auto object = Find<ImageObject>(image);
    if (!object || !encoder || !BlockOfStream(stream)) return Status::kInvalidParameter;
    if (object->locked) return Status::kWrongState;
    const Encoder* chosen = nullptr;
    for (const Encoder& e : kEncoders) {
        if (*e.clsid == *encoder) chosen = &e;
    }
    if (!chosen) return Status::kFileNotFound;
    gfx::EncodeOptions options;
    options.loopCount = object->loopCount;
    if (parameters) {
        for (const EncoderParameter& p : *parameters) {
            // Only a quality parameter of type 4 with a value pointer is read. Its first 32-bit
            // value is clamped to 100 (150 becomes 100), and a later such parameter overrides an
            // earlier one.
            if (p.guid == kEncoderQuality && p.numberOfValues >= 1 && p.type == 4 && p.value) {
                std::uint32_t quality;
                std::memcpy(&quality, p.value, sizeof quality);
                options.jpegQuality = int(quality > 100 ? 100 : quality);
            }
        }
    }
    // GIF encodes every frame along with the loop count; the other formats encode only the single
    // image that pixels() answers.
    ByteArray bytes = chosen->kind == gfx::ImageFormat::kGif
                          ? gfx::EncodeImage(object->frames, chosen->kind, options)
                          : gfx::EncodeImage(object->pixels(), chosen->kind, options);
    if (bytes.empty()) return Status::kGenericError;
    // A failed stream write answers kWin32Error; an encoder that produces no bytes answers
    // kGenericError above.
    return StreamWrite(stream, bytes.data(), bytes.size()) ? Status::kOk : Status::kWin32Error;
}

}  // namespace orvane::gdiplus
