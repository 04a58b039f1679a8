// The personalise page and the version manager in the running program, as a player uses them:
// the background chosen through the file chooser (a 4K animated GIF), a cancelled or wrong
// choice answered by the message box, the theme pack's radios, the download source, the built-in
// background when nothing stored can be shown, and the version manager opened from its tile;
// each choice is still there after a restart. Screenshots of each checked view are saved under
// the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Desktop.h"
#include "ProgramUnderTest.h"
#include "app/personal/MediaFiles.h"
#include "platform/fs/Files.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/text/Encoding.h"
#include "ui/controls/Picture.h"

namespace orvane::e2e {
namespace {

constexpr std::string_view kSettingsKey = "Software\\Quorrel";

std::string Shot(std::string_view name) {
    return std::string(ORVANE_SCREENSHOT_DIR) + "/" + std::string(name) + ".png";
}

// A picture of solid colours, one a frame (a GIF when there are several).
bool WritePicture(const std::string& path, int width, int height, std::vector<gfx::Argb> colours,
                  gfx::ImageFormat format) {
    std::vector<gfx::ImageFrame> frames;
    for (gfx::Argb colour : colours) {
        gfx::ImageFrame frame{*gfx::ArgbImage::Create(width, height), 200};
        std::fill(frame.image.pixels.begin(), frame.image.pixels.end(), colour);
        frames.push_back(std::move(frame));
    }
    const ByteArray bytes = gfx::EncodeImage(frames, format);
    return !bytes.empty() && files::WriteFileAtomic(path, std::string(bytes.begin(), bytes.end()));
}

// The built-in background's frames as the box shows them (each over the ones before), each
// stretched over a box of `size` as the image box stretches a picture.
std::vector<Picture> BuiltInFramesStretchedTo(gfx::Size size) {
    std::vector<Picture> stretched;
    std::optional<Picture> animation = Picture::FromBytes(BuiltInBackground());
    for (int i = 0; animation && i < animation->FrameCount(); ++i) {
        const gfx::Surface* frame = animation->Frame(i);
        if (!frame) continue;
        const gfx::ArgbImage pixels = gfx::ToArgbImage(*frame);
        std::optional<gfx::Surface> copy =
            gfx::Surface::FromPixels(pixels.pixels, pixels.width, pixels.height);
        if (!copy) continue;
        Picture picture = Picture::FromSurface(std::move(*copy));
        picture.PrepareStretch(size);
        if (picture.Stretched(size)) stretched.push_back(std::move(picture));
    }
    return stretched;
}

// A premultiplied pixel over the main window's white background.
gfx::Argb OverWhite(gfx::Argb pixel) {
    const std::uint32_t behind = 0xFF - (pixel >> 24);
    return 0xFF000000u | (pixel + behind * 0x010101u);
}

// Whether the screenshot `shot` (PNG) shows, in its `area`, one of the built-in background's
// frames stretched over `box` (area and box in the shot's pixels) over the window's white
// background: nearly every pixel as the frame has it.
::testing::AssertionResult ShowsTheBuiltInBackground(const std::string& shot, Box box, Box area) {
    const std::optional<std::string> png = files::ReadFile(shot);
    if (!png) return ::testing::AssertionFailure() << "no screenshot " << shot;
    const gfx::DecodeResult decoded = gfx::DecodeImage(ToBytes(*png));
    if (!decoded.ok()) return ::testing::AssertionFailure() << "no picture in " << shot;
    const gfx::ArgbImage& screen = decoded.image.frames.front().image;
    const gfx::Size size{box.width, box.height};
    const auto near = [](gfx::Argb a, gfx::Argb b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
        return true;
    };
    double best = 0;
    for (const Picture& frame : BuiltInFramesStretchedTo(size)) {
        const gfx::Surface& picture = *frame.Stretched(size);
        int same = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                same += near(OverWhite(picture.Pixel(x - box.x, y - box.y)), screen.At(x, y));
        best = std::max(best, double(same) / (area.width * area.height));
    }
    if (best >= 0.98) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << shot << ": at best " << best * 100
                                         << " % of the pixels show a frame of the built-in background";
}

class Personalise : public ::testing::Test {
  protected:
    // Starts the program and waits for the settled welcome view: the settings are read (the
    // reading title came, or the window took no input) and the download source is applied.
    void StartSettled() {
        ASSERT_TRUE(program.Start()) << program.Failure();
        bool read = false;
        const auto dump = program.WaitForDump(
            [&read](const Dump& d) {
                const WindowView* main = d.Window("mainWindow");
                const ControlView* title = d.Control("titleLabel");
                const ControlView* source = d.Control("downloadSourceCombo");
                if (!main || !title || !source) return false;
                read = read || title->text == "读取配置中...." || !main->enabled;
                return read && main->visible && main->enabled && title->text == "Orvane I - WELCOME" &&
                       source->items.size() == 3 && source->current.value_or(0) > 0;
            },
            30s);
        ASSERT_TRUE(dump) << program.Failure();
        last = *dump;
    }
    // Clicks a shown control of the last dump and waits for `ready`.
    void ClickAndWait(std::string_view control, const std::function<bool(const Dump&)>& ready) {
        if (!last.Control(control) || !last.Control(control)->shown) last = *program.TakeDump();
        const ControlView* view = last.Control(control);
        ASSERT_TRUE(view && view->shown) << control << " is not shown\n" << last.text;
        Click(server, *view);
        const auto dump = program.WaitForDump(ready);
        ASSERT_TRUE(dump) << "after a click on " << control << "\n" << program.Failure();
        last = *dump;
    }
    void OpenPersonalisePage() {
        ClickAndWait("openFeatureSquareButton", [](const Dump& d) {
            const ControlView* panel = d.Control("HomePanel");
            return panel && panel->rect.y == 30;
        });
        ClickAndWait("personaliseTile", [](const Dump& d) { return d.Control("PersonalisePage")->shown; });
    }
    void BackToWelcome() {
        ClickAndWait("personaliseBackButton", [](const Dump& d) { return d.Control("HomePanel")->shown; });
        ClickAndWait("closeFeatureSquareButton", [](const Dump& d) {
            const ControlView* panel = d.Control("HomePanel");
            return panel && panel->rect.y == 400 && d.Control("startGameButton")->shown;
        });
    }
    // Clicks `control`, expects the message box with `text`, saves it and closes it with OK.
    void ExpectMessageAfter(std::string_view control, std::string_view text, std::string_view shot) {
        ClickAndWait(control, [](const Dump& d) {
            const WindowView* box = d.Window("MessageBox");
            return box && box->visible && box->Control("okButton");
        });
        const WindowView* box = last.Window("MessageBox");
        EXPECT_EQ(box->Control("messageText")->text, text);
        EXPECT_FALSE(last.Window("mainWindow")->enabled) << "the box is modal";
        SaveScreenshot(server, Shot(shot), box->screen);
        Click(server, *box->Control("okButton"));
        const auto closed = program.WaitForDump(
            [](const Dump& d) { return !d.Window("MessageBox") && d.Window("mainWindow")->enabled; });
        ASSERT_TRUE(closed) << program.Failure();
        last = *closed;
    }
    // The theme pack the build draws, beside the program.
    void CopyShippedPack() {
        const std::string packFolder = program.ProgramFolder() + "/OrvaneThemePack";
        ASSERT_TRUE(files::CreateFolders(packFolder));
        for (const char* file : {"OrvaneThemePack.ini", "1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg", "6.jpg",
                                 "7.jpg", "8.jpg"}) {
            ASSERT_TRUE(
                files::CopyFile(std::string(ORVANE_THEME_PACK_DIR) + "/" + file, packFolder + "/" + file))
                << file;
        }
    }
    // Saves the welcome view and checks that the background shows the built-in picture, where
    // no button covers it.
    void ExpectTheBuiltInBackground(std::string_view shot) {
        const WindowView& main = *last.Window("mainWindow");
        const ControlView& background = *last.Control("backgroundImage");
        ASSERT_TRUE(SaveScreenshot(server, Shot(shot), main.screen));
        const Box box{background.window.x, background.window.y, background.window.width,
                      background.window.height};
        EXPECT_TRUE(ShowsTheBuiltInBackground(Shot(shot), box, {box.x, box.y, 600, 340}));
    }
    bool SettingBecomes(std::string_view name, const std::string& value) {
        return program
            .WaitForDump([&](const Dump&) { return program.StoredSetting(kSettingsKey, name) == value; })
            .has_value();
    }

