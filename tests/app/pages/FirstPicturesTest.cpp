// The first frame's pictures decoded on a thread of their own: each is taken once, as its bytes
// decode, and stretched for its box; nothing else is served, and nothing once the decoding ends.
#include <gtest/gtest.h>

#include "EntryNamed.h"
#include "ProgramPictures.h"
#include "app/pages/ControlCatalogue.h"
#include "app/pages/FirstPictures.h"

namespace orvane {
namespace {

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
        EXPECT_NE(picture->Stretched({logo.rect.width, logo.rect.height}), nullptr);

        EXPECT_FALSE(TakeFirstPicture(logo));
        // The same picture in a hidden page's box, and a box inside a panel, decode their own.
        EXPECT_FALSE(TakeFirstPicture(EntryNamed("aboutLogoImage")));
        EXPECT_FALSE(TakeFirstPicture(EntryNamed("versionManagementIcon")));
    }
    EXPECT_FALSE(TakeFirstPicture(logo));
}

TEST(FirstPictures, ADecodingEndedBeforeAnyTakingJoinsItsThread) {
    { const FirstPictureDecoding decoding; }
    EXPECT_FALSE(TakeFirstPicture(EntryNamed("logoImage")));
}

}  // namespace
}  // namespace orvane
