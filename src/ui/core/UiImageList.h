// A list of pictures of one fixed size, used by list controls to draw row icons. Every picture
// added is scaled to the list's size on a transparent surface, so all have the same size.
//
// A variable denotes a list. Copying a variable gives a list that shares the pictures; a
// variable may borrow the list behind a handle (AttachHandle) and go back to its own
// (DetachHandle). The list's handle reads as "no list" once the list is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdiplus/Handles.h"
#include "platform/gfx/Surface.h"
#include "platform/winsys/Ids.h"
#include "ui/core/Handles.h"

namespace orvane {

class UiImageList {
  public:
    UiImageList();
    ~UiImageList();
    UiImageList(const UiImageList& other);
    UiImageList& operator=(const UiImageList& other);

    // Drops the pictures and the scratch canvas.
    void Destroy();
    // Drops the pictures.
    void Clear();
    // Sets the pictures' size; the list's handle, none when the size is not usable.
    ImageListHandle Create(int width, int height);
    // None before Create.
    ImageListHandle GetHandle() const;
    int Width() const;
    int Height() const;
    int Count() const;
    // 1-based; none outside 1..Count(). The list keeps the picture.
    const gfx::Surface* GetImage(int index) const;
    bool IsValidIndex(int index) const;

    // The new count, or 0 (the list unchanged) when there is nothing to add.
    int AddFromBytes(std::span<const std::uint8_t> bytes);
    int AddImage(const gfx::Surface* image);
    // An icon (its alpha kept) or a GDI bitmap, through the runtime's conversions; 0 when the
    // conversion gives nothing.
    int AddIcon(winsys::IconId icon);
    int AddBitmap(gdiplus::Handle bitmap);
    // Keeps a copy of the bytes and decodes them when the picture is first asked for: for
    // pictures known to be sound (the program's own), which then cost nothing until drawn.
    // Bytes that do not decode then leave the index without a picture.
    int AddFromBytesOnUse(std::span<const std::uint8_t> bytes);

    bool AttachHandle(ImageListHandle handle);
    bool DetachHandle();

    // What a variable denotes (opaque).
    struct Data;
    struct Entry;

  private:
    static std::optional<gfx::Surface> Scaled(gfx::Surface& canvas, const gfx::Surface& image);

    std::shared_ptr<Data> list_;
    std::shared_ptr<Data> saved_;
};

}  // namespace orvane
