#include "ProgramPictures.h"

namespace orvane::pictures {

// Scans the embedded pictures in order and returns the bytes of the first name that matches; a
// name with no match gives an empty span.
std::span<const std::uint8_t> PictureBytes(std::string_view name) {
    for (const EmbeddedPicture& picture : AllPictures()) {
        if (picture.name == name) return picture.bytes;
    }
    return {};
}

}  // namespace orvane::pictures
