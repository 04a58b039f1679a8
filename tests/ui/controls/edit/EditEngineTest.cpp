// The Edit with the runtime's real text engine, on the display-less window system: layout,
// painting, the text operations and the backdrop field's snapshot.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "EditTestSupport.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Loop.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/BackdropEdit.h"
#include "ui/controls/ComboBox.h"
#include "ui/core/ToolkitText.h"
#include "ui/core/UiToolkitInit.h"

namespace orvane {
namespace {

namespace te = textengine;
using testing::HostWindow;
using testing::RecordingControl;

// Constructs the host window first (as the base class) and then starts the runtime, so every Edit
// created on it gets the runtime's text engine; the first test's HasTextServices check relies on
// this.
struct EngineHost : HostWindow {
    EngineHost() { testing::StartRuntime(); }
};

// Packs a control's left, top, width and height into one gfx::Rect, so a bar's place and size can
// be compared in a single expectation.
gfx::Rect RectOf(const UiControl& control) {
    return {control.Fields().left, control.Fields().top, control.Fields().width, control.Fields().height};
}

// Worked case: the field is 200 by 100 with both bars 10 pixels thick. The vertical bar sits at x
// 190 and spans the full height, and the horizontal bar sits at y 90. That leaves a client area
// whose right is 189 and bottom is 89, and the vertical page size matches that 89.
TEST(EditEngine, LayoutPlacesTheTextAndTheBars) {
    EngineHost host;
    Edit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 200, 100, "",
                            {.backColor = 0xFFFFFFFF, .multiline = true, .scrollBars = 3}));
    ASSERT_TRUE(edit.HasTextServices());
    const te::Rect client = edit.ClientRect();
    EXPECT_EQ((gfx::Rect{client.left, client.top, client.right, client.bottom}), (gfx::Rect{0, 0, 189, 89}));
    EXPECT_EQ(RectOf(edit.VerticalBar()), (gfx::Rect{190, 0, 10, 100}));
    EXPECT_EQ(RectOf(edit.HorizontalBar()), (gfx::Rect{0, 90, 189, 10}));
    EXPECT_EQ(edit.VerticalBar().PageSize(), 89);
    EXPECT_EQ(edit.VerticalBar().ArrowStep(), edit.LineHeight());
    EXPECT_EQ(edit.VerticalBar().PageStep(), edit.LineHeight() * 3);
    // The extent is in hundredths of a millimetre at 96 pixels per inch: 189 × 2540 / 96 = 5000
    // after the integer division drops 0.625.
    EXPECT_EQ(edit.TxGetExtent().cx, 189 * 2540 / 96);

    // A resize moves the same bars.
    const ControlHandle vertical = edit.VerticalBar().GetHandle();
    // The handle check shows a resize moves the existing bars rather than creating new ones. At
    // 300 by 150 the bars land at x 289 and y 139.
    edit.Move(10, 10, 300, 150);
    EXPECT_EQ(edit.VerticalBar().GetHandle(), vertical);
    EXPECT_EQ(RectOf(edit.VerticalBar()), (gfx::Rect{289, 0, 10, 150}));
    EXPECT_EQ(RectOf(edit.HorizontalBar()), (gfx::Rect{0, 139, 289, 10}));

    // A border insets the text by 2 and draws the frame; without a back colour the inside is black.
    Edit framed;
    // Worked case: with a border and a height of 25, the text starts at 2 and ends at 23. Column 0
    // carries the frame colour, and pixel (1, 1) inside the frame stays opaque black because no
    // back colour was given.
    ASSERT_TRUE(framed.Create(host.hwnd, 10, 150, 120, 25, "", {.borderColor = 0xFF0088FF}));
    EXPECT_EQ(framed.ClientRect().left, 2);
    EXPECT_EQ(framed.ClientRect().bottom, 23);
    EXPECT_EQ(framed.Fields().canvas.Pixel(0, 12), 0xFF0088FFu);
    EXPECT_EQ(framed.Fields().canvas.Pixel(1, 1), 0xFF000000u);

    // One line is centred: the inset's top is half the spare height.
    Edit single;
    ASSERT_TRUE(single.Create(host.hwnd, 10, 200, 120, 25, "", {.backColor = 0xFFFFFFFF}));
    // A line height above 8 keeps the centring check meaningful. If it were 17, the expected top
    // would be (25 − 17) / 2 = 4 pixels, and 4 × 2540 / 96 = 105 in engine units.
    ASSERT_GT(single.LineHeight(), 8);
    EXPECT_EQ(single.TxGetViewInset().top, (25 - single.LineHeight()) / 2 * 2540 / 96);
}

