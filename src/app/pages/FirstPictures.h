// The pictures the window's first frame shows, ready stretched to their boxes before the window's
// thread meets them. Where the build made that stretch (StretchedPictures.h) the picture comes with
// it and is decoded only if something asks for its pixels; the others are decoded and stretched on
// a thread of their own while the runtime loads and the toolkit takes the window over, instead of
// on the window's thread in the middle of its first frame.
#pragma once

#include <memory>
#include <optional>

#include "app/pages/ControlCatalogue.h"
#include "ui/controls/Picture.h"

namespace orvane {

// While it lives, the first frame's pictures are served (those left to decode once its thread has
// decoded them); its end waits for the thread and drops the pictures not taken. When the thread
// it needs cannot start, nothing is served: each box decodes its picture from its bytes, as it
// would anyway.
class FirstPictureDecoding {
  public:
    FirstPictureDecoding();
    ~FirstPictureDecoding();
    FirstPictureDecoding(const FirstPictureDecoding&) = delete;
    FirstPictureDecoding& operator=(const FirstPictureDecoding&) = delete;

    struct Decoding;

  private:
    // None while another decoding lives already.
    std::unique_ptr<Decoding> decoding_;
};

// The row's picture as decoded ahead, once the thread is done with it; none when it was not
// among them (or could not be decoded), already taken, or no decoding runs.
std::optional<Picture> TakeFirstPicture(const ControlEntry& entry);

}  // namespace orvane
