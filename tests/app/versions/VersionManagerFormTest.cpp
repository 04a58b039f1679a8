// The version-manager form on the display-less window system with the real runtime and default
// theme: picking versions, the action panel's slide and buttons, closing and opening again. The
// composed form with the panel up is saved as version-manager-list.png and
// version-manager-panel.png for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "ProgramPictures.h"
#include "app/dialogs/MessageBox.h"
#include "app/versions/VersionManagerForm.h"
#include "platform/fs/Files.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/TestPump.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/Window.h"
#include "runtime/RuntimeTestSupport.h"
#include "shell/ScopedEnvironment.h"

namespace orvane {
namespace {

using winsys::testing::PumpUntil;

void SavePng(const gfx::Surface& shown, const char* name) {
    auto picture = gfx::ArgbImage::Create(shown.width(), shown.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            picture->pixels[std::size_t(y * shown.width() + x)] = shown.Pixel(x, y) | 0xFF000000u;
    const ByteArray png = gfx::EncodeImage(*picture, gfx::ImageFormat::kPng);
    std::ofstream(std::string(ORVANE_SCREENSHOT_DIR) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

const std::vector<std::string> kInstalled = {"1.20.1", "1.8.9", "fabric-loader-1.20.1"};

class VersionManagerFormTest : public ::testing::Test {
  protected:
    VersionManagerForm form;
    int refills = 0;

    void SetUp() override {
        unsetenv("ORVANE_NO_ANIMATIONS");
        testing::StartRuntime();
        ASSERT_TRUE(form.Create(pictures::PictureBytes("grassBlock")));
        form.SetRefillRoutine([this] {
            ++refills;
            form.ReplaceItems(kInstalled);
        });
        form.ReplaceItems(kInstalled);
    }
    // Picks item `index` as a click on its row does.
    void Pick(int index) {
        form.IconList().CurrentRow(index + 1);
        form.OnVersionIconSelected();
    }
    bool PanelSettlesAt(int top) {
        return PumpUntil([&] { return !form.IsPanelSliding() && form.PanelTop() == top; });
    }
};

TEST_F(VersionManagerFormTest, StartsHiddenAtItsPlaceAndCloseHidesIt) {
    EXPECT_FALSE(form.IsShown());
    const winsys::Rect rect = winsys::GetWindowRect(form.Hwnd());
    EXPECT_EQ(rect.left, kVersionFormX);
    EXPECT_EQ(rect.top, kVersionFormY);
    EXPECT_EQ(rect.Width(), kVersionFormWidth);
    EXPECT_EQ(rect.Height(), kVersionFormHeight);
    EXPECT_EQ(form.PanelTop(), kPanelHiddenTop);
    EXPECT_EQ(form.Selection(), kNoVersionSelected);

    form.Show(1);
    EXPECT_TRUE(form.IsShown());
    EXPECT_EQ(form.CurrentPage(), 1);
    form.CloseButton().ProcessMessage(UIM_CLICK);
    EXPECT_FALSE(form.IsShown());
    EXPECT_EQ(form.CurrentPage(), 0);
    // Closed from the desktop: hidden, not destroyed.
    form.Show(1);
    winsys::SendMessage(form.Hwnd(), winsys::WM_CLOSE, 0, 0);
    EXPECT_TRUE(form.IsCreated());
    EXPECT_FALSE(form.IsShown());
    form.Show(1);
    EXPECT_EQ(form.CurrentPage(), 1);
}

TEST_F(VersionManagerFormTest, PickingMarksTheVersionAndSlidesThePanelUp) {
    form.Show(1);
    form.Window().ComposeRegion({0, 0, kVersionFormWidth, kVersionFormHeight}, false);
    SavePng(form.Window().Fields().backBuffer, "version-manager-list.png");
    Pick(0);
    EXPECT_EQ(form.ItemColour(0), kChosenVersionColour);
    EXPECT_EQ(form.EditingText(), "当前编辑：1.20.1");
    EXPECT_EQ(form.EditingColour(), kChosenVersionColour);
    EXPECT_FALSE(form.ListEnabled());
    // The slide eases out: it has left the bottom before it settles at the top.
    ASSERT_TRUE(PumpUntil([&] { return form.PanelTop() < kPanelHiddenTop; }));
    ASSERT_TRUE(PanelSettlesAt(kPanelShownTop));

    form.Window().ComposeRegion({0, 0, kVersionFormWidth, kVersionFormHeight}, false);
    SavePng(form.Window().Fields().backBuffer, "version-manager-panel.png");

    // A -> back -> B: A turns black, B takes the colour and the label.
    form.BackButton().ProcessMessage(UIM_CLICK);
    ASSERT_TRUE(PanelSettlesAt(kPanelHiddenTop));
    EXPECT_TRUE(form.ListEnabled());
    EXPECT_EQ(form.Selection(), 0);  // still chosen for the launch
    EXPECT_EQ(form.ItemColour(0), kChosenVersionColour);
    Pick(1);
    EXPECT_EQ(form.ItemColour(0), kNormalVersionColour);
    EXPECT_EQ(form.ItemColour(1), kChosenVersionColour);
    EXPECT_EQ(form.EditingText(), "当前编辑：1.8.9");
    ASSERT_TRUE(PanelSettlesAt(kPanelShownTop));

    // B -> back -> B: B keeps its colour.
    form.BackButton().ProcessMessage(UIM_CLICK);
    ASSERT_TRUE(PanelSettlesAt(kPanelHiddenTop));
    Pick(1);
    EXPECT_EQ(form.ItemColour(1), kChosenVersionColour);
    ASSERT_TRUE(PanelSettlesAt(kPanelShownTop));

    // Cancel: down, black, nothing chosen.
    form.CancelButton().ProcessMessage(UIM_CLICK);
    ASSERT_TRUE(PanelSettlesAt(kPanelHiddenTop));
    EXPECT_EQ(form.ItemColour(1), kNormalVersionColour);
    EXPECT_EQ(form.Selection(), kNoVersionSelected);
    EXPECT_FALSE(form.hasHighlightedVersion);
}

TEST_F(VersionManagerFormTest, RemoveTakesOnlyTheEntryAndRefreshBringsItBack) {
    form.Show(1);
    Pick(1);
    ASSERT_TRUE(PanelSettlesAt(kPanelShownTop));
    form.RemoveButton().ProcessMessage(UIM_CLICK);
    ASSERT_TRUE(PanelSettlesAt(kPanelHiddenTop));
    EXPECT_EQ(form.ItemCount(), 2);
    EXPECT_EQ(form.ItemTitle(0), "1.20.1");
    EXPECT_EQ(form.ItemTitle(1), "fabric-loader-1.20.1");

    Pick(0);
    ASSERT_TRUE(PanelSettlesAt(kPanelShownTop));
    form.RefreshButton().ProcessMessage(UIM_CLICK);
    ASSERT_TRUE(PanelSettlesAt(kPanelHiddenTop));
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(form.ItemCount(), 3);
    EXPECT_EQ(form.ItemTitle(1), "1.8.9");
}

TEST_F(VersionManagerFormTest, WithoutAnimationsThePanelJumps) {
    setenv("ORVANE_NO_ANIMATIONS", "1", 1);
    form.Show(1);
    Pick(2);
    EXPECT_EQ(form.PanelTop(), kPanelShownTop);
    form.BackButton().ProcessMessage(UIM_CLICK);
    EXPECT_EQ(form.PanelTop(), kPanelHiddenTop);
    unsetenv("ORVANE_NO_ANIMATIONS");
}

// A WAV of silence: the player takes it whether or not there is a sound device.
std::string SilentWav() {
    std::string wav = "RIFF";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(char(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        wav.push_back(char(v));
        wav.push_back(char(v >> 8));
    };
    const std::uint32_t samples = 800;
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    wav += "data";
    u32(samples * 2);
    wav.append(samples * 2, '\0');
    return wav;
}

TEST_F(VersionManagerFormTest, MusicPlaysOrStaysSilentWithoutADevice) {
    const audio::MusicResult played = form.SetBackgroundMusic(SilentWav());
    EXPECT_TRUE(played == audio::MusicResult::kPlaying || played == audio::MusicResult::kNoDevice)
        << audio::Describe(played);
    const audio::MusicResult refused = form.SetBackgroundMusic("not music at all");
    EXPECT_TRUE(refused == audio::MusicResult::kNotAudio || refused == audio::MusicResult::kNoDevice)
        << audio::Describe(refused);
}

// The message box is modal: a timer of the test's thread looks at it while it is up, then closes
// it. The box, with the theme's caption bar and icon, is saved as message-box.png.
TEST_F(VersionManagerFormTest, TheMessageBoxIsModalUntilClosed) {
    form.Show(1);
    bool seen = false, ownerDisabled = false;
    std::string shownText;
    const std::uintptr_t timer =
        winsys::SetThreadTimer(30, [&](winsys::WindowId, std::uint32_t, std::uintptr_t id, std::uint32_t) {
            UiWindow* box = OpenMessageBox();
            if (!box || seen) return;
            seen = true;
            ownerDisabled = !winsys::IsWindowEnabled(form.Hwnd());
            shownText = OpenMessageBoxControls().text->Text();
            box->ComposeRegion({0, 0, box->Width(), box->Height()}, false);
            SavePng(box->Fields().backBuffer, "message-box.png");
            winsys::KillTimer({}, id);
            winsys::PostMessage(box->Hwnd(), winsys::WM_CLOSE, 0, 0);
        });
    ASSERT_NE(timer, 0u);
    ShowMessageBox("请选择一个图片或gif动图", form.Hwnd());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(shownText, "请选择一个图片或gif动图");
    EXPECT_TRUE(winsys::IsWindowEnabled(form.Hwnd()));
    EXPECT_EQ(OpenMessageBox(), nullptr);
    EXPECT_EQ(OpenMessageBoxControls().text, nullptr);
}

// The chooser is a program of its own that waits here until the form's thread, still handling
// its messages, lets it go; it gives up after ten seconds, so a blocked thread fails the test.
TEST_F(VersionManagerFormTest, WhileTheChooserIsOpenTheFormWorksButTakesNoInput) {
    files::ScopedTempFolder bin("orvane-chooser");
    shell::ScopedEnvironment environment;
    environment.Set("ORVANE_FILE_DIALOG", std::nullopt);
    environment.Set("PATH", bin.path());
    environment.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);  // no desktop portal: the fake zenity answers
    environment.Set("XDG_RUNTIME_DIR", std::nullopt);
    const std::string go = bin.path() + "/go";
    ASSERT_TRUE(files::WriteFileAtomic(bin.path() + "/zenity",
                                       "#!/bin/sh\ni=0\nwhile [ ! -e '" + go +
                                           "' ] && [ $i -lt 1000 ]; do /bin/sleep 0.01; i=$((i+1)); done\n"
                                           "[ -e '" +
                                           go + "' ] && printf '%s\\n' /home/player/4k.gif\nexit 0\n",
                                       0755));
    form.Show(1);
    bool ticked = false, enabledWhileOpen = true;
    const std::uintptr_t timer =
        winsys::SetThreadTimer(30, [&](winsys::WindowId, std::uint32_t, std::uintptr_t id, std::uint32_t) {
            winsys::KillTimer({}, id);
            ticked = true;
            enabledWhileOpen = winsys::IsWindowEnabled(form.Hwnd());
            EXPECT_TRUE(files::WriteFileAtomic(go, ""));
        });
    ASSERT_NE(timer, 0u);
    const shell::ChooseFileResult chosen = form.OpenDialog(FormDialog::kBackground);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_EQ(chosen.kind, shell::ChooseFileResult::Kind::kChosen);
    EXPECT_EQ(chosen.path, "/home/player/4k.gif");
    EXPECT_TRUE(winsys::IsWindowEnabled(form.Hwnd()));
}

}  // namespace
}  // namespace orvane
