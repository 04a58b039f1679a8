#include "platform/gfx/TextFontMap.h"

#include <gtest/gtest.h>

#include <thread>

namespace orvane::gfx {
namespace {

// Run on threads of their own: a lent map stays the default of the thread that lent it.
LentFontMap BorrowedOnNewThread() {
    LentFontMap borrowed;
    std::thread([&] { borrowed = BorrowFontMap(); }).join();
    return borrowed;
}

TEST(TextFontMap, OnlyTheLendingThreadBorrowsTheMapWithItsLock) {
    static std::recursive_mutex lock;
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    std::thread([&] {
        EXPECT_EQ(BorrowFontMap().map, nullptr);  // the thread's own default map is not lent
        LendFontMap(map, lock);
        const LentFontMap borrowed = BorrowFontMap();
        EXPECT_EQ(borrowed.map, map);
        EXPECT_EQ(borrowed.lock, &lock);
        EXPECT_EQ(BorrowedOnNewThread().map, nullptr);
        EXPECT_EQ(BorrowedOnNewThread().lock, nullptr);
    }).join();
    g_object_unref(map);
}

}  // namespace
}  // namespace orvane::gfx