TEST(EditEngine, EveryRepaintedTextPixelIsOpaque) {
    EngineHost host;
    // Runs once with a fully transparent back colour and once with a partly transparent one. Both
    // times, every pixel of the client area must end up at alpha 255 after Redraw.
    for (const gfx::Argb back : {0u, 0x40FFFFFFu}) {
        Edit edit;
        ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 160, 60, "", {.backColor = back, .multiline = true}));
        edit.TextA("Orvane 启动器\n第二行 text");
        edit.SetSelection(2, 9);
        edit.Redraw();
        const gfx::Surface& canvas = edit.Fields().canvas;
        const te::Rect client = edit.ClientRect();
        int inked = 0;
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x) {
                // ASSERT_EQ stops at the first pixel that fails and reports its coordinates and
                // the back colour, rather than flooding the log.
                ASSERT_EQ(gfx::AlphaOf(canvas.Pixel(x, y)), 255u) << x << "," << y << " back " << back;
                inked += (canvas.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        // Counts pixels that are not white. More than 50 shows that the text and the selection
        // over offsets 2 to 9 were actually drawn.
        EXPECT_GT(inked, 50);
    }
}

TEST(EditEngine, TextOperations) {
    EngineHost host;
    Edit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 200, 60, "",
                            {.backColor = 0xFFFFFFFF, .multiline = true, .scrollBars = 2}));
    // Line breaks come back whole, however the engine counts them.
    edit.TextA("first\r\nsecond line\r\nthird");
    EXPECT_EQ(edit.TextA(), "first\r\nsecond line\r\nthird");
    EXPECT_EQ(edit.LineCount(), 3);
    EXPECT_EQ(edit.LineLength(1), 11);
    EXPECT_EQ(edit.LineLength(2), 5);
    EXPECT_EQ(edit.LineText(1), "second line");
    EXPECT_EQ(edit.TextRangeA(0, -1), WideToAnsi(edit.TextRange(0, edit.TextLength())));
    EXPECT_EQ(edit.TextRangeA(0, 5), "first");
    // A start past the end gives an empty range rather than swapped bounds.
    EXPECT_EQ(edit.TextRange(5, 2), u"");  // a reversed range has no text
    // FindText reports the same offset that std::string::find gives on the whole ANSI text.
    EXPECT_EQ(edit.FindText("second"), edit.TextRangeA(0, -1).find("second"));
    EXPECT_EQ(edit.FindText("absent"), -1);

    // Offsets 6 to 12 select "second". That can only happen if the engine's positions count the
    // break after "first" as one character.
    edit.SetSelection(6, 12);
    EXPECT_EQ(edit.SelectedTextA(), "second");
    edit.ReplaceSelection("2nd");
    EXPECT_EQ(edit.LineText(1), "2nd line");
    edit.AppendTextA(" 中文");
    EXPECT_EQ(edit.LineText(2), "third 中文");
    EXPECT_TRUE(edit.CanUndo());
    edit.Undo();
    EXPECT_EQ(edit.LineText(2), "third");
    edit.Redo();
    EXPECT_EQ(edit.LineText(2), "third 中文");
    EXPECT_TRUE(edit.GetModified());
    edit.SetModified(false);
    EXPECT_FALSE(edit.GetModified());

    // Only a right indent leaves the start indent alone.
    ASSERT_TRUE(edit.SetParaFormat({.startIndent = 120}));
    // The second call sets only the right indent. The check that the start indent is still 120
    // means fields a call leaves out are not written.
    ASSERT_TRUE(edit.SetParaFormat({.rightIndent = 300}));
    const std::optional<EditParaFormat> para = edit.GetParaFormat();
    ASSERT_TRUE(para);
    EXPECT_EQ(para->startIndent, 120);
    EXPECT_EQ(para->rightIndent, 300);

    // Paging down a long text scrolls some lines and says so.
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + "\r\n";
    edit.TextA(lines);
    edit.SetSelection(0, 0);
    const Edit::ScrollResult scrolled = edit.Scroll(false);
    EXPECT_TRUE(scrolled.scrolled);
    EXPECT_GT(scrolled.lines, 0);
    EXPECT_EQ(edit.FirstVisibleLine(), scrolled.lines);
    // The bar's position is in pixels: first visible line × line height.
    EXPECT_EQ(edit.VerticalBar().Position(), edit.FirstVisibleLine() * edit.LineHeight());

    // The selection's format in and out.
    edit.SetSelection(0, 4);
    ASSERT_TRUE(edit.SetSelectionCharFormat({.face = "宋体", .size = 20, .style = 1, .color = 0xFFCC0000}));
    const EditCharFormat format = edit.GetSelectionCharFormat();
    EXPECT_EQ(format.face, "宋体");
    EXPECT_EQ(format.size, 20);
    // Only bit 1 of the style is checked, since the other bits are not set by this call.
    EXPECT_EQ(format.style & 1, 1);
    EXPECT_EQ(format.color, 0xFFCC0000u);
}

