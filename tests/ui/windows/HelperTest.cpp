// The helper element of a window and a control's element links, as the native library sees them,
// and the hit test the helper sink is handed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "WindowTestSupport.h"
#include "ui/core/HelperSink.h"
#include "ui/core/MemoryDll.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::AttachedWindow;
using testing::RecordingControl;
using Call = std::array<OrvWord, 4>;

// The spy library in place of the runtime while it lives; Take answers the calls so far.
struct HelperSpy {
    ModuleValue module = LoadSystemDll(ORVANE_HELPER_SPY);
    ModuleValue previous = UiRuntime().toolkitLibraryModule;

    HelperSpy() { UiRuntime().toolkitLibraryModule = module; }
    ~HelperSpy() {
        UiRuntime().toolkitLibraryModule = previous;
        FreeMemoryDll(module);
    }
    std::vector<Call> Take() const {
        auto spied = reinterpret_cast<bool (*)(int, OrvWord*)>(GetMemoryDllExport(module, "SpiedHelperCall"));
        auto forget = reinterpret_cast<void (*)()>(GetMemoryDllExport(module, "ForgetHelperCalls"));
        std::vector<Call> calls;
        if (!spied || !forget) return calls;
        for (Call call; spied(int(calls.size()), call.data());) calls.push_back(call);
        forget();
        return calls;
    }
};

// The sink of a call (its first value) differs per request: the calls are compared without it.
std::vector<Call> WithoutSink(std::vector<Call> calls) {
    for (Call& c : calls)
        if (c[0] == 5 || c[0] == 6) c[1] = 0;
    return calls;
}

TEST(Helper, TheFirstRequestMakesTheElementAndTheTeardownEndsIt) {
    HelperSpy spy;
    ASSERT_NE(spy.module, 0);
    std::vector<Call> element;
    {
        AttachedWindow w;
        RecordingControl c;
        c.Create(w.hwnd, 0, 0, 10, 10);
        spy.Take();
        EXPECT_EQ(c.HelperFlag(true), 1);
        const OrvWord made = w.window.Fields().helperElement;
        ASSERT_NE(made, 0);
        const OrvWord link = kWindowHelperLink;
        EXPECT_EQ(WithoutSink(spy.Take()),
                  (std::vector<Call>{{3, made, 0, 0}, {5, 0, made, link}, {6, 0, link, 0}}));
        EXPECT_EQ(c.HelperFlag(false), 0);
        EXPECT_EQ(w.window.Fields().helperElement, made);
        EXPECT_EQ(WithoutSink(spy.Take()), (std::vector<Call>{{5, 0, made, link}, {6, 0, link, 0}}));

        // A control links under 28, with its own handle; a null element links nothing.
        const OrvWord handle = c.GetHandle().ToParam();
        EXPECT_TRUE(c.ConnectHelper(77));
        EXPECT_FALSE(c.ConnectHelper(0));
        EXPECT_TRUE(c.DisconnectHelper());
        EXPECT_EQ(spy.Take(), (std::vector<Call>{{5, handle, 77, 28}, {6, handle, 28, 0}}));
        element = {{5, 0, made, link}, {6, 0, link, 0}, {4, made, 0, 0}};
        c.Destroy();
        spy.Take();
    }
    EXPECT_EQ(WithoutSink(spy.Take()), element);

    // A window that never had a request makes and links nothing on its teardown.
    { AttachedWindow w; }
    EXPECT_EQ(spy.Take(), std::vector<Call>{});
}

TEST(Helper, TheSinkAnswersNothingZeroOrNotImplemented) {
    UiHelperSink sink;
    const std::int32_t answers[] = {sink.Connect(),
                                    sink.Prepare(),
                                    sink.QueryFirst(),
                                    sink.QuerySecond(),
                                    sink.QueryThird(),
                                    sink.HandleFirst(1, 2, 3, 4, 5),
                                    sink.HandleSecond(1, 2, 3, 4),
                                    sink.HandleThird(1, 2, 3, 4, 5)};
    for (std::int32_t a : answers) EXPECT_EQ(a, 0);
    for (std::int32_t a : {sink.GetFirst(1, 2), sink.GetSecond(), sink.GetThird()})
        EXPECT_EQ(a, kNotImplemented);
    EXPECT_EQ(kNotImplemented, std::int32_t(0x80004001u));
    EXPECT_EQ(sink.Reference(), reinterpret_cast<OrvWord>(&sink));
}

// The sink's hit test takes a screen point: the window sits at (10, 20).
TEST(Helper, HitTestCallbackFindsTheControlUnderAScreenPoint) {
    AttachedWindow w;
    RecordingControl lower, upper;
    lower.Create(w.hwnd, 0, 0, 50, 50);
    upper.Create(w.hwnd, 25, 25, 50, 50);
    const OrvWord last = w.window.Fields().lastControl->GetHandle().ToParam();
    EXPECT_EQ(UiWindow::HitTestCallback(last, 10 + 30, 20 + 30), upper.GetHandle().ToParam());
    EXPECT_EQ(UiWindow::HitTestCallback(last, 10 + 5, 20 + 5), lower.GetHandle().ToParam());
    EXPECT_EQ(UiWindow::HitTestCallback(last, 10 + 200, 20 + 200), 0);
    EXPECT_EQ(UiWindow::HitTestCallback(0, 10 + 5, 20 + 5), 0);
}

}  // namespace
}  // namespace orvane
