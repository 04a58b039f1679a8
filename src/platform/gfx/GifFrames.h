// The frames of a GIF decoded one at a time, so that a long animation holds one screen of pixels
// instead of all its frames. Opening reads the file's structure (frame count and delays) without
// decoding any pixels; a frame is composed when asked for, going on from the last one asked for,
// or from the first frame when asked for an earlier one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/ArgbImage.h"
#include "platform/gfx/ImageCodec.h"

namespace orvane::gfx {

class GifFrames {
  public:
    // None when the bytes are no GIF, have no frame, or a side lies beyond the limits (whose
    // maxFrames caps the frame count; frames beyond it are left out).
    static std::unique_ptr<GifFrames> Open(std::span<const std::uint8_t> bytes,
                                           const DecodeLimits& limits = {});
    ~GifFrames();
    GifFrames(const GifFrames&) = delete;
    GifFrames& operator=(const GifFrames&) = delete;

    int FrameCount() const { return static_cast<int>(delaysCs_.size()); }
    Size ScreenSize() const { return screen_; }
    // Each frame's delay in hundredths of a second, as stored (0 without a control block).
    const std::vector<int>& DelaysCs() const { return delaysCs_; }

    // Frame `index` composed on the screen as a viewer shows it (straight ARGB); null for an
    // index out of range or when the frame's data is damaged. Valid until the next call.
    const ArgbImage* Frame(int index);

  private:
    struct Decoder;
    GifFrames() = default;
    bool Restart();
    void DisposeShown();

    std::vector<std::uint8_t> bytes_;
    std::vector<int> delaysCs_;
    Size screen_;
    std::unique_ptr<Decoder> decoder_;
    ArgbImage canvas_;  // the screen, showing frame shownIndex_ until the next frame is drawn
    int next_ = 0;      // the frame the decoder reads next
    int shownIndex_ = -1;
};

}  // namespace orvane::gfx
