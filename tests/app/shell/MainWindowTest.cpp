#include "app/MainWindow.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(MainWindow, TheWindowTopStaysInsideTheWorkArea) {
    struct Case {
        int areaTop, areaHeight, top;
    } cases[] = {
        {0, 1024, 350},  // room enough: the top stays
        {0, 768, 338},   // 350 + 430 = 780 > 768: moved up
        {24, 744, 338},  // a panel above: the bottom of the area counts
        {0, 400, 0},     // smaller than the window: its top edge stays on the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampedWindowTop(350, 430, c.areaTop, c.areaHeight), c.top) << c.areaHeight;
}

}  // namespace
}  // namespace orvane
