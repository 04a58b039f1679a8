// The personalise and more pages' start-up work in the program's own window, started as the main
// window's start starts it: the theme pack's captions and the download sources once the last
// theme radio exists, the notice once its label exists, the update check and the settings loader
// after the pages. Whatever order the threads end in, the stored choices are the ones that stay,
// and every change reaches its control on the window's thread (the thread sanitizer runs this).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "../../ui/core/UiCoreTestSupport.h"
#include "../settings/SettingsTestSupport.h"
#include "TestPictures.h"
#include "app/Globals.h"
#include "app/WorkerThreads.h"
#include "app/behaviour/Bindings.h"
#include "app/notice/ProgramNotice.h"
#include "app/notice/VersionNotice.h"
#include "app/pages/MainControls.h"
#include "app/personal/MediaFiles.h"
#include "app/personal/PersonalStartup.h"
#include "app/personal/Personalise.h"
#include "app/settings/Configuration.h"
#include "app/settings/StartupGates.h"
#include "platform/config/Endpoints.h"
#include "platform/registry/Registry.h"
#include "platform/text/Encoding.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/TestPump.h"
#include "support/TestHttpServer.h"
#include "support/ThreadSanitizerLibraries.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/DirectUiWindow.h"

namespace orvane {
namespace {

// The window-system tests' pump, with room for the program's start-up threads on a busy machine.
bool PumpUntil(const std::function<bool()>& done) {
    return winsys::testing::PumpUntil(done, std::chrono::seconds(60));
}

ByteArray Bytes(const std::string& text) {
    return ByteArray(text.begin(), text.end());
}

// The built-in animation: its size and frames (its bytes are not kept, only its pictures).
bool ShowsTheBuiltInBackground(ImageBox& box) {
    std::optional<Picture> builtIn = Picture::FromBytes(BuiltInBackground());
    Picture* shown = box.Image();
    return builtIn && shown && shown->Size() == builtIn->Size() &&
           shown->FrameCount() == builtIn->FrameCount() && shown->DelaysCs() == builtIn->DelaysCs();
}

struct StartCase {
    const char* name;
    std::string pack;  // UTF-8; empty: no pack
    std::string theme, customBackground, source;
    std::string notice;  // the maker site's first paragraph
    // Expected:
    std::array<std::string, 8> captions;
    int disabledMask;        // bit n-1: radio n disabled
    std::string background;  // "theme2", "custom" or "built-in"
    int sourceItem, sourceKind;
    bool panelShown;
};

class PersonalStartupThreads : public testing::StoreFolder {
  protected:
    void SetUp() override {
        StoreFolder::SetUp();
        ASSERT_TRUE(program_.valid());
        files::CreateFolders(files::JoinPath(program_.path(), "OrvaneThemePack"));
        setenv("ORVANE_PROGRAM_DIR", program_.path().c_str(), 1);
        setenv("ORVANE_NO_ANIMATIONS", "1", 1);
        static const bool started = [] {
            testing::StartHeadlessToolkit();
            InstallControlKinds();
            return true;
        }();
        (void)started;
        ASSERT_TRUE(server_.ok());
        config::SetEndpoint("makerSiteUrl", server_.Url("/"));
        themePicture_ = testing::EncodedPicture(40, 30, gfx::ImageFormat::kPng);
        customPicture_ = testing::EncodedPicture(20, 10, gfx::ImageFormat::kPng);
    }
    void TearDown() override {
        config::ClearEndpoint("makerSiteUrl");
        unsetenv("ORVANE_PROGRAM_DIR");
        unsetenv("ORVANE_NO_ANIMATIONS");
        StoreFolder::TearDown();
    }

    // The main window's start as the program makes it, up to the loader's end.
    void Start() {
        ResetStartupSteps();
        AppGlobals& g = Globals();
        hwnd_ = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
        g.mainWindowHandle = hwnd_;
        g.mainWindow.Attach(hwnd_, {.captionFlags = 0});
        g.mainImageList.Create(32, 32);
        CreateMainControls(g, hwnd_, {.afterControl = [](const ControlEntry& entry) {
                               BindHandlersOf(entry.name);
                               StartPersonalThreadsAfter(entry.name);
                           }});
        g.mainWindow.Show();
        ASSERT_TRUE(StartWorkerThread(&CheckForUpdateThread));
        ASSERT_TRUE(StartWorkerThread(&LoadConfiguration));
        ASSERT_TRUE(PumpUntil([] { return RunningWorkerThreads() == 0; }));
    }
    void End() {
        if (winsys::IsWindow(hwnd_)) winsys::DestroyWindow(hwnd_);
        ReleaseGlobals();
        ResetStartupSteps();
    }

