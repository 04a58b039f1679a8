// A window attached after the kinds are installed builds its caption of the real kinds.
#include <gtest/gtest.h>

#include "ui/controls/ControlKinds.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/SysButton.h"
#include "ui/windows/WindowTestSupport.h"

namespace orvane {
namespace {

TEST(CaptionControls, TheCaptionIsMadeOfSysButtonsATitleLabelAndAnImageBox) {
    InstallControlKinds();
    winsys::WindowId hwnd;
    {
        testing::AttachedWindow host(
            AttachArgs{.captionFlags = kCaptionIcon | kCaptionTitle | kCaptionClose | kCaptionMin});
        hwnd = host.hwnd;
        const UiWindowRecord& f = host.window.Fields();
        auto* title = dynamic_cast<Label*>(f.captionTitle.get());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->TextColor(), 0xFFFFFFFFu);
        EXPECT_TRUE(title->AutoContrast());
        EXPECT_EQ(title->Trimming(), 3);
        EXPECT_EQ(title->TextEffect(), 3);
        EXPECT_NE(dynamic_cast<ImageBox*>(f.captionIcon.get()), nullptr);
        // The icon is part of the frame: Tab never lands on it.
        EXPECT_FALSE(f.captionIcon->Focusable());
        EXPECT_FALSE(f.captionIcon->TabStop());
        ASSERT_EQ(f.captionButtons.size(), 2u);
        for (const CaptionButtonEntry& entry : f.captionButtons) {
            auto* button = dynamic_cast<SysButton*>(entry.control.get());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(static_cast<std::uint32_t>(button->Type()), entry.type);
        }
        // A new window text reaches the title label.
        winsys::SetWindowText(hwnd, "Orvane 启动器");
        EXPECT_EQ(title->Text(), "Orvane 启动器");
    }
    EXPECT_FALSE(winsys::IsWindow(hwnd));
}

}  // namespace
}  // namespace orvane
