/*
 * Tests reading layout documents into windows and controls. The LayoutBytes tests check the value
 * decoders on their own: inline byte lists, prefixed values, list counting, the CRC, grid
 * rectangles and the root element's window attributes. RecordingLabels swaps the Label kind for a
 * recording control, so the LayoutLoader tests can count which elements became controls and under
 * which parent; the swap is undone when it goes out of scope. The last test loads a fixture with
 * the real control kinds and checks texts, colours and fonts through ControlWithId, which searches
 * the window's control tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/fs/Files.h"
#include "platform/winsys/Window.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/Button.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/Edit.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/Link.h"
#include "ui/controls/Progress.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/LayoutLoader.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiControlKinds.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(LayoutBytes, DecodeInlineListsAndPrefixedValues) {
    // A three-byte file for the FPATH case, removed once the cases have run.
    const auto file = std::filesystem::temp_directory_path() / "orvane-layout-bytes.bin";
    std::ofstream(file, std::ios::binary) << "PK\x03";
    struct Case {
        std::string attribute;
        Bytes expected;
    };
    // Inline lists are decimal numbers inside braces, separated by commas or dots, with spaces
    // allowed. Each number keeps its low byte, so 300 gives 44 and -1 gives 255. An empty item
    // gives 0, and a missing closing brace is tolerated. Prefixes match in any case and take ':'
    // or '|'. A missing file, an unknown prefix, a prefix without a separator or an empty
    // attribute all give no bytes.
    const std::vector<Case> cases = {
        {"{137,80,78,71}", {0x89, 0x50, 0x4E, 0x47}},
        {"{1.2.3}", {1, 2, 3}},
        {"{ 1 , 300, -1 }", {1, 44, 255}},
        {"{1,,2", {1, 0, 2}},
        {"{}", {}},
        {"{", {}},
        {"TEXT:abc", {'a', 'b', 'c'}},
        {"text|abc", {'a', 'b', 'c'}},
        {"FPATH:" + file.string(), {'P', 'K', 3}},
        {"fpath:/no/such/file", {}},
        {"RESID:anything", {}},  // no resource loader handed over
        {"TEXT", {}},
        {"other:abc", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeLayoutBytes(c.attribute), c.expected) << c.attribute;
    std::filesystem::remove(file);

    // Counts one more than the commas, so an empty string counts as one item.
    EXPECT_EQ(CountListItems("1,2,3"), 3);
    EXPECT_EQ(CountListItems(""), 1);
    const Bytes check = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // 0xCBF43926 is the well-known CRC-32 check value for the digits 1 to 9; a second argument of
    // zero gives zero.
    EXPECT_EQ(ComputeCrc32(check), 0xCBF43926u);
    EXPECT_EQ(ComputeCrc32(check, 0), 0u);
    EXPECT_EQ(ParseGridRect("1,2,3,4"), (std::array<float, 4>{1, 2, 3, 4}));
    // Exactly four numbers are needed; three, five, a non-number or nothing all fail.
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "1,x,3,4", ""}) EXPECT_FALSE(ParseGridRect(bad)) << bad;
}

TEST(LayoutBytes, TheRootElementDescribesTheWindow) {
    auto document = xml::Document::Parse(R"(<w classname="Mine" width="300" height="200" popup="1"
        title="标题" theme="{1,2}" gird="1,2,3" offsetx="7"/>)",
                                         xml::TextEncoding::Utf8);
    ASSERT_TRUE(document.document);
    // Attributes missing from the root take defaults: sizebox 1, captionParts 1024, alpha -1 and
    // no offsetY. theme goes through the same byte decoding as the cases above.
    const LayoutWindowAttributes a = ReadLayoutWindowAttributes(document.document->DocumentElement());
    EXPECT_EQ(a.className, "Mine");
    EXPECT_EQ(a.width, 300);
    EXPECT_EQ(a.height, 200);
    EXPECT_EQ(a.sizebox, 1);
    EXPECT_EQ(a.popup, 1);
    EXPECT_EQ(a.title, "标题");
    EXPECT_EQ(a.theme, (Bytes{1, 2}));
    EXPECT_FALSE(a.grid);  // three numbers are no grid
    EXPECT_EQ(a.offsetX, 7);
    EXPECT_FALSE(a.offsetY);
    EXPECT_EQ(a.captionParts, 1024);
    EXPECT_EQ(a.alpha, -1);
}

// The Label kind made of recording controls while a test runs; every element it made is counted
// by its "ID".
struct RecordingLabels {
    static inline std::vector<testing::RecordingControl*> made;
    // Stands in for the Label kind's create: it reports class id 2 and hands back the new
    // recording control's address as the element.
    static OrvWord Create(OrvWord, int32_t* classId) {
        *classId = 2;
        made.push_back(new testing::RecordingControl);
        return reinterpret_cast<OrvWord>(made.back());
    }
    // Takes the control out of made before deleting it, so CountById and ParentId never read a
    // deleted control.
    static void Destroy(OrvWord element) {
        auto* control = reinterpret_cast<testing::RecordingControl*>(element);
        std::erase(made, control);
        delete control;
    }
    static constexpr OrvControlKindClass kClass = {&Create, &Destroy};

    // Initialised before the constructor body runs, so it holds the kind class that was in place
    // before the swap, and the destructor can put it back.
    const OrvControlKindClass* previous = ControlKindClass(2);
    RecordingLabels() {
        testing::StartRuntime();
        SetControlKindClass(2, &kClass);
        RegisterControlKinds();
    }
    ~RecordingLabels() {
        // Walks a copy, since Destroy erases from made while the loop runs; the kind table is then
        // restored and registered again.
        for (auto* control : std::vector(made)) DllDestroyObject(reinterpret_cast<OrvWord>(control));
        SetControlKindClass(2, previous);
        RegisterControlKinds();
    }
    std::map<std::int32_t, int> CountById() const {
        std::map<std::int32_t, int> counts;
        for (auto* control : made)
            if (control->IsCreated()) ++counts[control->Fields().id];
        return counts;
    }
    // Returns 0 when the control's parent is the window itself, and -1 when no created control has
    // the ID.
    std::int32_t ParentId(std::int32_t id) const {
        for (auto* control : made)
            if (control->IsCreated() && control->Fields().id == id)
                return control->Fields().parent ? control->Fields().parent->Fields().id : 0;
        return -1;
    }
};

TEST(LayoutLoader, APrettyPrintedLayoutCreatesEachControlOnce) {
    RecordingLabels labels;
    testing::HostWindow host;
    const char* layout = R"(<?xml version="1.0"?>
<window width="300" height="200">
    <c objtype="label" Rect="0,0,100,50" ID="1">
        <c objtype="Label" Rect="1,1,20,20" ID="2"/>
        text between
    </c>
    <!-- a comment -->
    <c Rect="0,0,1,1" ID="3">
        <c objtype="LABEL" Rect="2,2,3,3" ID="4"/>
    </c>
    <c objtype="Nonesuch" Rect="0,0,5,5" ID="5"><c objtype="Label" Rect="0,0,5,5" ID="6"/></c>
    <c objtype="Label" ID="7"/>
    <c objtype="Label" Rect="0,0,100000000,-100000000" ID="8"/>
    <c objtype="Label" Rect="a,b" ID="9"/>
</window>
)";
    // Kind names match in any case. ID 3 has no objtype and ID 5's kind is unknown, so neither
    // becomes a control. ID 7 has no Rect and ID 9's Rect does not read, so they are skipped too,
    // while ID 8's extreme Rect still makes a control.
    ASSERT_TRUE(LoadControlsFromLayout(host.window, layout));
    EXPECT_EQ(labels.CountById(), (std::map<std::int32_t, int>{{1, 1}, {2, 1}, {4, 1}, {6, 1}, {8, 1}}));
    EXPECT_EQ(labels.ParentId(2), 1);
    // Without an element of their own, children land on the window.
    EXPECT_EQ(labels.ParentId(4), 0);
    EXPECT_EQ(labels.ParentId(6), 0);
    // Elements that did not become controls are gone.
    EXPECT_EQ(labels.made.size(), 5u);

    // An unclosed element makes the document fail, and a UiWindow not bound to a window refuses to
    // load.
    EXPECT_FALSE(LoadControlsFromLayout(host.window, "<window><c></window>"));
    UiWindow unbound;
    EXPECT_FALSE(LoadControlsFromLayout(unbound, "<window/>"));
    // The window's end takes the elements with it.
    winsys::DestroyWindow(host.hwnd);
    EXPECT_TRUE(labels.made.empty());
}

TEST(LayoutLoader, DeepNestingIsRefusedOrWalkedWithoutRecursion) {
    RecordingLabels labels;
    testing::HostWindow host;
    // 200 levels must load; for 100000 levels the test only requires that the load finishes,
    // whether it is refused or walked.
    for (const int depth : {200, 100000}) {
        std::string layout = "<w>";
        for (int i = 0; i < depth; ++i) layout += R"(<c objtype="Label" Rect="0,0,1,1" ID="1">)";
        for (int i = 0; i < depth; ++i) layout += "</c>";
        layout += "</w>";
        const bool loaded = LoadControlsFromLayout(host.window, layout);
        if (depth == 200) {
            EXPECT_TRUE(loaded);
        }
        // The first pass leaves its 200 controls alive, so the bound is those 200 plus, only if
        // the deep document loaded, one control per level.
        EXPECT_LE(labels.made.size(), 200u + (loaded ? depth : 0));
    }
    // made keeps creation order, so the first created control with ID 1 is the outermost one,
    // whose parent is the window.
    EXPECT_EQ(labels.ParentId(1), 0);
}

TEST(LayoutLoader, CreateFromLayoutMakesTheWindowWithItsControls) {
    RecordingLabels labels;
    UiWindow window;
    const winsys::WindowId hwnd = CreateFromLayout(
        window,
        R"(<w width="320" height="240" title="Layout" offsetx="3" captionbtn="20" alp="180" filltype="2"
              gird="1,2,3,4" rectround="5"><c objtype="Label" Rect="1,2,3,4" ID="11"/></w>)");
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(UiWindow::FromHwnd(hwnd), &window);
    EXPECT_EQ(winsys::GetWindowText(hwnd), "Layout");
    EXPECT_EQ(winsys::GetClientRect(hwnd).Width(), 320);
    // The root's attributes map onto the window's fields: offsetx to backgroundOffsetX, captionbtn
    // to captionFlags, alp to alpha, filltype to backgroundFill, gird to backgroundGrid and
    // rectround to cornerRadius.
    EXPECT_EQ(window.Fields().backgroundOffsetX, 3);
    // The root's window settings reach the attach.
    EXPECT_EQ(window.Fields().captionFlags, 20u);
    EXPECT_EQ(window.Fields().alpha, 180);
    EXPECT_EQ(window.Fields().backgroundFill, 2);
    EXPECT_EQ(window.Fields().backgroundGrid, (Edges{1, 2, 3, 4}));
    EXPECT_EQ(window.Fields().cornerRadius, 5);
    EXPECT_EQ(labels.CountById(), (std::map<std::int32_t, int>{{11, 1}}));
    winsys::DestroyWindow(hwnd);
    UiWindow other;
    // A document that does not parse gives no window id.
    EXPECT_FALSE(CreateFromLayout(other, "not xml"));
}

// Some opaque pixel of the surface lies within a few steps of the colour in each channel.
bool HasOpaquePixelNear(const gfx::Surface& s, gfx::Argb colour) {
    // A channel matches when it differs by at most 24 either way; only fully opaque pixels are
    // looked at.
    auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) <= 24; };
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const gfx::Argb p = s.Pixel(x, y);
            if (gfx::AlphaOf(p) == 255 && near(gfx::RedOf(p), gfx::RedOf(colour)) &&
                near(gfx::GreenOf(p), gfx::GreenOf(colour)) && near(gfx::BlueOf(p), gfx::BlueOf(colour)))
                return true;
        }
    return false;
}

// The control with the "ID" among the window's controls and their children.
template <typename Kind>
Kind* ControlWithId(const UiWindow& window, std::int32_t id) {
    // Walks depth first with an explicit stack, starting from the window's top-level controls. The
    // first control found with the ID is returned cast to Kind, so a control of another kind gives
    // null.
    std::vector<UiControl*> pending;
    for (UiControl* c = window.Fields().firstControl; c; c = c->Fields().nextSibling) pending.push_back(c);
    while (!pending.empty()) {
        UiControl* c = pending.back();
        pending.pop_back();
        if (c->Fields().id == id) return dynamic_cast<Kind*>(c);
        for (UiControl* child = c->Fields().firstChild; child; child = child->Fields().nextSibling)
            pending.push_back(child);
    }
    return nullptr;
}

TEST(LayoutLoader, TheRuntimeSetsTextColoursAndFontsThroughTheKinds) {
    // The real control kinds are installed and registered here, and the fixture is read with a cap
    // of 65536 bytes.
    testing::StartRuntime();
    InstallControlKinds();
    RegisterControlKinds();
    testing::HostWindow host;
    const auto layout = files::ReadFile(ORVANE_FIXTURES_DIR "/layout/properties.xml", 1 << 16);
    ASSERT_TRUE(layout);
    ASSERT_TRUE(LoadControlsFromLayout(host.window, *layout));

    auto* label = ControlWithId<Label>(host.window, 1);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), "启动游戏");
    EXPECT_EQ(label->TextColor(), 0xFF204080u);
    EXPECT_EQ(label->FontName(), "DejaVu Sans");
    EXPECT_EQ(label->FontSize(), 18.0f);
    EXPECT_EQ(label->FontStyle(), 1);
    // Painted with them: the text colour is on the canvas.
    EXPECT_TRUE(HasOpaquePixelNear(label->Canvas(), 0xFF204080u));

    auto* link = ControlWithId<Link>(host.window, 2);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Text(), "Orvane");
    EXPECT_EQ(link->NormalColor(), 0xFF008000u);
    EXPECT_EQ(link->TextColor(), 0xFF008000u);

    auto* button = ControlWithId<Button>(host.window, 3);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Text(), "确定");
    EXPECT_EQ(button->TextColor(), 0xFF000000u);
    EXPECT_EQ(button->FontStyle(), 2);

    auto* edit = ControlWithId<Edit>(host.window, 4);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->TextA(), "hello");
    EXPECT_EQ(edit->TextColor(), 0xFF112233u);
    EXPECT_EQ(edit->BackColor(), 0xFFFAFAFAu);
    EXPECT_EQ(edit->FontSize(), 14.0f);

    auto* combo = ControlWithId<ComboBox>(host.window, 5);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->TextA(), "1.20.1");
    EXPECT_EQ(combo->TextColor(), 0xFF800000u);

    auto* group = ControlWithId<GroupBox>(host.window, 6);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->TitleA(), "分组");
    EXPECT_EQ(group->TextColor(), 0xFF333333u);
    EXPECT_EQ(group->BackColor(), 0x80FFFFFFu);
    auto* progress = ControlWithId<Progress>(host.window, 7);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->BackColor(), 0xFF00C000u);
    // The progress control sits inside the group box in the fixture, so its parent is the group.
    EXPECT_EQ(progress->Fields().parent, group);
    auto* image = ControlWithId<ImageBox>(host.window, 8);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->BackColor(), 0xFFFF8000u);

    // Values that do not read leave the control as one made without them.
    auto* unread = ControlWithId<Label>(host.window, 9);
    auto* plain = ControlWithId<Label>(host.window, 10);
    ASSERT_TRUE(unread && plain);
    EXPECT_EQ(unread->TextColor(), plain->TextColor());
    EXPECT_EQ(unread->FontName(), plain->FontName());
    EXPECT_EQ(unread->FontSize(), plain->FontSize());
    EXPECT_EQ(unread->FontStyle(), plain->FontStyle());
    // A label without font values uses the toolkit's own font object.
    EXPECT_EQ(plain->Fields().font, Toolkit().toolkitFont.Get());
}

}  // namespace
}  // namespace orvane