TEST(EditEngine, RtfStreamsInAndOutInPieces) {
    EngineHost host;
    Edit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 200, 60, "", {.multiline = true, .richText = true}));
    std::string body;
    for (int i = 0; i < 2000; ++i) body += "word" + std::to_string(i) + " ";
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + body + "\\b bold\\b0}";
    // The RTF is over 8192 bytes and the output must be over 4096, so both directions need more
    // than one piece.
    ASSERT_GT(rtf.size(), 8192u);
    // The span covers the string's bytes without a terminating null.
    edit.SetRtf(std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
    // The control words and font table drop out. The plain text is the body plus "bold", with "\b"
    // and "\b0" adding nothing.
    EXPECT_EQ(edit.TextA(), body + "bold");
    const std::vector<std::uint8_t> out = edit.GetRtf();
    ASSERT_GT(out.size(), 4096u);
    const std::string text(out.begin(), out.end());
    EXPECT_EQ(text.rfind("{\\rtf", 0), 0u);
    // find_last_not_of skips any trailing CR or LF, so the last real character must close the
    // group.
    EXPECT_EQ(text[text.find_last_not_of("\r\n")], '}');
    EXPECT_NE(text.find("word899"), std::string::npos);
    // Read back, it gives the same text.
    Edit copy;
    ASSERT_TRUE(copy.Create(host.hwnd, 10, 80, 200, 60, "", {.multiline = true, .richText = true}));
    copy.SetRtf(out);
    // Feeding the output into a second rich field must give the same plain text, showing the
    // streamed-out RTF is complete.
    EXPECT_EQ(copy.TextA(), edit.TextA());
}

TEST(EditEngine, CreationDefaultsAndColours) {
    EngineHost host;
    Edit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 120, 25, "typed", {.fontSize = 18}));
    EXPECT_EQ(edit.TextA(), "typed");
    EXPECT_EQ(edit.FontName(), GetFontFaceName(Toolkit().toolkitFont.Get()));
    EXPECT_EQ(edit.FontSize(), 18);
    EXPECT_EQ(edit.FontStyle(), 0);
    // The engine's height unit here is 15 per pixel, so a font size of 18 becomes 270.
    EXPECT_EQ(edit.TxGetCharFormat().yHeight, 18 * 15);
    EXPECT_EQ(edit.TextColor(), 0xF0000000u);
    EXPECT_TRUE(edit.HideSelection());
    // White text on white: the window turns black.
    EXPECT_EQ(edit.TxGetSysColor(5), 0xFFFFFFu);
    edit.TextColor(0xFFFFFFFF);
    // Once the text colour is white, the colour the engine reads at index 5 drops from white to 0.
    EXPECT_EQ(edit.TxGetSysColor(5), 0u);
    // The limit goes to the engine.
    edit.MaxLength(4);
    // The limit reads back as set after going to the engine.
    EXPECT_EQ(edit.MaxLength(), 4);
}

TEST(EditEngine, PasswordFieldKeepsItsTextOffTheClipboard) {
    EngineHost host;
    Edit password;
    // Selecting 0 to −1 covers all the text. Copy and Cut must then leave both the clipboard and
    // the field untouched.
    ASSERT_TRUE(password.Create(host.hwnd, 10, 10, 120, 25, "secret", {.style = kEditStylePassword}));
    winsys::SetClipboardText("before");
    password.SetSelection(0, -1);
    password.Copy();
    password.Cut();
    EXPECT_EQ(winsys::GetClipboardText(), "before");
    EXPECT_EQ(password.TextA(), "secret");
    // Switching to the numeric style shows the same text.
    password.Style(kEditStyleNumeric);
    // Changing the style keeps the stored text unchanged.
    EXPECT_EQ(password.TextA(), "secret");
}

