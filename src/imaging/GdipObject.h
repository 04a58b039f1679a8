// The base of the GDI+ wrapper classes: one handle, the status convention, and shared ownership.
//
// Copies of a wrapper share the object they wrap; the object is disposed of when the last copy
// lets go of it (by Dispose/Delete or by going away), so two copies never dispose of it twice.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/gdiplus/Handles.h"
#include "platform/gdiplus/Types.h"

namespace orvane {

// The GDI+ status of the most recent flat call made by any wrapper method (0 is Ok).
extern std::atomic<std::int32_t> lastGdipStatus;

// Stores the status in lastGdipStatus; true when it is Ok.
bool RecordGdipStatus(gdiplus::Status status);

class GdipObject {
  public:
    GdipObject() = default;
    virtual ~GdipObject() = default;
    GdipObject(const GdipObject&) = default;
    GdipObject& operator=(const GdipObject&) = default;

    gdiplus::Handle GetHandle() const { return handle; }
    // Takes ownership of `h` (0: holds nothing) and tells the class's hook; answers the hook's
    // result. A previously held object is let go of as by going away.
    bool SetHandle(gdiplus::Handle h);

  protected:
    // Who disposes of the held object when the last copy lets go. Subclasses with more to free
    // (a canvas's DC and bitmap) give an owner of their own.
    struct Owner {
        explicit Owner(gdiplus::Handle h) : held(h) {}
        virtual ~Owner();
        // Disposes of the object now; answers the status of the dispose call.
        virtual gdiplus::Status Free();
        gdiplus::Handle held;
    };

    virtual bool OnHandleSet(gdiplus::Handle h) { return true; }
    // Like SetHandle with a given owner (null for none).
    bool SetHandleOwned(gdiplus::Handle h, std::shared_ptr<Owner> owner);
    // Lets go of the held object: disposes of it when this is the last copy holding it (storing
    // the status) and answers true when that succeeded or other copies still hold it.
    bool ReleaseShare();
    bool Shared() const { return owner_ && owner_.use_count() > 1; }
    Owner* owner() const { return owner_.get(); }

    gdiplus::Handle handle;

  private:
    std::shared_ptr<Owner> owner_;
};

}  // namespace orvane