    XServer server;
    ProgramUnderTest program{server};
    Dump last;
};

// The page promises "支持动态/4K": a 3840 x 2160 animated GIF is chosen, shows, and is the
// background again after a restart. A cancelled chooser tells the player and keeps that choice
// (the stored path is not cleared); a file that is no picture is refused with a message.
TEST_F(Personalise, ABackgroundGifIsChosenShownAndKept) {
    const std::string gif = program.Root() + "/背景 4k.gif";
    ASSERT_TRUE(WritePicture(gif, 3840, 2160, {0xFF2E7D32, 0xFF1565C0, 0xFFC62828}, gfx::ImageFormat::kGif));
    program.SetEnvironment("ORVANE_FILE_DIALOG=" + gif);
    StartSettled();
    OpenPersonalisePage();
    ClickAndWait("chooseBackgroundButton", [](const Dump&) { return true; });
    ASSERT_TRUE(SettingBecomes("zdybj", gif)) << program.Failure();
    EXPECT_EQ(program.StoredSetting(kSettingsKey, "zt"), "");
    BackToWelcome();
    SaveScreenshot(server, Shot("personal_background_4k"), last.Window("mainWindow")->screen);
    ASSERT_TRUE(program.Terminate().has_value());

    program.SetEnvironment("ORVANE_FILE_DIALOG=cancel");
    StartSettled();
    SaveScreenshot(server, Shot("personal_background_after_restart"), last.Window("mainWindow")->screen);
    OpenPersonalisePage();
    ExpectMessageAfter("chooseBackgroundButton", "请选择一个图片或gif动图", "personal_message_background");
    ExpectMessageAfter("chooseMusicButton", "请选择一个音乐文件！", "personal_message_music");
    EXPECT_EQ(program.StoredSetting(kSettingsKey, "zdybj"), gif);
    EXPECT_EQ(program.StoredSetting(kSettingsKey, "zdyyy"), "");
    ASSERT_TRUE(program.Terminate().has_value());

    const std::string text = program.Root() + "/notes.txt";
    ASSERT_TRUE(files::WriteFileAtomic(text, "not a picture\n"));
    program.SetEnvironment("ORVANE_FILE_DIALOG=" + text);
    StartSettled();
    OpenPersonalisePage();
    ExpectMessageAfter("chooseBackgroundButton", "无法显示该文件：它不是图片或gif动图，或者超过 4096 x 4096",
                       "personal_message_not_a_picture");
    EXPECT_EQ(program.StoredSetting(kSettingsKey, "zdybj"), gif);
}

// A theme pack in code page 936 with themes 1, 2 and 5: those radios carry the pack's captions,
// the others read "无主题" and take no clicks. Theme 2 shows its picture and is stored by its
// built-in caption; the download source chosen in the combo box is stored too, and both are
// applied again after a restart.
TEST_F(Personalise, ThemesAndTheDownloadSourceAreAppliedAndKept) {
    const std::string packFolder = program.ProgramFolder() + "/OrvaneThemePack";
    ASSERT_TRUE(files::CreateFolders(packFolder));
    ASSERT_TRUE(WritePicture(packFolder + "/fox.png", 800, 430, {0xFFE65100}, gfx::ImageFormat::kPng));
    ASSERT_TRUE(WritePicture(packFolder + "/pig.png", 800, 430, {0xFFF48FB1}, gfx::ImageFormat::kPng));
    ASSERT_TRUE(
        files::WriteFileAtomic(packFolder + "/OrvaneThemePack.ini",
                               text::Utf8ToGbk("[1]\r\n名称=粉红猪\r\n文件名=OrvaneThemePack\\pig.png\r\n"
                                               "[2]\r\n名称=赤狐\r\n文件名=OrvaneThemePack\\fox.png\r\n"
                                               "[5]\r\n名称=竹林\r\n")));
    StartSettled();
    const char* captions[] = {"粉红猪", "赤狐", "无主题", "无主题", "竹林", "无主题", "无主题", "无主题"};
    for (int n = 1; n <= 8; ++n) {
        const ControlView* radio = last.Control("themeRadio" + std::to_string(n));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->text, captions[n - 1]) << n;
        EXPECT_EQ(radio->enabled, std::string_view(captions[n - 1]) != "无主题") << n;
    }
    OpenPersonalisePage();
    ClickAndWait("themeRadio2", [](const Dump& d) { return d.Control("themeRadio2")->checked == true; });
    ASSERT_TRUE(SettingBecomes("zt", "狐狸")) << program.Failure();
    EXPECT_EQ(program.StoredSetting(kSettingsKey, "zdybj"), "");

