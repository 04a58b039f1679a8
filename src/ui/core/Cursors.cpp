#include "ui/core/Cursors.h"

#include "platform/winsys/Input.h"

namespace orvane {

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

}  // namespace orvane
