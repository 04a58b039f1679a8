// GIF through giflib, read record by record so that every frame's size is checked before its
// pixels are read. Frames come out composed onto the logical screen, as a viewer shows them.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/gfx/CodecParts.h"
#include "platform/gfx/GifFrames.h"
#include "platform/gfx/GifLibrary.h"

namespace orvane::gfx::codec {
namespace {

// giflib's entry points, for a file that one of the two below opened (so the library is loaded).
const GifLibrary& Gif() {
    return *LoadGif();
}

// A decoder or encoder over `user`; null when the data is bad or giflib is missing.
GifFileType* OpenDecoder(void* user, InputFunc read, int* error) {
    // `user` becomes the decoder's UserData, which is where ReadBytes finds its Reader.
    const GifLibrary* gif = LoadGif();
    return gif ? gif->openDecoder(user, read, error) : nullptr;
}

GifFileType* OpenEncoder(void* user, OutputFunc write, int* error) {
    const GifLibrary* gif = LoadGif();
    return gif ? gif->openEncoder(user, write, error) : nullptr;
}

// The bytes the decoder reads and how far it has read; pos never passes data.size().
struct Reader {
    std::span<const std::uint8_t> data;
    std::size_t pos = 0;
};

// Input callback: copies up to n bytes from the current position and returns the count. The count
// is smaller near the end of the data and 0 once the data is used up.
int ReadBytes(GifFileType* gif, GifByteType* out, int n) {
    auto* r = static_cast<Reader*>(gif->UserData);
    std::size_t take = std::min<std::size_t>(std::size_t(n), r->data.size() - r->pos);
    std::memcpy(out, r->data.data() + r->pos, take);
    r->pos += take;
    return int(take);
}

// Lets unique_ptr close a decoder through the loaded library; the close's error code is ignored.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int err = 0;
        Gif().closeDecoder(gif, &err);
    }
};

// What a graphic control extension sets for the next image: delay in hundredths of a second,
// transparent index and disposal. An image with no extension before it gets these defaults.
struct FrameControl {
    int delayCs = 0;
    int transparent = NO_TRANSPARENT_COLOR;
    int disposal = DISPOSAL_UNSPECIFIED;
};

// Reads one image record onto the canvas. False when the data is bad.
bool ReadFrame(GifFileType* gif, const FrameControl& control, ArgbImage& canvas,
               std::vector<GifPixelType>& line) {
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    line.resize(std::size_t(desc.Width));
    // Interlaced images store their rows in four passes: every 8th row from 0, every 8th from 4,
    // every 4th from 2, then every 2nd from 1. For a height of 5 the order is 0, 4, 2, 1, 3.
    static constexpr int kPassStart[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};
    std::vector<int> order;
    if (desc.Interlace) {
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = kPassStart[pass]; y < desc.Height; y += kPassStep[pass]) order.push_back(y);
        }
    } else {
        for (int y = 0; y < desc.Height; ++y) order.push_back(y);
    }
    for (int y : order) {
        // Rows arrive in stored order, and each one is placed at the canvas row that `order`
        // gives.
        if (Gif().getLine(gif, line.data(), desc.Width) != GIF_OK) return false;
        int cy = desc.Top + y;
        // Rows and pixels outside the logical screen are still decoded, which keeps the stream in
        // step, but they are dropped.
        if (cy < 0 || cy >= canvas.height) continue;
        for (int x = 0; x < desc.Width; ++x) {
            int cx = desc.Left + x, index = line[x];
            // The transparent index leaves the canvas as it was, so earlier frames show through.
            // Indices outside the colour map are skipped the same way.
            if (cx < 0 || cx >= canvas.width || index == control.transparent) continue;
            if (!map || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            canvas.At(cx, cy) = MakeArgb(255, c.Red, c.Green, c.Blue);
        }
    }
    return true;
}

// Clears the frame's rectangle to fully transparent, clipped to the canvas; this is disposal to
// background.
void ClearRect(ArgbImage& canvas, const GifImageDesc& d) {
    for (int y = std::max(0, d.Top); y < std::min(canvas.height, d.Top + d.Height); ++y) {
        for (int x = std::max(0, d.Left); x < std::min(canvas.width, d.Left + d.Width); ++x)
            canvas.At(x, y) = 0;
    }
}

