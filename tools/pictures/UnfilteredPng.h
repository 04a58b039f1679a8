// The PNG bytes of an embedded picture, written for the decoder's sake: the program decodes some of
// them on every start (the window-corner logo before its first frame), where undoing libpng's usual
// per-row filters (Paeth above all) cost about half the decode. Unfiltered rows of these drawn
// pictures even deflate smaller; the decoded pixels are the same.
#pragma once

#include "platform/gfx/ArgbImage.h"
#include "platform/text/Bytes.h"

namespace orvane::pictures {

// The picture as a PNG the program's own decoder reads back to the same pixels and the same colour
// type (RGB without alpha when every pixel is opaque, RGBA otherwise) as the drawing layer's
// encoder would write; empty when it cannot be encoded.
ByteArray EncodeUnfilteredPng(const gfx::ArgbImage& image);

}  // namespace orvane::pictures
