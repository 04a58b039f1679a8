#include "app/pages/FirstPictures.h"

#include <algorithm>
#include <cfenv>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "ProgramPictures.h"
#include "StretchedPictures.h"

namespace orvane {

struct FirstPictureDecoding::Decoding {
    struct Decoded {
        const ControlEntry* entry;
        std::optional<Picture> picture;
    };
    // Written by the thread only until it is joined; read by the window's thread only after.
    std::vector<Decoded> pictures;
    std::thread thread;
};

namespace {

using Decoding = FirstPictureDecoding::Decoding;

// The one that lives, if any.
Decoding* running = nullptr;

// The window's own pictures in its first frame: those of the boxes placed on the window itself.
// A box inside a panel starts out of sight and decodes its picture when it first shows.
bool DecodedAhead(const ControlEntry& entry) {
    return entry.kind == ControlKind::kImageBox && entry.pictureSource == PictureSource::kEmbedded &&
           entry.parent.empty() && entry.visible;
}

// The picture as the program carries it with the stretch the build made of it for its box, if the
// build made one: its pixels are decoded only if something asks for them.
std::optional<Picture> CarriedWithItsStretch(const ControlEntry& entry) {
    const pictures::StretchedPicture* made =
        pictures::FindStretchedPicture(entry.picture, entry.rect.width, entry.rect.height);
    if (!made) return std::nullopt;
    const auto carried =
        std::find_if(pictures::AllPictures().begin(), pictures::AllPictures().end(),
                     [&](const pictures::EmbeddedPicture& p) { return p.name == entry.picture; });
    if (carried == pictures::AllPictures().end()) return std::nullopt;
    std::optional<gfx::Surface> surface = gfx::Surface::FromPixels(made->pixels, made->width, made->height);
    if (!surface) return std::nullopt;
    return Picture::FromCarriedBytes(carried->bytes, {carried->width, carried->height}, std::move(*surface));
}

// The pictures not made already.
void Decode(std::vector<Decoding::Decoded>& pictures) {
    // The floating-point settings the window's thread draws with, so the stretch is the same.
    std::fesetenv(FE_DFL_ENV);
    for (Decoding::Decoded& decoded : pictures) {
        if (decoded.picture) continue;
        decoded.picture = Picture::FromBytes(pictures::PictureBytes(decoded.entry->picture));
        if (decoded.picture)
            decoded.picture->PrepareStretch({decoded.entry->rect.width, decoded.entry->rect.height});
    }
}

}  // namespace

FirstPictureDecoding::FirstPictureDecoding() {
    if (running) return;
    auto made = std::make_unique<Decoding>();
    for (const ControlEntry& entry : FirstFrameControls())
        if (DecodedAhead(entry)) made->pictures.push_back({&entry, CarriedWithItsStretch(entry)});
    // A thread only for what is left to decode.
    if (std::any_of(made->pictures.begin(), made->pictures.end(),
                    [](const Decoding::Decoded& decoded) { return !decoded.picture; })) {
        try {
            made->thread = std::thread(&Decode, std::ref(made->pictures));
        } catch (const std::system_error&) {
            return;
        }
    }
    decoding_ = std::move(made);
    running = decoding_.get();
}

FirstPictureDecoding::~FirstPictureDecoding() {
    if (!decoding_) return;
    if (decoding_->thread.joinable()) decoding_->thread.join();
    running = nullptr;
}

std::optional<Picture> TakeFirstPicture(const ControlEntry& entry) {
    if (!running) return std::nullopt;
    if (running->thread.joinable()) running->thread.join();
    for (Decoding::Decoded& decoded : running->pictures)
        if (decoded.entry == &entry) return std::exchange(decoded.picture, std::nullopt);
    return std::nullopt;
}

}  // namespace orvane