// Reads an extension record: a graphic control block sets the next frame's control, a NETSCAPE
// block the loop count. False when the data is bad.
bool ReadExtension(GifFileType* gif, FrameControl& control, int* loopCount) {
    int code = 0;
    GifByteType* block = nullptr;
    if (Gif().getExtension(gif, &code, &block) != GIF_OK) return false;
    bool netscape = false;
    // block[0] is the sub-block's length byte, and its data starts at block + 1.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        // The library fills the block only from one of exactly 4 bytes; another length leaves the
        // frame's defaults.
        GraphicsControlBlock gcb{};
        if (Gif().extensionToControlBlock(block[0], block + 1, &gcb) == GIF_OK)
            control = {gcb.DelayTime, gcb.TransparentColor, gcb.DisposalMode};
    } else if (code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11) {
        // A NETSCAPE2.0 identifier of exactly 11 bytes means the loop count is in a following
        // sub-block.
        netscape = std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
    }
    // Every remaining sub-block must be consumed to reach the next record; the loop ends when
    // getExtensionNext sets block to null.
    while (block) {
        if (Gif().getExtensionNext(gif, &block) != GIF_OK) return false;
        // The loop sub-block is id 1 followed by a 16-bit little-endian count, so bytes 1, 2, 0
        // give 2. Only the first such sub-block is used.
        if (netscape && block && block[0] >= 3 && block[1] == 1) {
            if (loopCount) *loopCount = block[2] | (block[3] << 8);
            netscape = false;
        }
    }
    return true;
}

}  // namespace

// Reads records in order. An extension sets up the next image; an image is drawn onto the one
// persistent canvas and a copy is kept as a frame; then its disposal prepares the canvas for the
// following image.
DecodeResult DecodeGif(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    Reader reader{bytes, 0};
    int err = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(OpenDecoder(&reader, ReadBytes, &err));
    if (!gif) return Failure(DecodeError::kCorrupt);
    // The logical screen is checked before its canvas is allocated.
    if (!CheckDecodeSize(gif->SWidth, gif->SHeight, limits)) return Failure(DecodeError::kTooLarge);

    DecodeResult result;
    DecodedImage& out = result.image;
    out.format = ImageFormat::kGif;
    out.layout = {8, false, true, false};
    out.loopCount = 1;  // without a loop extension a GIF plays once
    auto canvas = ArgbImage::Create(gif->SWidth, gif->SHeight);
    if (!canvas) return Failure(DecodeError::kTooLarge);
    FrameControl control;
    std::vector<GifPixelType> line;
    std::int64_t totalPixels = 0;
    bool bad = false;

    for (bool done = false; !done && !bad;) {
        GifRecordType type;
        // A failed record read ends the loop without marking the data bad; either way, the frames
        // read so far are kept.
        if (Gif().getRecordType(gif.get(), &type) != GIF_OK) break;
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE: {
                if (Gif().getImageDesc(gif.get()) != GIF_OK) {
                    bad = true;
                    break;
                }
                const GifImageDesc& desc = gif->Image;
                // Each frame is a full copy of the screen, so the total grows by the screen's
                // area, not the image's: 10 frames on a 100 x 100 screen count 100000 pixels.
                totalPixels += std::int64_t(canvas->width) * canvas->height;
                if (!CheckDecodeSize(desc.Width, desc.Height, limits) ||
                    int(out.frames.size()) >= limits.maxFrames || totalPixels > limits.maxTotalPixels) {
                    return Failure(DecodeError::kTooLarge);
                }
                ArgbImage previous;
                // DISPOSE_PREVIOUS needs the canvas as it was before this image, so the copy is
                // taken only in that case.
                if (control.disposal == DISPOSE_PREVIOUS) previous = *canvas;
                if (!ReadFrame(gif.get(), control, *canvas, line)) {
                    bad = true;
                    break;
                }
                if (control.transparent != NO_TRANSPARENT_COLOR) out.layout.hasAlpha = true;
                // The delay goes from hundredths of a second to milliseconds.
                out.frames.push_back(ImageFrame{*canvas, control.delayCs * 10});
                if (control.disposal == DISPOSE_BACKGROUND) ClearRect(*canvas, desc);
                if (control.disposal == DISPOSE_PREVIOUS) *canvas = std::move(previous);
                // Resets the control, so that an image without its own control block gets the
                // defaults.
                control = {};
                break;
            }
            case EXTENSION_RECORD_TYPE:
                bad = !ReadExtension(gif.get(), control, &out.loopCount);
                break;
            case TERMINATE_RECORD_TYPE:
                done = true;
                break;
            default:
                break;
        }
    }
    // A picture cut short keeps the frames read before the damage, as viewers show it.
    if (out.frames.empty()) return Failure(DecodeError::kCorrupt);
    return result;
}

