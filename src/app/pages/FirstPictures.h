// The pictures the window's first frame shows, decoded on a thread of their own while the runtime
// loads and the toolkit takes the window over, instead of on the window's thread in the middle of
// its first frame. Each comes stretched to its box: by the build where it made that stretch
// (StretchedPictures.h), else on the same thread.
#pragma once

#include <memory>
#include <optional>

#include "app/pages/ControlCatalogue.h"
#include "ui/controls/Picture.h"

namespace orvane {

// While it lives, the thread decodes the first frame's pictures; its end waits for the thread
// and drops the pictures not taken. Without a thread, nothing is decoded ahead: each box
// decodes its picture from its bytes, as it would anyway.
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
