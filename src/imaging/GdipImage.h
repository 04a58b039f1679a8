// The GDI+ image wrapper: loads pictures from files and bytes, encodes them, clones and rotates.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/GdipCodecs.h"
#include "imaging/GdipObject.h"
#include "imaging/MemoryStream.h"
#include "platform/text/Bytes.h"

namespace orvane {

class GdipImage : public GdipObject {
  public:
    // False when no image is held; else lets go of the image and its bytes.
    virtual bool Dispose();
    bool LoadFromFile(const std::string& path, bool colorManagement = false);
    // `path` holds UTF-16 (little-endian) characters, a terminating zero allowed.
    bool LoadFromFileW(const ByteArray& path, bool colorManagement = false);
    // Keeps the bytes (imageStream) for as long as the image lives.
    bool LoadFromBytes(const ByteArray& bytes, bool colorManagement = false);
    // The GUID text of the picture's file format ("" when none is held).
    std::string RawFormat() const;
    // Hands a clone to `target`, which owns it.
    bool CloneTo(GdipObject& target);
    bool RotateFlip(std::int32_t rotateFlipType);
    std::int32_t PixelFormat() const;
    // Encodes in `format` (a format GUID text). When no format is given, or the given variable is
    // empty, the picture's raw format is used and written back into the variable. Empty bytes when
    // encoding fails (no image, no encoder for the format).
    ByteArray Save(std::string* format = nullptr, const EncoderParameterList* parameters = nullptr);
    std::uint32_t Width() const;
    std::uint32_t Height() const;

    gdiplus::Handle image;
    MemoryStream imageStream;

  protected:
    bool OnHandleSet(gdiplus::Handle h) override;
    virtual void OnImageSet(gdiplus::Handle) {}
};

}  // namespace orvane