namespace {

struct Writer {
    ByteArray out;
};

// Output callback: appends every byte it is handed and reports all of them written.
int WriteBytes(GifFileType* gif, const GifByteType* data, int n) {
    auto* w = static_cast<Writer*>(gif->UserData);
    w->out.insert(w->out.end(), data, data + n);
    return n;
}

struct EncoderCloser {
    void operator()(GifFileType* gif) const {
        int err = 0;
        Gif().closeEncoder(gif, &err);
    }
};

constexpr Argb kNoColour = 0xFFFFFFFFu;

// Opaque colour of a pixel, or kNoColour for a transparent one.
Argb Visible(Argb p) {
    // Alpha below 128 counts as transparent; any other pixel keeps its colour with alpha forced to
    // 255.
    return AlphaOf(p) < 128 ? kNoColour : (p | 0xFF000000u);
}

// One palette for every frame: the exact colours when there are few enough, else 6 x 7 x 6 levels
// of red, green and blue, with the last slot kept for transparency.
struct Palette {
    // The table that is written; its size is padded to a power of two.
    std::vector<GifColorType> colours;
    // In exact mode, maps each visible colour to its entry in `colours`.
    std::map<Argb, int> index;
    bool exact = true;
    // The entry used for transparent pixels, or NO_TRANSPARENT_COLOR when no frame has one.
    int transparent = NO_TRANSPARENT_COLOR;

    // In exact mode, every visible colour of the frames MakePalette saw has an entry. Otherwise
    // the colour is quantised, red and blue to 6 levels and green to 7, at entry r*42 + g*6 + b.
    // For example, 0xFF8040 gives 5, 3 and 1, so 210 + 18 + 1 = 229.
    int Lookup(Argb p) const {
        Argb v = Visible(p);
        if (v == kNoColour) return transparent;
        if (exact) return index.at(v);
        return int((RedOf(v) * 6 / 256) * 42 + (GreenOf(v) * 7 / 256) * 6 + BlueOf(v) * 6 / 256);
    }
};

// Collects the distinct visible colours of all frames. A 256th distinct colour switches to the
// fixed cube; the cap of 255 exact colours keeps a slot free for transparency.
Palette MakePalette(const std::vector<ImageFrame>& frames) {
    Palette pal;
    bool anyTransparent = false;
    for (const ImageFrame& f : frames) {
        for (Argb p : f.image.pixels) {
            Argb v = Visible(p);
            if (v == kNoColour) {
                anyTransparent = true;
            } else if (pal.exact && !pal.index.count(v)) {
                if (pal.index.size() >= 255)
                    pal.exact = false;
                else
                    pal.index.emplace(v, 0);
            }
        }
    }
    if (pal.exact) {
        // The std::map iterates in key order, so exact entries are numbered by ascending colour
        // value.
        for (auto& [colour, i] : pal.index) {
            i = int(pal.colours.size());
            pal.colours.push_back(
                {GifByteType(RedOf(colour)), GifByteType(GreenOf(colour)), GifByteType(BlueOf(colour))});
        }
        if (anyTransparent) {
            pal.transparent = int(pal.colours.size());
            pal.colours.push_back({0, 0, 0});
        }
    } else {
        // Entry i has red level i/42, green level i/6%7 and blue level i%6, spread over 0..255. So
        // i = 229 gives red 255, green 3*255/6 = 127 and blue 51.
        for (int i = 0; i < 252; ++i) {
            pal.colours.push_back({GifByteType(i / 42 * 255 / 5), GifByteType(i / 6 % 7 * 255 / 6),
                                   GifByteType(i % 6 * 255 / 5)});
        }
        // Index 255 lies among the padding that the loop below adds (252 rounds up to 256), so it
        // is free for transparency.
        if (anyTransparent) pal.transparent = 255;
    }
    // Pads with black to a power of two of at least 2, the sizes a colour map takes: 3 colours
    // become 4, and 252 become 256.
    while (pal.colours.size() < 2 || (pal.colours.size() & (pal.colours.size() - 1)))
        pal.colours.push_back({0, 0, 0});
    return pal;
}

}  // namespace

