/*
 * Keeps the status of the latest GDI+ call and manages shared ownership of GDI+ handles. Each
 * wrapper's handle is owned by an Owner shared among copies, and the last share to go frees the
 * object with the delete call matching its kind.
 */
#include "imaging/GdipObject.h"

#include "platform/gdiplus/Attributes.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/Shapes.h"

namespace orvane {

// Shared by every wrapper and thread; each recorded call overwrites it.
std::atomic<std::int32_t> lastGdipStatus{0};

bool RecordGdipStatus(gdiplus::Status status) {
    lastGdipStatus.store(std::int32_t(status));
    return status == gdiplus::Status::kOk;
}

GdipObject::Owner::~Owner() {
    if (held) Free();
}

gdiplus::Status GdipObject::Owner::Free() {
    gdiplus::Handle h = held;
    // Cleared before the delete so the destructor never frees the same handle again.
    held = {};
    using gdiplus::Kind;
    switch (h.kind()) {
        case Kind::kImage:
            return gdiplus::GdipDisposeImage(h);
        case Kind::kGraphics:
            return gdiplus::GdipDeleteGraphics(h);
        case Kind::kAttributes:
            return gdiplus::GdipDisposeImageAttributes(h);
        case Kind::kPen:
            return gdiplus::GdipDeletePen(h);
        case Kind::kBrush:
            return gdiplus::GdipDeleteBrush(h);
        case Kind::kPath:
            return gdiplus::GdipDeletePath(h);
        case Kind::kRegion:
            return gdiplus::GdipDeleteRegion(h);
        default:
            return gdiplus::Status::kInvalidParameter;
    }
}

bool GdipObject::SetHandle(gdiplus::Handle h) {
    return SetHandleOwned(h, h ? std::make_shared<Owner>(h) : nullptr);
}

bool GdipObject::SetHandleOwned(gdiplus::Handle h, std::shared_ptr<Owner> owner) {
    owner_ = std::move(owner);
    handle = h;
    return OnHandleSet(h);
}

bool GdipObject::ReleaseShare() {
    if (!owner_) return true;
    bool ok = true;
    // Only the last share frees the object and has its status counted; otherwise OK is recorded.
    if (owner_.use_count() == 1) {
        ok = RecordGdipStatus(owner_->Free());
    } else {
        RecordGdipStatus(gdiplus::Status::kOk);  // the other copies keep the object
    }
    owner_.reset();
    return ok;
}

}  // namespace orvane
