/*
 * Holds a fixed-size picture list in a shared Data block that variables point at, and a handle
 * table maps each created list's handle back to its Data. Create must run first: every add scales
 * the picture onto the list's canvas and gives 0 without one. Copies share entries by pointer, and
 * an entry added as bytes is decoded once, on its first GetImage, under its once_flag.
 * AttachHandle swaps in another list's Data and keeps the variable's own in saved_ until
 * DetachHandle.
 */
#include "ui/core/UiImageList.h"

#include <mutex>

#include "ui/core/ImageRoutines.h"

namespace orvane {

// A picture of the list: scaled at once, or kept as bytes until it is first asked for.
struct UiImageList::Entry {
    // Set once the picture is scaled. It stays empty when lazily added bytes fail to decode.
    std::optional<gfx::Surface> image;
    // Emptied once decoding has been tried, whether or not it worked.
    std::vector<std::uint8_t> bytes;
    // The list's size when the bytes were added. A later Create with another size does not change
    // it.
    gfx::Size size;
    // Makes the decode run once, even when copies of the list share this entry.
    std::once_flag decoded;
};

struct UiImageList::Data : std::enable_shared_from_this<Data> {
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<std::shared_ptr<Entry>> images;
    std::optional<gfx::Surface> canvas;
    // Registered on the first Create. The destructor removes it, so the handle finds nothing once
    // the Data is gone.
    ImageListHandle handle;

    ~Data();
};

namespace {

HandleTable<ImageListHandle, UiImageList::Data>& Lists() {
    static HandleTable<ImageListHandle, UiImageList::Data> table;
    return table;
}

}  // namespace

UiImageList::Data::~Data() {
    if (handle) Lists().Remove(handle);
}

UiImageList::UiImageList() : list_(std::make_shared<Data>()) {}

UiImageList::~UiImageList() = default;

// Starts from a fresh Data so the assignment has a block to replace.
UiImageList::UiImageList(const UiImageList& other) : list_(std::make_shared<Data>()) {
    *this = other;
}

UiImageList& UiImageList::operator=(const UiImageList& other) {
    if (this == &other) return *this;
    // The copy gets the size and the shared entries but no canvas and no handle. Adding to it
    // gives 0, and GetHandle gives none, until Create is called.
    auto copy = std::make_shared<Data>();
    copy->imageWidth = other.list_->imageWidth;
    copy->imageHeight = other.list_->imageHeight;
    copy->images = other.list_->images;
    list_ = std::move(copy);
    // A copy holds its own list, not a borrowed one.
    saved_.reset();
    return *this;
}

void UiImageList::Destroy() {
    Clear();
    // Without the canvas every later add gives 0 until Create is called again. The handle stays.
    list_->canvas.reset();
}

void UiImageList::Clear() {
    list_->images.clear();
}

ImageListHandle UiImageList::Create(int width, int height) {
    auto canvas = gfx::Surface::Create(width, height);
    // On failure the size, canvas and handle stay as they were.
    if (!canvas || canvas->empty()) return {};
    list_->imageWidth = width;
    list_->imageHeight = height;
    list_->canvas = std::move(*canvas);
    // A second Create resizes the canvas but keeps the handle, and pictures already added keep
    // their old size.
    if (!list_->handle) list_->handle = Lists().Add(list_.get());
    return list_->handle;
}

ImageListHandle UiImageList::GetHandle() const {
    return list_->handle;
}

int UiImageList::Width() const {
    return list_->imageWidth;
}

int UiImageList::Height() const {
    return list_->imageHeight;
}

int UiImageList::Count() const {
    return static_cast<int>(list_->images.size());
}

bool UiImageList::IsValidIndex(int index) const {
    return index >= 1 && index <= Count();
}

const gfx::Surface* UiImageList::GetImage(int index) const {
    if (!IsValidIndex(index)) return nullptr;
    // Indexes are 1-based: with 3 pictures, indexes 1..3 map to images[0..2].
    Entry& entry = *list_->images[index - 1];
    std::call_once(entry.decoded, [&] {
        if (entry.image) return;
        // A list copied since the bytes were added may have no canvas of its own.
        auto canvas = gfx::Surface::Create(entry.size.width, entry.size.height);
        // The picture is scaled into a fresh canvas of the entry's own size rather than the
        // list's, so a copy without a canvas still decodes.
        if (const auto image = LoadImageFromBytes(entry.bytes); image && canvas)
            entry.image = Scaled(*canvas, *image);
        entry.bytes = {};
    });
    return entry.image ? &*entry.image : nullptr;
}

std::optional<gfx::Surface> UiImageList::Scaled(gfx::Surface& canvas, const gfx::Surface& image) {
    if (image.empty()) return std::nullopt;
    // Cleared to transparent so an earlier picture never shows under a partly transparent one.
    canvas.Fill(0);
    // Stretched to the whole canvas: a 32 x 32 picture on a 16 x 16 list is drawn into 0,0 to
    // 16,16.
    DrawImageAlpha(canvas, image, {0, 0, float(canvas.width()), float(canvas.height())});
    return CloneImageArea(canvas);
}

int UiImageList::AddFromBytes(std::span<const std::uint8_t> bytes) {
    const auto image = LoadImageFromBytes(bytes);
    return image ? AddImage(&*image) : 0;
}

int UiImageList::AddIcon(winsys::IconId icon) {
    const auto image = BitmapFromIcon(icon);
    return image ? AddImage(&*image) : 0;
}

int UiImageList::AddBitmap(gdiplus::Handle bitmap) {
    const auto image = BitmapFromHBitmap(bitmap);
    return image ? AddImage(&*image) : 0;
}

int UiImageList::AddFromBytesOnUse(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || !list_->canvas) return 0;
    auto entry = std::make_shared<Entry>();
    entry->bytes.assign(bytes.begin(), bytes.end());
    entry->size = {list_->imageWidth, list_->imageHeight};
    list_->images.push_back(std::move(entry));
    return Count();
}

int UiImageList::AddImage(const gfx::Surface* image) {
    if (!image || !list_->canvas) return 0;
    auto scaled = Scaled(*list_->canvas, *image);
    if (!scaled) return 0;
    auto entry = std::make_shared<Entry>();
    entry->image = std::move(*scaled);
    list_->images.push_back(std::move(entry));
    return Count();
}

bool UiImageList::AttachHandle(ImageListHandle handle) {
    Data* found = Lists().Find(handle);
    if (!found) return false;
    saved_ = list_;
    // The borrowed list stays alive while this variable points at it, even if the variable that
    // created it goes.
    list_ = found->shared_from_this();
    return true;
}

bool UiImageList::DetachHandle() {
    // False when nothing is borrowed.
    if (!saved_) return false;
    list_ = std::move(saved_);
    saved_.reset();
    return true;
}

}  // namespace orvane
