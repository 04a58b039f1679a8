/*
 * Turns cursor ids and cursor files into system cursors. Ids are matched against a fixed table
 * that leads to the platform's shared system cursors. Files are read with a size cap and decoded
 * by the image loader. Decoded cursors are kept by path under a mutex, so repeated loads of one
 * path return the same cursor.
 */
#include "ui/core/Cursors.h"

#include <map>
#include <mutex>

#include "platform/fs/Files.h"
#include "platform/winsys/Input.h"
#include "ui/core/ImageHandles.h"

namespace orvane {

// A linear search of the table; an id not in it gives an empty cursor.
winsys::CursorId LoadCursorById(std::int32_t id) {
    using winsys::SystemCursor;
    struct Entry {
        std::int32_t id;
        SystemCursor cursor;
    };
    static constexpr Entry kTable[] = {
        {32512, SystemCursor::Arrow},  {32513, SystemCursor::IBeam},    {32514, SystemCursor::Wait},
        {32515, SystemCursor::Cross},  {32642, SystemCursor::SizeNWSE}, {32643, SystemCursor::SizeNESW},
        {32644, SystemCursor::SizeWE}, {32645, SystemCursor::SizeNS},   {32646, SystemCursor::SizeAll},
        {32648, SystemCursor::No},     {32649, SystemCursor::Hand},     {32650, SystemCursor::Wait},
        {32651, SystemCursor::Help},
    };
    for (const Entry& e : kTable)
        if (e.id == id) return winsys::LoadSystemCursor(e.cursor);
    return {};
}

winsys::CursorId LoadCursorFromFile(const std::string& path) {
    // Cursor files hold a few small pictures; anything larger is no cursor.
    constexpr std::size_t kMaxCursorFileBytes = 4u << 20;
    static std::mutex lock;
    static std::map<std::string, winsys::CursorId> loaded;
    std::lock_guard guard(lock);
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    const auto bytes = files::ReadFile(path, kMaxCursorFileBytes);
    if (!bytes) return {};
    const auto data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const winsys::CursorId cursor = LoadImageHandleFromBytes({data, bytes->size()}, kImageCursor).cursor;
    // Only a cursor that loaded is kept, so a path that fails is read again on every call.
    if (cursor) loaded.emplace(path, cursor);
    return cursor;
}

}  // namespace orvane