    files::ScopedTempFolder program_{"orvane-program"};
    std::string notice_;
    testing::TestHttpServer server_{[this](const testing::CapturedRequest&) {
        // The maker's page is read in code page 936.
        return testing::Reply::Ok(text::Utf8ToGbk("<html><p>" + notice_ + "</p><p>later</p></html>"));
    }};
    std::string themePicture_, customPicture_;
    winsys::WindowId hwnd_{};
};

TEST_F(PersonalStartupThreads, TheStoredChoicesStayWhicheverThreadEndsLast) {
    const std::string builtInNotice(kBuiltInNotice);
    const StartCase cases[] = {
        {"a pack, theme 2, BMCLAPI, a new notice",
         "[1]\n名称=晨曦\n文件名=OrvaneThemePack\\1.png\n[2]\n名称=林间\n文件名=OrvaneThemePack\\2.png\n"
         "[5]\n名称=深海\n文件名=OrvaneThemePack\\5.png\n",
         "狐狸",
         "",
         "bmclapi",
         "2.0",
         {"晨曦", "林间", "无主题", "无主题", "深海", "无主题", "无主题", "无主题"},
         0b11101100,
         "theme2",
         2,
         kSourceBmclapi,
         true},
        {"no pack, a custom picture, MCBBS, the built-in notice",
         "",
         "",
         "custom",
         "mcbbs",
         builtInNotice,
         {"无主题", "无主题", "无主题", "无主题", "无主题", "无主题", "无主题", "无主题"},
         0b11111111,
         "custom",
         3,
         kSourceMcbbs,
         false},
        {"a pack, theme 1 whose picture is missing",
         "[1]\n名称=晨曦\n文件名=OrvaneThemePack\\1.png\n[2]\n名称=林间\n文件名=OrvaneThemePack\\2.png\n",
         "猪",
         "",
         "",
         builtInNotice,
         {"晨曦", "林间", "无主题", "无主题", "无主题", "无主题", "无主题", "无主题"},
         0b11111100,
         "built-in",
         3,
         kSourceMcbbs,
         false},
    };
    // Each start runs a few times: the threads end in another order each time.
    for (const StartCase& c : cases) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            const std::string packFile =
                files::JoinPath(program_.path(), "OrvaneThemePack", "OrvaneThemePack.ini");
            if (c.pack.empty()) {
                files::RemoveTree(packFile);
            } else {
                ASSERT_TRUE(files::WriteFileAtomic(packFile, text::Utf8ToGbk(c.pack)));
                ASSERT_TRUE(files::WriteFileAtomic(
                    files::JoinPath(program_.path(), "OrvaneThemePack", "2.png"), themePicture_));
            }
            const std::string custom = files::JoinPath(program_.path(), "custom.png");
            ASSERT_TRUE(files::WriteFileAtomic(custom, customPicture_));
            const auto store = [](std::string_view name, std::string_view value) {
                registry::WriteString(registry::Root::CurrentUser, kSettingsKey, name, value);
            };
            store("zt", c.theme);
            store("zdybj", c.customBackground.empty() ? "" : custom);
            store("xzy", c.source);
            notice_ = c.notice;

            Start();
            AppGlobals& g = Globals();
            RadioButton* radios[] = {&g.themeRadio1, &g.themeRadio2, &g.themeRadio3, &g.themeRadio4,
                                     &g.themeRadio5, &g.themeRadio6, &g.themeRadio7, &g.themeRadio8};
            for (int n = 0; n < 8; ++n) {
                EXPECT_EQ(radios[n]->Text(), c.captions[std::size_t(n)]) << "radio " << n + 1;
                EXPECT_EQ(radios[n]->Disabled(), ((c.disabledMask >> n) & 1) != 0) << "radio " << n + 1;
            }
            if (c.background == "built-in") {
                EXPECT_TRUE(ShowsTheBuiltInBackground(g.backgroundImage));
            } else {
                const ByteArray background = g.backgroundImage.ImageBytes();
                const ByteArray expected = Bytes(c.background == "theme2" ? themePicture_ : customPicture_);
                EXPECT_EQ(background, expected) << c.background;
            }
            EXPECT_EQ(g.downloadSourceCombo.ItemCount(), 3);
            EXPECT_EQ(g.downloadSourceCombo.CurrentIndex(), c.sourceItem);
            EXPECT_EQ(g.downloadSource.source(), c.sourceKind);
            EXPECT_EQ(g.versionNoticeLabel.Text(), c.notice);
            EXPECT_EQ(g.UpdateNoticePanel.Visible(), c.panelShown);
            End();
        }
    }
}

}  // namespace
}  // namespace orvane
