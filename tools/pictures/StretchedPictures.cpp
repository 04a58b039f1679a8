#include "StretchedPictures.h"

namespace orvane::pictures {

// Searches in order. A picture counts only when its name, width and height all match; the first
// such entry is returned, otherwise null.
const StretchedPicture* FindStretchedPicture(std::string_view name, int width, int height) {
    for (const StretchedPicture& picture : AllStretchedPictures())
        if (picture.name == name && picture.width == width && picture.height == height) return &picture;
    return nullptr;
}

}  // namespace orvane::pictures