// The launch thread reads the fields: each read runs on the window's thread while it pumps.
TEST(EditEngine, AWorkerReadsAndSetsTheTextOnTheWindowsThread) {
    EngineHost host;
    Edit edit;
    ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 120, 25, "1024", {.style = kEditStyleNumeric}));
    // Atomic because the main loop reads it while the worker writes it. The read and style values
    // are only checked after join.
    std::atomic<bool> running = true;
    std::string read;
    std::int32_t style = 0;
    std::thread worker([&] {
        read = edit.TextA();
        edit.TextA("2048");
        style = edit.Style();
        running = false;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits up to 5 ms for a message, then dispatches, until the worker finishes or 10 seconds
    // pass. The deadline keeps an unanswered call from looping for ever.
    while (running && std::chrono::steady_clock::now() < end) {
        winsys::WaitMessage(std::chrono::milliseconds(5));
        winsys::PumpPendingMessages();
    }
    worker.join();
    EXPECT_EQ(read, "1024");
    EXPECT_EQ(style, kEditStyleNumeric);
    EXPECT_EQ(edit.TextA(), "2048");
}

// Each pixel names its own place: red and green hold x, blue and green y.
gfx::Argb Coded(int x, int y) {
    // Twelve bits each, so values above 4095 wrap. Example: Coded(155, 160) = 0xFF09B0A0.
    return 0xFF000000u | (std::uint32_t(x & 0xFFF) << 12) | std::uint32_t(y & 0xFFF);
}
gfx::Point Decoded(gfx::Argb pixel) {
    // Reverses Coded, ignoring alpha.
    return {int((pixel >> 12) & 0xFFF), int(pixel & 0xFFF)};
}

void CodeWindow(UiWindow& window) {
    // Fills both the background layer and the back buffer. Whichever one the snapshot reads, each
    // of its pixels decodes to its own window position.
    for (gfx::Surface* layer : {&window.Record().background.Pixels(), &window.Record().backBuffer})
        for (int y = 0; y < layer->height(); ++y)
            for (int x = 0; x < layer->width(); ++x) layer->Row(y)[x] = Coded(x, y);
}

TEST(EditEngine, BackdropIsTheWindowUnderTheField) {
    EngineHost host;
    CodeWindow(host.window);
    RecordingControl page;
    page.paint = 0;
    ASSERT_TRUE(page.Create(host.hwnd, 30, 40, 360, 250));
    BackdropEdit field;
    ASSERT_TRUE(field.Create(page, 125, 120, 200, 25, "",
                             {.textColor = 0xFF0088FF,
                              .backColor = 0x00FFFFFF,
                              .style = kEditStyleNumeric,
                              .borderColor = 0xFF0088FF}));
    ASSERT_TRUE(field.BackdropImage());
    EXPECT_EQ(field.BackdropImage()->width(), 200);
    // The field stands at (155, 160) in the window: its parent's place counts.
    EXPECT_EQ(Decoded(field.BackdropImage()->Pixel(0, 0)), (gfx::Point{155, 160}));
    EXPECT_EQ(Decoded(field.BackdropImage()->Pixel(199, 24)), (gfx::Point{354, 184}));
    // The snapshot covers the field; the text rectangle keeps clear of its sides.
    EXPECT_EQ(Decoded(field.Fields().canvas.Pixel(3, 12)), (gfx::Point{158, 172}));
    EXPECT_EQ(field.ClientRect().left, 7);
    EXPECT_EQ(field.ClientRect().right, 193);

    // A move at the same size takes a new snapshot there; one that resizes keeps it.
    field.Move(100, 20);
    // Same size, so the snapshot is retaken at the new place: page (30, 40) + (100, 20).
    EXPECT_EQ(Decoded(field.BackdropImage()->Pixel(0, 0)), (gfx::Point{130, 60}));
    field.Move(60, 30, 180, 25);
    // The width changes to 180, so the old snapshot from (130, 60) is kept rather than taken at
    // (90, 70).
    EXPECT_EQ(Decoded(field.BackdropImage()->Pixel(0, 0)), (gfx::Point{130, 60}));
    // What lies behind may change: the snapshot stays.
    host.window.Record().background.Fill(0xFF00FF00);
    field.Style(kEditStylePassword);
    field.Redraw();
    // The green fill, the style change and the redraw all leave the stored snapshot alone.
    EXPECT_EQ(Decoded(field.BackdropImage()->Pixel(0, 0)), (gfx::Point{130, 60}));
}

TEST(EditEngine, BackdropWithoutAPictureShowsTheFieldsOwnBackground) {
    EngineHost host;
    BackdropEdit field;
    ASSERT_TRUE(field.Create(host.hwnd, 10, 10, 100, 25, "", {.backColor = 0xFFFFFFFF}));
    // Four bytes that no image decoder accepts leave the field with no picture. The canvas then
    // shows the white back colour.
    const std::uint8_t junk[] = {1, 2, 3, 4};
    field.SetBackdropImage(junk);
    EXPECT_FALSE(field.BackdropImage());
    EXPECT_EQ(field.Fields().canvas.Pixel(2, 2), 0xFFFFFFFFu);
}

std::vector<std::uint8_t> CanvasBytes(const UiControl& control) {
    const gfx::Surface& canvas = control.Fields().canvas;
    const std::uint8_t* bytes = canvas.data();
    // Copies stride × height bytes, row padding included, so two looks compare the whole buffer.
    return {bytes, bytes + static_cast<std::size_t>(canvas.stride()) * canvas.height()};
}

TEST(EditEngine, FreeSlotsTakeTheControlAndDoNothing) {
    EngineHost host;
    BackdropEdit field;
    ASSERT_TRUE(field.Create(host.hwnd, 10, 10, 120, 25, "text", {.backColor = 0xFFFFFFFF}));
    ComboBox combo;
    ASSERT_TRUE(combo.Create(host.hwnd, 10, 50, 120, 24, {.text = "item"}));
    const std::vector<std::pair<const char*, std::function<void()>>> slots = {
        {"ReservedA", [&] { field.ReservedA(); }},   {"ReservedB", [&] { field.ReservedB(); }},
        {"ReservedC", [&] { combo.ReservedC(); }},   {"Reserved1", [&] { field.Reserved1(); }},
        {"Reserved2", [&] { field.Reserved2(); }},   {"Reserved3", [&] { field.Reserved3(); }},
        {"Reserved4", [&] { field.Reserved4(); }},   {"Reserved5", [&] { field.Reserved5(); }},
        {"Reserved6", [&] { field.Reserved6(); }},   {"Reserved7", [&] { field.Reserved7(); }},
        {"Reserved8", [&] { field.Reserved8(); }},   {"Reserved9", [&] { field.Reserved9(); }},
        {"Reserved10", [&] { field.Reserved10(); }}, {"Reserved11", [&] { field.Reserved11(); }},
        {"Reserved12", [&] { field.Reserved12(); }}, {"ExtraHook", [&] { combo.ExtraHook(1, 2, 3); }},
    };
    auto look = [&] {
        return std::tuple(field.TextA(), field.Fields().state, CanvasBytes(field), combo.TextA(),
                          combo.Fields().state, CanvasBytes(combo));
    };
    // Captures the text, state and canvas of both controls once. Each slot's call must leave all
    // of them equal, and the slot's name marks any that does not.
    const auto before = look();
    for (const auto& [name, call] : slots) {
        call();
        EXPECT_TRUE(look() == before) << name;
    }
}

TEST(EditEngine, MeasureGraphicsIsTheCanvasKeptBetweenPaints) {
    EngineHost host;
    ControlHandle gone;
    {
        Edit edit;
        ASSERT_TRUE(edit.Create(host.hwnd, 10, 10, 120, 25, "text"));
        gone = edit.GetHandle();
        // The measuring surface is the control's own canvas, not a copy. Its pixel buffer and
        // width of 120 survive a text change and a redraw.
        const gfx::Surface* graphics = MeasureGraphics(edit.GetHandle());
        ASSERT_EQ(graphics, &edit.Fields().canvas);
        const std::uint8_t* pixels = graphics->data();
        edit.TextA("other");
        edit.Redraw();
        EXPECT_EQ(MeasureGraphics(edit.GetHandle()), graphics);
        EXPECT_EQ(graphics->data(), pixels);
        EXPECT_EQ(graphics->width(), 120);
    }
    // After the control is destroyed its old handle yields null, as does an empty handle.
    EXPECT_EQ(MeasureGraphics(gone), nullptr);
    EXPECT_EQ(MeasureGraphics({}), nullptr);
}

}  // namespace
}  // namespace orvane
