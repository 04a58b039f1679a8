// The kind table, the objects the element factory makes, and the Page kind.
#include <gtest/gtest.h>

#include <set>

#include "KindsTestSupport.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/Page.h"
#include "ui/core/UiControlKinds.h"

namespace orvane {
namespace {

// Entries with a non-empty registeredName must match kControlKinds one for one and in the same
// order; entries with an empty registeredName, such as MenuItem, are skipped and may sit anywhere
// in the table.
TEST(KindRegistry, TableMatchesTheAnnouncedOrder) {
    // The announced kinds come first and in the order the core announces them.
    std::size_t announced = 0;
    for (const KindInfo& info : kKindTable)
        if (!info.registeredName.empty()) {
            // Stops the test before kControlKinds is indexed past its end when the table has more
            // announced entries than the core.
            ASSERT_LT(announced, kControlKinds.size());
            EXPECT_EQ(info.kind, kControlKinds[announced].name);
            EXPECT_EQ(info.classId, kControlKinds[announced].id);
            ++announced;
        }
    // The final count catches a table with fewer announced entries than the core, which the loop
    // alone would miss.
    EXPECT_EQ(announced, kControlKinds.size());
    ASSERT_TRUE(FindKind("ListBox"));
    // The lookup key and the stored kindName may differ: "ListBox" finds an entry whose kindName
    // is "ListView".
    EXPECT_EQ(FindKind("ListBox")->kindName, "ListView");
    EXPECT_EQ(FindKind("MenuItem")->classId, 20);
    EXPECT_TRUE(FindKind("MenuItem")->registeredName.empty());
    EXPECT_EQ(FindKind("CheckButton")->relabel, "CheckButton");
    EXPECT_EQ(FindKind("Nothing"), nullptr);
    EXPECT_EQ(MakeKindObject(14), nullptr);
}

// Goes through every announced kind for which MakeKindObject returns an object, checking both the
// runtime class's create and destroy pair and the object's own creation from a property list.
TEST(KindRegistry, BuiltKindsAreMadeAndCarryTheirIdsOnceCreated) {
    testing::KindsHost host;
    InstallControlKinds();
    for (const KindInfo& info : kKindTable) {
        if (info.registeredName.empty()) continue;
        std::unique_ptr<UiControl> object = MakeKindObject(info.classId);
        if (!object) continue;
        // The runtime's class for the kind now makes these objects.
        const OrvControlKindClass* kindClass = ControlKindClass(info.classId);
        int32_t classId = 0;
        // create reports the class id it made through its out-parameter, which must equal the id
        // it was asked for.
        const OrvWord element = kindClass->create(info.classId, &classId);
        ASSERT_NE(element, 0) << info.kind;
        EXPECT_EQ(classId, info.classId);
        kindClass->destroy(element);

        std::vector<std::string> names = {"Rect", "ID", "Visible"};
        std::vector<std::string> values = {"0,0,30,20", "7", "1"};
        ASSERT_TRUE(object->CreateFromProperties(host.hwnd, {}, info.classId, names, values, info.kindName))
            << info.kind;
        EXPECT_EQ(object->Fields().kindId, info.classId) << info.kind;
        // The expected name is the relabel as it stands when one is set, otherwise the kindName in
        // upper case, so a kindName "Label" would be expected as "LABEL".
        std::string name(info.relabel.empty() ? info.kindName : info.relabel);
        if (info.relabel.empty())
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(object->Fields().kindName, name) << info.kind;
        object->Destroy();
    }
}

// A Page is created hidden unless the last argument asks for it shown, takes no focus, tab stop or
// mouse tracking, and paints nothing at all.
TEST(KindRegistry, PageIsHiddenUnlessAskedAndPaintsNothing) {
    testing::KindsHost host;
    Page hidden;
    ASSERT_TRUE(hidden.Create(host.hwnd, 0, 0, 100, 80));
    EXPECT_TRUE(hidden.Fields().state & kStateHidden);
    EXPECT_EQ(hidden.Fields().kindId, kPageClassId);
    EXPECT_EQ(hidden.Fields().kindName, "PAGE");
    EXPECT_FALSE(hidden.Fields().state & kStateFocusable);
    EXPECT_FALSE(hidden.Fields().tabStop);
    EXPECT_FALSE(hidden.Fields().mouseTrack);
    EXPECT_FALSE(hidden.Fields().drawTabStop);

    Page shown;
    ASSERT_TRUE(shown.Create(host.hwnd, 0, 0, 100, 80, true));
    EXPECT_FALSE(shown.Fields().state & kStateHidden);
    // Every pixel of a shown page's canvas has alpha 0.
    EXPECT_EQ(testing::MaxAlpha(shown.Fields().canvas), 0u);
    // Its canvas stays 1 x 1 at any size, also once resized.
    shown.Move(0, 0, 300, 200);
    EXPECT_EQ(shown.Fields().width, 300);
    EXPECT_EQ(shown.Fields().canvas.size(), (gfx::Size{1, 1}));
    // Created once: a second create answers the same handle.
    EXPECT_EQ(shown.Create(host.hwnd, 5, 5, 10, 10, true), shown.GetHandle());
}

}  // namespace
}  // namespace orvane
