// The first frame's pictures decoded on a thread of their own: each is taken once, as its bytes
// decode, and stretched for its box; nothing else is served, and nothing once the decoding ends.
#include <gtest/gtest.h>

#include "EntryNamed.h"
#include "ProgramPictures.h"
#include "StretchedPictures.h"
#include "app/pages/ControlCatalogue.h"
#include "app/pages/FirstPictures.h"

namespace orvane {
namespace {

void ExpectSamePixels(const gfx::Surface& a, const gfx::Surface& b) {
    ASSERT_EQ(a.size(), b.size());
    a.Flush();
    b.Flush();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

// The picture's bytes stretched here, as a box's paint would stretch them.
gfx::Surface StretchedHere(std::string_view name, gfx::Size size) {
    std::optional<Picture> picture = Picture::FromBytes(pictures::PictureBytes(name));
    if (!picture) return {};
    picture->PrepareStretch(size);
    const gfx::Surface* stretched = picture->Stretched(size);
    return stretched ? stretched->Clone() : gfx::Surface{};
}

TEST(FirstPictures, TheWindowsLogoIsTakenOnceAsItsBytesDecode) {
    const ControlEntry& logo = EntryNamed("logoImage");
    {
        const FirstPictureDecoding decoding;
        // Another decoding while one lives decodes nothing of its own and ends none.
        { const FirstPictureDecoding nested; }
        std::optional<Picture> picture = TakeFirstPicture(logo);
        ASSERT_TRUE(picture);
        std::optional<Picture> fromBytes = Picture::FromBytes(pictures::PictureBytes(logo.picture));
        ASSERT_TRUE(fromBytes);
        ASSERT_EQ(picture->Size(), fromBytes->Size());
        const gfx::Surface& a = *picture->Frame(0);
        const gfx::Surface& b = *fromBytes->Frame(0);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
        const gfx::Surface* stretched = picture->Stretched({logo.rect.width, logo.rect.height});
        ASSERT_NE(stretched, nullptr);
        ExpectSamePixels(*stretched, StretchedHere(logo.picture, {logo.rect.width, logo.rect.height}));

        EXPECT_FALSE(TakeFirstPicture(logo));
        // The same picture in a hidden page's box, and a box inside a panel, decode their own.
        EXPECT_FALSE(TakeFirstPicture(EntryNamed("aboutLogoImage")));
        EXPECT_FALSE(TakeFirstPicture(EntryNamed("versionManagementIcon")));
    }
    EXPECT_FALSE(TakeFirstPicture(logo));
}

// A stretch the build made is the one this machine's toolkit makes, pixel for pixel; the logo's
// box has one.
TEST(FirstPictures, EveryStretchMadeAtBuildTimeIsTheOneMadeHere) {
    const ControlEntry& logo = EntryNamed("logoImage");
    EXPECT_NE(pictures::FindStretchedPicture(logo.picture, logo.rect.width, logo.rect.height), nullptr);
    ASSERT_FALSE(pictures::AllStretchedPictures().empty());
    for (const pictures::StretchedPicture& made : pictures::AllStretchedPictures()) {
        SCOPED_TRACE(std::string(made.name));
        const gfx::Surface here = StretchedHere(made.name, {made.width, made.height});
        ASSERT_EQ(here.size(), (gfx::Size{made.width, made.height}));
        here.Flush();
        ASSERT_EQ(made.pixels.size(), std::size_t(made.width) * made.height);
        for (int y = 0; y < made.height; ++y)
            for (int x = 0; x < made.width; ++x)
                ASSERT_EQ(here.Pixel(x, y), made.pixels[std::size_t(y) * made.width + x]) << x << "," << y;
    }
}

TEST(FirstPictures, ADecodingEndedBeforeAnyTakingJoinsItsThread) {
    { const FirstPictureDecoding decoding; }
    EXPECT_FALSE(TakeFirstPicture(EntryNamed("logoImage")));
}

}  // namespace
}  // namespace orvane
