// A theme's atlas is read straight into the program's bitmap when the program offers one, and is
// kept until its image is first asked for when the program does not or cannot: either way the
// bitmap holds the pixels the atlas decodes to, and a damaged atlas is no theme.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ThemePackWriter.h"
#include "platform/gdiplus/Image.h"
#include "runtime/AtlasImage.h"
#include "runtime/RuntimeFiles.h"
#include "runtime/Services.h"
#include "runtime/Theme.h"
#include "ui/core/RuntimeCallbacks.h"

namespace orvane::runtime {
namespace {

// The services this copy of the runtime uses for one test.
class ServicesForTest {
  public:
    explicit ServicesForTest(const OrvPlatformServices& services) : saved_(Program().services) {
        StoreServices(&services);
    }
    ~ServicesForTest() { Program().services = saved_; }
    ServicesForTest(const ServicesForTest&) = delete;
    ServicesForTest& operator=(const ServicesForTest&) = delete;

  private:
    OrvPlatformServices saved_;
};

std::vector<std::uint8_t> PackWithAtlas(const std::vector<std::uint8_t>& png) {
    std::ifstream in(ORVANE_DEFAULT_THEME_XML, std::ios::binary);
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return themepack::WriteThemePack(xml, png);
}

std::vector<std::uint8_t> DefaultAtlasPng() {
    return test::ReadFileBytes(ORVANE_DEFAULT_THEME_ATLAS);
}

std::vector<std::uint32_t> PixelsOf(OrvWord image) {
    const gdiplus::Handle bitmap{static_cast<std::uint64_t>(image)};
    std::uint32_t width = 0, height = 0;
    if (gdiplus::GdipGetImageWidth(bitmap, &width) != gdiplus::Status::kOk ||
        gdiplus::GdipGetImageHeight(bitmap, &height) != gdiplus::Status::kOk)
        return {};
    std::vector<std::uint32_t> pixels(std::size_t{width} * height);
    gdiplus::BitmapData data;
    data.stride = std::int32_t(width * 4);
    data.scan0 = pixels.data();
    if (gdiplus::GdipBitmapLockBits(bitmap, nullptr,
                                    gdiplus::kImageLockModeRead | gdiplus::kImageLockModeUserInputBuf,
                                    gdiplus::kPixelFormat32bppArgb, &data) != gdiplus::Status::kOk)
        return {};
    gdiplus::GdipBitmapUnlockBits(bitmap, &data);
    return pixels;
}

// What the program's filling service was asked, and what it answered.
struct Filling {
    int asked = 0;
    int made = 0;
};
Filling filling;

OrvWord CountedCreateFilled(int32_t width, int32_t height, int32_t (*fill)(void*, uint32_t*), void* context) {
    ++filling.asked;
    const OrvWord made = ProgramServices().createImageFilled(width, height, fill, context);
    filling.made += made != 0;
    return made;
}

OrvWord RefusingCreateFilled(int32_t, int32_t, int32_t (*)(void*, uint32_t*), void*) {
    ++filling.asked;
    return 0;
}

void ExpectTheDefaultAtlas(const OrvPlatformServices& services) {
    ServicesForTest use(services);
    const std::vector<std::uint8_t> png = DefaultAtlasPng();
    const auto decoded = DecodeAtlas(png);
    ASSERT_TRUE(decoded);
    const auto theme = Theme::Load(PackWithAtlas(png));
    ASSERT_TRUE(theme);
    const OrvWord image = theme->Image();
    ASSERT_NE(image, 0);
    EXPECT_EQ(theme->Image(), image);
    EXPECT_EQ(PixelsOf(image), decoded->argb);
}

TEST(ThemeAtlas, IsReadIntoTheProgramsBitmapWhileTheThemeLoads) {
    OrvPlatformServices services = ProgramServices();
    services.createImageFilled = &CountedCreateFilled;
    // Without the copying service the image can only be the one filled while loading.
    services.createImage = nullptr;
    filling = {};
    ExpectTheDefaultAtlas(services);
    EXPECT_EQ(filling.asked, 1);
    EXPECT_EQ(filling.made, 1);
}

TEST(ThemeAtlas, AProgramWithoutTheFillingServiceGetsTheSameBitmapAtFirstUse) {
    OrvPlatformServices services = ProgramServices();
    services.size = offsetof(OrvPlatformServices, createImageFilled);
    ExpectTheDefaultAtlas(services);
}

TEST(ThemeAtlas, AProgramThatCannotMakeTheBitmapGetsTheSameBitmapAtFirstUse) {
    OrvPlatformServices services = ProgramServices();
    services.createImageFilled = &RefusingCreateFilled;
    filling = {};
    ExpectTheDefaultAtlas(services);
    EXPECT_EQ(filling.asked, 1);
}

TEST(ThemeAtlas, AnAtlasFoundDamagedWhileFillingIsNoThemeAndLeavesNoBitmap) {
    OrvPlatformServices services = ProgramServices();
    services.createImageFilled = &CountedCreateFilled;
    ServicesForTest use(services);
    std::vector<std::uint8_t> cut = DefaultAtlasPng();
    cut.resize(cut.size() - 200);
    filling = {};
    EXPECT_FALSE(Theme::Load(PackWithAtlas(cut)));
    EXPECT_EQ(filling.asked, 1);
    EXPECT_EQ(filling.made, 0);
}

}  // namespace
}  // namespace orvane::runtime