// `frames` must hold at least one frame, because frames[0] is read unchecked. Every frame must
// share that size within GIF's 16-bit extents; any failure returns an empty array.
ByteArray EncodeGif(const std::vector<ImageFrame>& frames, int loopCount) {
    const int width = frames[0].image.width, height = frames[0].image.height;
    for (const ImageFrame& f : frames) {
        if (f.image.width != width || f.image.height != height) return {};
        if (width > 65535 || height > 65535) return {};
    }
    Palette pal = MakePalette(frames);
    Writer writer;
    int err = 0;
    std::unique_ptr<GifFileType, EncoderCloser> gif(OpenEncoder(&writer, WriteBytes, &err));
    if (!gif) return {};
    // Marks the file as GIF89, the version that has the extensions written below.
    Gif().setGifVersion(gif.get(), true);
    ColorMapObject* map = Gif().makeMapObject(int(pal.colours.size()), pal.colours.data());
    if (!map) return {};
    // The bits per index for the table's size; 256 colours take 8.
    int bits = Gif().bitSize(int(pal.colours.size()));
    int status = Gif().putScreenDesc(gif.get(), width, height, bits, 0, map);
    Gif().freeMapObject(map);
    if (status != GIF_OK) return {};
    // A single frame gets no loop extension. More frames get a NETSCAPE2.0 block whose sub-block
    // is id 1 and loopCount as 16-bit little-endian.
    if (frames.size() > 1) {
        const GifByteType loop[3] = {1, GifByteType(loopCount & 255), GifByteType((loopCount >> 8) & 255)};
        if (Gif().putExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            Gif().putExtensionBlock(gif.get(), 11, "NETSCAPE2.0") != GIF_OK ||
            Gif().putExtensionBlock(gif.get(), 3, loop) != GIF_OK ||
            Gif().putExtensionTrailer(gif.get()) != GIF_OK) {
            return {};
        }
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (const ImageFrame& f : frames) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_BACKGROUND;  // each frame is a whole picture
        gcb.UserInputFlag = false;
        // Milliseconds become hundredths rounded to nearest (125 ms gives 13), clamped to the
        // field's 16 bits.
        gcb.DelayTime = std::clamp((f.delayMs + 5) / 10, 0, 65535);
        gcb.TransparentColor = pal.transparent;
        GifByteType ext[4];
        std::size_t len = Gif().controlBlockToExtension(&gcb, ext);
        if (Gif().putExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(len), ext) != GIF_OK) return {};
        // Each frame covers the whole screen at 0,0, is not interlaced and uses the global table.
        if (Gif().putImageDesc(gif.get(), 0, 0, width, height, false, nullptr) != GIF_OK) return {};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) line[x] = GifPixelType(pal.Lookup(f.image.At(x, y)));
            if (Gif().putLine(gif.get(), line.data(), width) != GIF_OK) return {};
        }
    }
    // Released first so that the deleter does not close the encoder a second time; a failed close
    // still returns an empty array.
    GifFileType* raw = gif.release();
    if (Gif().closeEncoder(raw, &err) != GIF_OK) return {};
    return std::move(writer.out);
}

}  // namespace orvane::gfx::codec