    // The combo box's drop-down: one row of about the font's height per item, under the box.
    const ControlView combo = *last.Control("downloadSourceCombo");
    EXPECT_EQ(combo.items, (std::vector<std::string>{"官方(稳定但速度慢)", "BMCLAPI(不稳定但速度快)",
                                                     "MCBBS(稳定良好且速度良好)"}));
    EXPECT_EQ(combo.current, 3);
    Click(server, combo);
    Click(server, combo.screen.x + combo.screen.width / 3, combo.screen.y + combo.screen.height + 3 + 30);
    ASSERT_TRUE(SettingBecomes("xzy", "bmclapi")) << program.Failure();
    last = *program.TakeDump();
    SaveScreenshot(server, Shot("personal_theme_fox_page"), last.Window("mainWindow")->screen);
    BackToWelcome();
    SaveScreenshot(server, Shot("personal_theme_fox"), last.Window("mainWindow")->screen);
    ASSERT_TRUE(program.Terminate().has_value());

    StartSettled();
    EXPECT_EQ(last.Control("downloadSourceCombo")->current, 2);
    EXPECT_EQ(program.StoredSetting(kSettingsKey, "zt"), "狐狸");
    SaveScreenshot(server, Shot("personal_theme_fox_after_restart"), last.Window("mainWindow")->screen);
}

// The theme pack that ships beside the program: all eight radios carry its captions and take
// clicks; a theme shows its background and is stored by its radio's built-in caption.
TEST_F(Personalise, TheShippedThemePackFillsEveryRadio) {
    CopyShippedPack();
    StartSettled();
    const char* captions[] = {"粉霞牧场", "秋林晚照", "村落黄昏", "雪原晴空",
                              "竹海清风", "月下丛林", "荒野风暴", "沙丘商旅"};
    for (int n = 1; n <= 8; ++n) {
        const ControlView* radio = last.Control("themeRadio" + std::to_string(n));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->text, captions[n - 1]) << n;
        EXPECT_TRUE(radio->enabled) << n;
    }
    OpenPersonalisePage();
    ClickAndWait("themeRadio5", [](const Dump& d) { return d.Control("themeRadio5")->checked == true; });
    ASSERT_TRUE(SettingBecomes("zt", "熊猫")) << program.Failure();
    last = *program.TakeDump();
    SaveScreenshot(server, Shot("personal_shipped_pack_page"), last.Window("mainWindow")->screen);
    BackToWelcome();
    SaveScreenshot(server, Shot("personal_shipped_pack_theme5"), last.Window("mainWindow")->screen);
}

