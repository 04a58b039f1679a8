/*
 * Checks the theme packs the runtime loads: each value of the default theme must read back through
 * SkinText, SkinRect and SkinRectF, each atlas rectangle must lie inside the 400 by 170 atlas and
 * cover drawn pixels, and damaged or oddly written packs must load as handle 0. Packs are built
 * here with themepack::WriteThemePack from the default XML and atlas PNG, altered by replacing one
 * piece of text or one byte. Tests that touch the runtime call testing::StartRuntime first.
 * DllLoadTheme, DllRegisterTheme and DllReleaseTheme move a theme's share count, a theme answers
 * no lookup once that count reaches zero, and tests that take a share of the default theme hand it
 * back because later tests count on its share count.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "ThemePackWriter.h"
#include "platform/gdiplus/Image.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/winsys/Window.h"
#include "runtime/RuntimeFiles.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/UiWindow.h"

namespace orvane {
namespace {

// Binary mode keeps the file's bytes as they are, so the text replacements below match its exact
// text and no bytes of the declared encoding are altered.
std::string DefaultXml() {
    std::ifstream in(ORVANE_DEFAULT_THEME_XML, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> DefaultAtlasPng() {
    return test::ReadFileBytes(ORVANE_DEFAULT_THEME_ATLAS);
}

// The PNG with another width in its header, the header's CRC made right again.
std::vector<std::uint8_t> WithWidth(std::vector<std::uint8_t> png, std::uint32_t width) {
    // A PNG starts with an 8-byte signature and the IHDR chunk's 4-byte length, so the chunk type
    // sits at 12, the width at 16, and the 13 data bytes follow the type; the CRC covers type plus
    // data, 17 bytes, and sits right after them at 29.
    constexpr std::size_t kIhdrType = 12;
    // Big-endian: i = 0 writes the top byte, so width 401 = 0x191 becomes the bytes 00 00 01 91.
    for (int i = 0; i < 4; ++i) png[kIhdrType + 4 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    const auto crc = static_cast<std::uint32_t>(crc32(0L, png.data() + kIhdrType, 4 + 13));
    for (int i = 0; i < 4; ++i) png[kIhdrType + 17 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

// One row of the table: the part's name, the attribute, and the text the runtime should return for
// them.
struct Value {
    const char* part;
    const char* attribute;
    const char* text;
};

// The default theme, value by value; "x,y,w,h" values are rectangles.
const Value kDefaultTheme[] = {
    {"SysShadow.HostWnd", "rect", "105,0,72,72"},
    {"SysShadow.HostWnd", "gird", "16,10,40,40"},
    {"SysShadow.HostWnd", "margin", "0,0,0,0"},
    {"SysShadow.HostWnd", "rectround", "0"},
    {"SysShadow.HostWnd", "crborder", ""},
    {"SysShadow.HostWnd", "cycaption", "30"},
    {"SysShadow.SubWnd", "rect", "270,0,51,54"},
    {"SysShadow.SubWnd", "gird", "15,15,19,22"},
    {"SysShadow.SubWnd", "margin", "8,7,-10,-11"},
    {"SysShadow.SubWnd", "rectround", "0"},
    {"SysShadow.SubWnd", "crborder", ""},
    {"SysShadow.SubWnd", "cycaption", "36"},
    {"SysShadow.Menu", "rect", "190,0,30,25"},
    {"SysShadow.Menu", "gird", "12,13,1,1"},
    {"SysShadow.Menu", "margin", "5,4,-9,-9"},
    {"SysShadow.Menu", "left_cutline", "2"},
    {"SysShadow.Menu", "right_cutline", "-2"},
    {"SysShadow.Menu", "left_icon", "5"},
    {"SysShadow.Menu", "left_text", "30"},
    {"SysButton", "top", "0"},
    {"SysButton", "offsetright", "0"},
    {"SysButton.Close", "size", "0,0,33,26"},
    {"SysButton.Close", "normal", "0,0,33,26"},
    {"SysButton.Close", "highlight", "34,0,33,26"},
    {"SysButton.Close", "down", "68,0,33,26"},
    {"SysButton.Max", "size", "0,0,28,26"},
    {"SysButton.Max", "normal", "0,26,31,26"},
    {"SysButton.Max", "highlight", "32,26,31,26"},
    {"SysButton.Max", "down", "64,26,31,26"},
    {"SysButton.Restore", "size", "0,0,28,26"},
    {"SysButton.Restore", "normal", "89,78,28,26"},
    {"SysButton.Restore", "highlight", "121,78,28,26"},
    {"SysButton.Restore", "down", "153,78,28,26"},
    {"SysButton.Min", "size", "0,0,28,26"},
    {"SysButton.Min", "normal", "0,52,25,26"},
    {"SysButton.Min", "highlight", "26,52,25,26"},
    {"SysButton.Min", "down", "52,52,25,26"},
    {"SysButton.Min", "filltype", "2"},
    {"SysButton.Menu", "size", "0,0,28,26"},
    {"SysButton.Menu", "normal", "0,78,28,26"},
    {"SysButton.Menu", "highlight", "29,78,28,26"},
    {"SysButton.Menu", "down", "58,78,28,26"},
    {"SysButton.Skn", "size", "0,0,28,26"},
    {"SysButton.Skn", "normal", "185,78,13,26"},
    {"SysButton.Skn", "highlight", "199,78,13,26"},
    {"SysButton.Skn", "down", "213,78,13,26"},
    {"SysButton.Skn", "filltype", "2"},
    {"SysButton.Report", "size", "0,0,28,26"},
    {"SysButton.Report", "normal", "289,78,17,26"},
    {"SysButton.Report", "highlight", "310,78,17,26"},
    {"SysButton.Report", "down", "331,78,17,26"},
    {"SysButton.Report", "filltype", "2"},
    {"SysButton.Setting", "size", "0,0,28,26"},
    {"SysButton.Setting", "normal", "230,78,16,26"},
    {"SysButton.Setting", "highlight", "250,78,16,26"},
    {"SysButton.Setting", "down", "270,78,16,26"},
    {"SysButton.Setting", "filltype", "2"},
    {"Button", "normal", "0,104,15,26"},
    {"Button", "highlight", "16,104,15,26"},
    {"Button", "down", "32,104,15,26"},
    {"Button", "focus", "0,104,15,26"},
    {"Button", "gird", "6,6,3,14"},
    {"Button", "margin", "3,3,-3,-3"},
    {"CheckButton", "size", "0,0,17,17"},
    {"CheckButton", "normal", "2,132,17,17"},
    {"CheckButton", "highlight", "22,132,17,17"},
    {"CheckButton", "down", "22,132,17,17"},
    {"CheckButton", "normal_ck", "42,132,17,17"},
    {"CheckButton", "highlight_ck", "42,132,17,17"},
    {"CheckButton", "down_ck", "42,132,17,17"},
    {"CheckButton", "filltype", "2"},
    {"RadioButton", "size", "0,0,17,17"},
    {"RadioButton", "normal", "2,151,17,17"},
    {"RadioButton", "highlight", "22,151,17,17"},
    {"RadioButton", "down", "22,151,17,17"},
    {"RadioButton", "normal_ck", "42,151,17,17"},
    {"RadioButton", "highlight_ck", "42,151,17,17"},
    {"RadioButton", "down_ck", "42,151,17,17"},
    {"RadioButton", "filltype", "2"},
    {"MsgBox", "rect", "365,0,2,113"},
    {"MsgBox", "blocksize", "0,0,102,10"},
    {"MsgBox", "barheight", "36"},
    {"MsgBox", "m16", "309,115,48,48"},
    {"MsgBox", "m48", "144,115,48,48"},
    {"MsgBox", "m32", "199,115,48,48"},
    {"MsgBox", "m64", "89,115,48,48"},
    {"MsgBox", "m128", "254,115,48,48"},
    {"MsgBox", "iconsize", "0,0,48,48"},
};

// Accepts only four comma-separated integers: the "0" of rectround and the empty crborder both
// fail, so those rows expect SkinRect and SkinRectF to answer false.
std::optional<gfx::Rect> RectOf(const char* text) {
    gfx::Rect r;
    if (std::sscanf(text, "%d,%d,%d,%d", &r.x, &r.y, &r.width, &r.height) != 4) return std::nullopt;
    return r;
}

// Attributes whose rectangle is a place in the atlas (the others are sizes, grids and margins).
bool IsAtlasPlace(std::string_view attribute) {
    // Sizes, grids and margins are offsets or dimensions rather than places, and margins may be
    // negative, so only the other attributes are held to the atlas bounds.
    return attribute != "size" && attribute != "gird" && attribute != "margin" && attribute != "blocksize" &&
           attribute != "iconsize";
}

TEST(DefaultTheme, EveryValueReadsBackThroughTheRuntime) {
    testing::StartRuntime();
    // The default theme is loaded while the runtime starts; its handle comes from the toolkit
    // defaults.
    const OrvWord theme = UiToolkitDefaults().defaultThemeHandle;
    ASSERT_NE(theme, 0);
    for (const Value& v : kDefaultTheme) {
        SCOPED_TRACE(std::string(v.part) + " " + v.attribute);
        EXPECT_EQ(SkinText(theme, v.part, v.attribute), v.text);
        // A value that parses as four numbers must come back the same through both rectangle
        // forms, and the float form's imageIndex must name a loaded image.
        if (auto expected = RectOf(v.text)) {
            auto rect = SkinRect(theme, v.part, v.attribute);
            ASSERT_TRUE(rect);
            EXPECT_EQ(*rect, *expected);
            auto rectF = SkinRectF(theme, v.part, v.attribute);
            ASSERT_TRUE(rectF);
            EXPECT_EQ(rectF->rect.x, expected->x);
            EXPECT_EQ(rectF->rect.y, expected->y);
            EXPECT_EQ(rectF->rect.width, expected->width);
            EXPECT_EQ(rectF->rect.height, expected->height);
            EXPECT_TRUE(SkinImageByIndex(theme, rectF->imageIndex));
        } else {
            // A value that is no rectangle keeps its text but both rectangle forms answer false.
            EXPECT_FALSE(SkinRect(theme, v.part, v.attribute));
            EXPECT_FALSE(SkinRectF(theme, v.part, v.attribute));
        }
    }
    // What the theme lacks answers nothing.
    EXPECT_EQ(SkinText(theme, "Button", "gird_x"), "");
    // SysButton.Min has no gird row, so it answers false although Button has one.
    EXPECT_FALSE(SkinRectF(theme, "SysButton.Min", "gird"));
    EXPECT_FALSE(SkinRectF(theme, "Nothing", "normal"));
    // Handle 0 is no theme and answers nothing.
    EXPECT_FALSE(SkinRectF(0, "Button", "normal"));

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Image 0 is the whole atlas at 400 by 170, and there is no image 1, so the pack carries one
    // atlas.
    gdiplus::GdipGetImageWidth(SkinImageByIndex(theme, 0), &width);
    gdiplus::GdipGetImageHeight(SkinImageByIndex(theme, 0), &height);
    EXPECT_EQ(width, 400u);
    EXPECT_EQ(height, 170u);
    EXPECT_FALSE(SkinImageByIndex(theme, 1));
}

TEST(DefaultTheme, EveryAtlasPlaceLiesInsideTheAtlasAndIsDrawn) {
    // Decodes the PNG without the runtime, taking its first frame as the atlas.
    auto decoded = gfx::DecodeImage(DefaultAtlasPng());
    ASSERT_TRUE(decoded.ok());
    const gfx::ArgbImage& atlas = decoded.image.frames.front().image;
    ASSERT_EQ(atlas.width, 400);
    ASSERT_EQ(atlas.height, 170);
    for (const Value& v : kDefaultTheme) {
        auto rect = RectOf(v.text);
        if (!rect || !IsAtlasPlace(v.attribute)) continue;
        SCOPED_TRACE(std::string(v.part) + " " + v.attribute);
        // A place must start at or after the origin and end within the atlas: MsgBox's rect
        // 365,0,2,113 ends at x 367 and y 113.
        ASSERT_GE(rect->x, 0);
        ASSERT_GE(rect->y, 0);
        ASSERT_LE(rect->x + rect->width, 400);
        ASSERT_LE(rect->y + rect->height, 170);
        int drawn = 0;
        for (int y = rect->y; y < rect->y + rect->height; ++y)
            for (int x = rect->x; x < rect->x + rect->width; ++x) drawn += (atlas.At(x, y) >> 24) != 0;
        EXPECT_GT(drawn, 0);
    }
}

TEST(ThemePacks, ATestPackCarriesTheTableMargins) {
    testing::StartRuntime();
    std::string xml = DefaultXml();
    const std::string margin = "margin=\"0,0,0,0\"";
    // Replaces only the first margin="0,0,0,0" in the XML, which the expectations below need to be
    // SysShadow.HostWnd's.
    xml.replace(xml.find(margin), margin.size(), "margin=\"15,9,-17,-23\"");
    const auto pack = themepack::WriteThemePack(xml, DefaultAtlasPng());
    // Empty load options; a handle of 0 would mean the pack was refused.
    const OrvWord theme = DllLoadTheme(pack, {});
    ASSERT_NE(theme, 0);
    // Negative margins read back both as a rectangle and as the literal text.
    EXPECT_EQ(SkinRect(theme, "SysShadow.HostWnd", "margin"), (gfx::Rect{15, 9, -17, -23}));
    EXPECT_EQ(SkinText(theme, "SysShadow.HostWnd", "margin"), "15,9,-17,-23");
    // Releasing the only share must report success.
    EXPECT_TRUE(DllReleaseTheme(theme));
}

TEST(ThemePacks, AWindowGivenTheDefaultPackWearsTheDefaultTheme) {
    testing::StartRuntime();
    const OrvWord defaultTheme = UiToolkitDefaults().defaultThemeHandle;
    ASSERT_NE(defaultTheme, 0);
    std::string xml = DefaultXml();
    const std::string margin = "margin=\"0,0,0,0\"";
    xml.replace(xml.find(margin), margin.size(), "margin=\"15,9,-17,-23\"");
    const auto otherPack = themepack::WriteThemePack(xml, DefaultAtlasPng());
    // A copy of the default pack counts as the default pack; another pack loads as its own theme.
    const std::vector<std::uint8_t> copy(DefaultTheme().begin(), DefaultTheme().end());
    for (const auto& [pack, shared] : {std::pair{std::span<const std::uint8_t>(copy), true},
                                       std::pair{std::span<const std::uint8_t>(otherPack), false}}) {
        const winsys::WindowId hwnd = CreateDirectUiWindow({.width = 200, .height = 100});
        UiWindow window;
        ASSERT_TRUE(window.Attach(hwnd, {.theme = pack}));
        // Only the copy gets the default handle; the altered pack loads under a handle of its own.
        EXPECT_EQ(window.Fields().themeHandle == defaultTheme, shared);
        EXPECT_TRUE(SkinRectF(window.Fields().themeHandle, "Button", "normal"));
        // The window's shadow margins follow the theme's SysShadow.HostWnd margin: 0 in the
        // default, 15 on the left in the altered pack.
        EXPECT_EQ(window.Fields().shadowMargins.left, shared ? 0 : 15);
        winsys::DestroyWindow(hwnd);
        // A window wearing the default theme keeps its share of it when it ends; handed back here
        // so the default theme's count stays what the other tests expect.
        if (shared) {
            EXPECT_TRUE(DllReleaseTheme(defaultTheme));
        }
    }
    // After both windows are gone the default theme still answers, so its count never fell to
    // zero.
    EXPECT_TRUE(SkinRectF(defaultTheme, "Button", "normal"));
}

TEST(ThemePacks, ShareCountsReachExactlyZero) {
    testing::StartRuntime();
    // Loading gives one share and each register adds one, three in all.
    const OrvWord theme = DllLoadTheme(DefaultTheme(), {});
    ASSERT_NE(theme, 0);
    DllRegisterTheme(theme);
    DllRegisterTheme(theme);
    // Before each release the theme must still answer lookups, and each of the three releases must
    // report success.
    for (int share = 3; share > 0; --share) {
        EXPECT_TRUE(SkinRectF(theme, "Button", "normal")) << share;
        EXPECT_TRUE(DllReleaseTheme(theme)) << share;
    }
    // At zero the handle answers nothing and a further release fails.
    EXPECT_FALSE(SkinRectF(theme, "Button", "normal"));
    EXPECT_FALSE(DllReleaseTheme(theme));
    // Registering a handle already released does not bring it back: the next release still fails.
    DllRegisterTheme(theme);
    EXPECT_FALSE(DllReleaseTheme(theme));
}

TEST(ThemePacks, BadPacksLoadAsNoTheme) {
    testing::StartRuntime();
    const std::string xml = DefaultXml();
    const auto png = DefaultAtlasPng();
    const auto good = themepack::WriteThemePack(xml, png);
    // patched copies the good pack and overwrites one byte; withXml packs other XML with the good
    // atlas; replaced swaps the first occurrence of one string in the default XML; so each case
    // below differs from the good pack in one respect.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto withXml = [&](const std::string& text) { return themepack::WriteThemePack(text, png); };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = xml;
        text.replace(text.find(from), from.size(), to);
        return withXml(text);
    };
    // The atlas claims another width than its pixels have.
    const auto lyingPng = WithWidth(png, 401);
    const auto hugePng = WithWidth(png, 5000);
    auto truncatedPng = png;
    // Dropping the last 200 bytes cuts off the end of the PNG.
    truncatedPng.resize(png.size() - 200);

    const struct {
        const char* name;
        std::vector<std::uint8_t> pack;
    } cases[] = {
        {"empty", {}},
        {"head only", std::vector<std::uint8_t>(good.begin(), good.begin() + 26)},
        {"25 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 25)},
        {"cut stream", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"wrong magic", patched(0, 'X')},
        {"version 2", patched(8, 2)},
        {"password", patched(10, 1)},
        {"bad CRC", patched(16, good[16] ^ 0xFF)},
        {"bad zlib", patched(26, 0x00)},
        {"inflated size too small", patched(12, good[12] - 1)},
        {"inflated size too large", patched(14, 0xFF)},
        {"not XML", withXml("this is not xml")},
        {"another root", replaced("<Vx_DirectUI_ThemesPack", "<Other")},
        {"another child", replaced("<common name=\"MsgBox\"", "<uncommon name=\"MsgBox\"")},
        {"part without a name", replaced("<common name=\"MsgBox\"", "<common title=\"MsgBox\"")},
        {"an encoding without a converter", replaced("encoding=\"gb2312\"", "encoding=\"no-such-encoding\"")},
        {"bytes not of the declared encoding", replaced("normal=\"0,104,15,26\"", "normal=\"\xA1\x20\"")},
        {"atlas lies about its size", themepack::WriteThemePack(xml, lyingPng)},
        {"atlas too large", themepack::WriteThemePack(xml, hugePng)},
        {"atlas cut", themepack::WriteThemePack(xml, truncatedPng)},
        {"no atlas", themepack::WriteThemePack(xml, {})},
    };
    // Each case must give handle 0, never a partly loaded theme; the case name is printed when one
    // does not.
    for (const auto& c : cases) EXPECT_EQ(DllLoadTheme(c.pack, {}), 0) << c.name;

    // 16 MiB plus one byte, the good pack at the front and zeros after it: the length alone must
    // make the load fail.
    std::vector<std::uint8_t> oversized(std::size_t{16} * 1024 * 1024 + 1);
    std::copy(good.begin(), good.end(), oversized.begin());
    EXPECT_EQ(DllLoadTheme(oversized, {}), 0);

    // A rectangle of three numbers: the text stays, the rectangle forms answer false.
    const OrvWord theme = DllLoadTheme(replaced("normal=\"0,104,15,26\"", "normal=\"0,104,15\""), {});
    // One malformed rectangle does not make the whole pack fail to load.
    ASSERT_NE(theme, 0);
    EXPECT_EQ(SkinText(theme, "Button", "normal"), "0,104,15");
    EXPECT_FALSE(SkinRect(theme, "Button", "normal"));
    EXPECT_FALSE(SkinRectF(theme, "Button", "normal"));
    // Other attributes of the same part still answer, so one bad value leaves its neighbours
    // alone.
    EXPECT_TRUE(SkinRectF(theme, "Button", "down"));
    EXPECT_TRUE(DllReleaseTheme(theme));
}

TEST(ThemePacks, AValueAddedLaterUnderTheSameKeyIsTheOneFound) {
    testing::StartRuntime();
    // A part named twice keeps its later values; a part whose name differs in case alone has keys
    // of its own but shares their atoms, which then find the value added last.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"gb2312\"?><Vx_DirectUI_ThemesPack>"
        "<common name=\"Twice.Part\" face=\"first\" normal=\"1,2,3,4\" down=\"9,9,9,9\"/>"
        "<common name=\"Twice.Part\" face=\"second\" normal=\"5,6,7,8\"/>"
        "<common name=\"twice.part\" face=\"third\"/>"
        "</Vx_DirectUI_ThemesPack>";
    const OrvWord theme = DllLoadTheme(themepack::WriteThemePack(xml, DefaultAtlasPng()), {});
    ASSERT_NE(theme, 0);
    // The lower-case part was added last, and its face is found under every case of the name.
    EXPECT_EQ(SkinText(theme, "Twice.Part", "face"), "third");
    EXPECT_EQ(SkinText(theme, "TWICE.PART", "face"), "third");
    // normal comes from the second part and down from the first, so a repeated part adds to and
    // overrides earlier values rather than replacing the whole part.
    EXPECT_EQ(SkinRect(theme, "Twice.Part", "normal"), (gfx::Rect{5, 6, 7, 8}));
    EXPECT_EQ(SkinRect(theme, "Twice.Part", "down"), (gfx::Rect{9, 9, 9, 9}));
    // Without an atom the key's own text is looked up, case and all.
    void* rectF = GetUiDllExport(30);
    float rect[4] = {};
    OrvWord index = -1;
    ASSERT_TRUE(
        CallByAddress<std::int32_t>(rectF, theme, std::int32_t{0}, "Twice.Part", "normal", rect, &index));
    EXPECT_EQ(rect[0], 5.0f);
    EXPECT_EQ(rect[3], 8.0f);
    // Index 0 is the atlas, the only image.
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(
        CallByAddress<std::int32_t>(rectF, theme, std::int32_t{0}, "Twice.Part", "down", rect, &index));
    EXPECT_EQ(rect[1], 9.0f);
    EXPECT_FALSE(
        CallByAddress<std::int32_t>(rectF, theme, std::int32_t{0}, "twice.part", "normal", rect, &index));
    EXPECT_FALSE(
        CallByAddress<std::int32_t>(rectF, theme, std::int32_t{0}, "Twice.Part", "face", rect, &index));
    EXPECT_TRUE(DllReleaseTheme(theme));
}

TEST(ThemePacks, TextIsReadInTheDeclaredEncoding) {
    testing::StartRuntime();
    const std::string xml = DefaultXml();
    const auto png = DefaultAtlasPng();
    const std::string normal = "normal=\"0,104,15,26\"";
    const struct {
        const char* declaration;
        const char* value;  // 微软雅黑 in that encoding
    } cases[] = {
        {"encoding=\"gb2312\"", "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA"},
        {"encoding='GBK'", "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA"},
        {"encoding=\"UTF-8\"", "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declaration);
        std::string text = xml;
        // 17 is the length of encoding="gb2312", the declaration being replaced.
        text.replace(text.find("encoding=\"gb2312\""), 17, c.declaration);
        // Adds a face attribute beside Button's normal, in the bytes of the declared encoding.
        text.replace(text.find(normal), normal.size(), normal + " face=\"" + c.value + "\"");
        const OrvWord theme = DllLoadTheme(themepack::WriteThemePack(text, png), {});
        ASSERT_NE(theme, 0);
        // Each declaration must read to the same bytes, those of the UTF-8 case, so SkinText
        // answers in UTF-8 whatever the pack declared.
        EXPECT_EQ(SkinText(theme, "Button", "face"), "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91");
        // ASCII values are the same bytes in all three encodings and come back unchanged.
        EXPECT_EQ(SkinText(theme, "Button", "normal"), "0,104,15,26");
        EXPECT_TRUE(DllReleaseTheme(theme));
    }
}

TEST(ThemePacks, InitialisingTwiceReleasesTheFirstDefaultTheme) {
    const ModuleValue module = testing::StartRuntime();
    const OrvWord first = UiToolkitDefaults().defaultThemeHandle;
    ASSERT_NE(first, 0);
    // A second start with the same module's options loads a new default theme.
    InitUiToolkit(testing::StartOptions(module));
    const OrvWord second = UiToolkitDefaults().defaultThemeHandle;
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    // The first default's share was given up by the second start, so releasing it here fails,
    // while the new default answers lookups.
    EXPECT_FALSE(DllReleaseTheme(first));
    EXPECT_TRUE(SkinRectF(second, "Button", "normal"));
}

}  // namespace
}  // namespace orvane