namespace orvane::gfx {

using codec::FrameControl;
using codec::GifCloser;
using codec::Reader;

// State of a decode in progress: the stream and its position, a pending control block, and what
// the last drawn frame's disposal still has to do to canvas_.
struct GifFrames::Decoder {
    Reader reader;
    std::unique_ptr<GifFileType, GifCloser> gif;
    FrameControl control;
    std::vector<GifPixelType> line;
    // What the frame shown last does to the screen before the next frame is drawn.
    int disposal = DISPOSAL_UNSPECIFIED;
    GifImageDesc disposedArea{};
    ArgbImage previous;
};

// Copies the bytes so the object owns them, then walks the records once to count frames and keep
// their delays. A stream that breaks ends the count there, while a frame too large fails the whole
// open. Returns null when no frame was found.
std::unique_ptr<GifFrames> GifFrames::Open(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    std::unique_ptr<GifFrames> frames(new GifFrames);
    frames->bytes_.assign(bytes.begin(), bytes.end());
    Reader reader{frames->bytes_, 0};
    int err = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(codec::OpenDecoder(&reader, codec::ReadBytes, &err));
    if (!gif || !CheckDecodeSize(gif->SWidth, gif->SHeight, limits)) return nullptr;
    frames->screen_ = {gif->SWidth, gif->SHeight};
    FrameControl control;
    // Only the structure: each frame's compressed data is stepped over, never decoded.
    for (bool done = false; !done && frames->FrameCount() < limits.maxFrames;) {
        GifRecordType type;
        if (codec::Gif().getRecordType(gif.get(), &type) != GIF_OK) break;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (codec::Gif().getImageDesc(gif.get()) != GIF_OK) break;
            if (!CheckDecodeSize(gif->Image.Width, gif->Image.Height, limits)) return nullptr;
            int codeSize = 0;
            GifByteType* block = nullptr;
            bool whole = codec::Gif().getCode(gif.get(), &codeSize, &block) == GIF_OK;
            while (whole && block) whole = codec::Gif().getCodeNext(gif.get(), &block) == GIF_OK;
            if (!whole) break;
            frames->delaysCs_.push_back(control.delayCs);
            control = {};
        } else if (type == EXTENSION_RECORD_TYPE) {
            if (!codec::ReadExtension(gif.get(), control, nullptr)) break;
        } else if (type == TERMINATE_RECORD_TYPE) {
            done = true;
        }
    }
    if (frames->FrameCount() == 0) return nullptr;
    return frames;
}

GifFrames::~GifFrames() = default;

// Starts again from the first record with a fresh decoder and a new canvas of the screen's size.
// When either cannot be made, it returns false and leaves no decoder.
bool GifFrames::Restart() {
    decoder_ = std::make_unique<Decoder>();
    decoder_->reader = {bytes_, 0};
    int err = 0;
    decoder_->gif.reset(codec::OpenDecoder(&decoder_->reader, codec::ReadBytes, &err));
    auto canvas = ArgbImage::Create(screen_.width, screen_.height);
    if (!decoder_->gif || !canvas) {
        decoder_.reset();
        return false;
    }
    canvas_ = std::move(*canvas);
    next_ = 0;
    return true;
}

// Applies the last drawn frame's disposal to canvas_; `previous` is released either way.
void GifFrames::DisposeShown() {
    Decoder& d = *decoder_;
    if (d.disposal == DISPOSE_BACKGROUND) codec::ClearRect(canvas_, d.disposedArea);
    if (d.disposal == DISPOSE_PREVIOUS) canvas_ = std::move(d.previous);
    d.previous = {};
    d.disposal = DISPOSAL_UNSPECIFIED;
}

// Frames come out in order on one canvas. Asking again for the shown frame costs nothing, a later
// frame decodes forward from next_, and an earlier one restarts from the beginning. The pointer is
// always to canvas_, whose contents change on the next call.
const ArgbImage* GifFrames::Frame(int index) {
    if (index < 0 || index >= FrameCount()) return nullptr;
    if (index == shownIndex_) return &canvas_;
    if ((!decoder_ || index < next_) && !Restart()) return nullptr;
    const auto fail = [this]() -> const ArgbImage* {
        decoder_.reset();
        shownIndex_ = -1;
        return nullptr;
    };
    GifFileType* gif = decoder_->gif.get();
    FrameControl& control = decoder_->control;
    while (next_ <= index) {
        GifRecordType type;
        // A failure clears the decoder, so the next call restarts from the beginning.
        if (codec::Gif().getRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE) return fail();
        if (type == EXTENSION_RECORD_TYPE) {
            if (!codec::ReadExtension(gif, control, nullptr)) return fail();
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (codec::Gif().getImageDesc(gif) != GIF_OK) return fail();
        // The frame shown last leaves the screen as its disposal says only now, when the next
        // one is drawn: until then the screen itself is the shown frame, with no copy of it.
        DisposeShown();
        // The canvas is saved only when this frame's own disposal will need it back.
        if (control.disposal == DISPOSE_PREVIOUS) decoder_->previous = canvas_;
        if (!codec::ReadFrame(gif, control, canvas_, decoder_->line)) return fail();
        // The disposal is only recorded here, so canvas_ stays this frame until another frame is
        // asked for.
        decoder_->disposal = control.disposal;
        decoder_->disposedArea = gif->Image;
        control = {};
        ++next_;
    }
    shownIndex_ = index;
    return &canvas_;
}

}  // namespace orvane::gfx