// With the pack beside the program and nothing stored, the window opens on the built-in
// background, not a blank one; so it does when the stored theme's picture has gone since.
TEST_F(Personalise, TheBuiltInBackgroundShowsWhenNothingStoredCanBeShown) {
    CopyShippedPack();
    StartSettled();
    ExpectTheBuiltInBackground("personal_builtin_background");
    OpenPersonalisePage();
    ClickAndWait("themeRadio3", [](const Dump& d) { return d.Control("themeRadio3")->checked == true; });
    ASSERT_TRUE(SettingBecomes("zt", "村民")) << program.Failure();
    ASSERT_TRUE(program.Terminate().has_value());

    ASSERT_TRUE(files::RemoveTree(program.ProgramFolder() + "/OrvaneThemePack/3.jpg"));
    StartSettled();
    ExpectTheBuiltInBackground("personal_builtin_background_theme_gone");
    EXPECT_EQ(program.StoredSetting(kSettingsKey, "zt"), "村民");
}

bool Lists(const ControlView* list, std::string_view title) {
    return list &&
           std::any_of(list->rows.begin(), list->rows.end(), [&](const std::vector<std::string>& row) {
               return std::find(row.begin(), row.end(), title) != row.end();
           });
}

// The version manager opened from its tile: picking a version raises the panel, removing takes
// the entry off the list only (its folder stays), and a refresh lists it again.
TEST_F(Personalise, TheVersionManagerRemovesAnEntryAndRefreshRestoresIt) {
    const std::string versions = program.DataHome() + "/orvane/.minecraft/versions";
    for (const char* id : {"1.20.1", "1.8.9"}) {
        ASSERT_TRUE(files::CreateFolders(versions + "/" + id));
        ASSERT_TRUE(files::WriteFileAtomic(versions + "/" + id + "/" + id + ".json",
                                           std::string("{\"id\":\"") + id + "\"}"));
    }
    StartSettled();
    ClickAndWait("openFeatureSquareButton", [](const Dump& d) {
        const ControlView* panel = d.Control("HomePanel");
        return panel && panel->rect.y == 30;
    });
    ClickAndWait("versionManagementTile", [](const Dump& d) {
        const WindowView* form = d.Window("VersionManagerForm");
        return form && form->visible && Lists(form->Control("图标列表框EX1"), "1.8.9");
    });
    const WindowView* form = last.Window("VersionManagerForm");
    EXPECT_EQ(form->screen, (Box{50, 50, 800, 430}));
    SaveScreenshot(server, Shot("personal_version_manager"), form->screen);

    // Rows are at least as tall as the 32-pixel icon: the first row's middle is 16 below the top.
    const ControlView list = *form->Control("图标列表框EX1");
    const std::string first = list.rows.at(0).at(0);
    Click(server, list.screen.x + 100, list.screen.y + 16);
    const auto picked = program.WaitForDump([&](const Dump& d) {
        const WindowView* f = d.Window("VersionManagerForm");
        return f->Control("分组框EX_版本管理选择")->rect.y == 0 &&
               f->Control("标签_选择提示")->text == "当前编辑：" + first;
    });
    ASSERT_TRUE(picked) << program.Failure();
    last = *picked;
    SaveScreenshot(server, Shot("personal_version_panel"), last.Window("VersionManagerForm")->screen);

    ClickAndWait("图片按钮EX3", [&](const Dump& d) {
        const WindowView* f = d.Window("VersionManagerForm");
        return f->Control("分组框EX_版本管理选择")->rect.y == 430 &&
               !Lists(f->Control("图标列表框EX1"), first);
    });
    EXPECT_TRUE(files::IsDirectory(versions + "/" + first)) << "only the entry goes";
    SaveScreenshot(server, Shot("personal_version_removed"), last.Window("VersionManagerForm")->screen);

    // The panel's refresh button: pick the other version, then refresh.
    Click(server, list.screen.x + 100, list.screen.y + 16);
    const auto again = program.WaitForDump([](const Dump& d) {
        return d.Window("VersionManagerForm")->Control("分组框EX_版本管理选择")->rect.y == 0;
    });
    ASSERT_TRUE(again) << program.Failure();
    last = *again;
    ClickAndWait("图片按钮EX4", [&](const Dump& d) {
        const WindowView* f = d.Window("VersionManagerForm");
        return f->Control("分组框EX_版本管理选择")->rect.y == 430 &&
               Lists(f->Control("图标列表框EX1"), first);
    });
    SaveScreenshot(server, Shot("personal_version_refreshed"), last.Window("VersionManagerForm")->screen);
}

}  // namespace
}  // namespace orvane::e2e
