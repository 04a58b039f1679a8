/*
 * Tests the bridge between the UI toolkit and the runtime module. The areas covered are atoms,
 * font and cursor options of InitUiToolkit, icons and cursors read from .ico/.cur bytes, image
 * lists, the Cursor control property, runtime ordinals for tables, elements, window styles and
 * window procedures, and CallComMethod. Every test first calls testing::StartRuntime, which loads
 * and initialises the runtime once per test program. Tests therefore share toolkit state, and
 * those that change fonts or cursors put them back at the end. BitmapEntry and PngEntry build
 * little-endian entry bodies, and IconFileOf wraps them in an icon directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdiplus/Gdi.h"
#include "platform/gdiplus/Image.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Window.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/Cursors.h"
#include "ui/core/ImageHandles.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/RuntimeCallbacks.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiControlKinds.h"
#include "ui/core/UiImageList.h"

namespace orvane {
namespace {

// Little-endian, low byte first, as icon and bitmap headers store numbers.
void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 4 x 4 bitmap entry: 32-bit colour rows without alpha, the mask making the top-left pixel clear.
std::vector<std::uint8_t> BitmapEntry() {
    std::vector<std::uint8_t> b;
    // Header size 40, width 4 and height 8: the colour rows and mask rows together, as icon
    // bitmaps count them.
    PutU32(b, 40);
    PutU32(b, 4);
    PutU32(b, 8);
    // One plane, 32 bits per pixel.
    PutU16(b, 1);
    PutU16(b, 32);
    // Compression, image size, both resolutions and both colour counts are all zero.
    for (int i = 0; i < 6; ++i) PutU32(b, 0);
    // All sixteen pixels share one colour with a zero alpha byte, so only the mask can decide
    // which pixels are clear.
    for (int i = 0; i < 16; ++i) PutU32(b, 0x00336699);
    // Mask rows are padded to 32 bits; 0x80 is the high bit of the row's first byte, the leftmost
    // pixel.
    for (int row = 0; row < 4; ++row) PutU32(b, row == 3 ? 0x80 : 0);  // bottom-up: the last row is the top
    return b;
}

std::vector<std::uint8_t> PngEntry() {
    auto image = gfx::ArgbImage::Create(3, 2);
    // Half-alpha red, a fully clear pixel and quarter-alpha white, so the readers' alpha handling
    // shows in the results.
    image->pixels = {0x80FF0000, 0xFF00FF00, 0x00000000, 0xFF0000FF, 0x40FFFFFF, 0xFF000000};
    return gfx::EncodeImage(*image, gfx::ImageFormat::kPng);
}

// An .ico (type 1) or .cur (type 2) file of the given entries; hot spots (3, 1), (1, 0).
std::vector<std::uint8_t> IconFileOf(std::uint16_t type,
                                     const std::vector<std::vector<std::uint8_t>>& entries,
                                     std::uint32_t offsetShift = 0) {
    std::vector<std::uint8_t> file;
    // Directory header: reserved 0, type, entry count; 16-byte entries follow, so the first body
    // starts at 6 + 16n, e.g. 38 for two entries.
    PutU16(file, 0);
    PutU16(file, type);
    PutU16(file, static_cast<std::uint16_t>(entries.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Width and height are 4, and the colour count and reserved bytes are zero.
        file.push_back(4);
        file.push_back(4);
        PutU16(file, 0);
        // For .cur files these fields hold the hot spot: (3, 1) for the first entry, (1, 0) for
        // the others.
        PutU16(file, i == 0 ? 3 : 1);
        PutU16(file, i == 0 ? 1 : 0);
        PutU32(file, static_cast<std::uint32_t>(entries[i].size()));
        // offsetShift moves only the recorded offsets, not the bodies, so a shift of 1 makes a
        // single entry end one byte past the file.
        PutU32(file, offset + offsetShift);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const auto& entry : entries) file.insert(file.end(), entry.begin(), entry.end());
    return file;
}

TEST(Atoms, AreNegativeSharedWithTheRuntimeAndReportFailures) {
    testing::StartRuntime();
    const std::int32_t atom = GetOrAddAtom("Button_normal_rectF");
    // Atoms are negative numbers.
    EXPECT_LT(atom, 0);
    // Lookup ignores case, and the callback form reads the same table.
    EXPECT_EQ(GetOrAddAtom("button_NORMAL_rectf"), atom);
    EXPECT_EQ(GetOrAddAtomCallback("Button_normal_rectF"), atom);

    // A 300-character key is refused with 0, and a line of the key and an error code goes to
    // stderr.
    const std::string key(300, 'k');
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GetOrAddAtom(key), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "AtomError:" + key + " 87\n");
}

TEST(UiToolkitInit, FontSizeAloneKeepsTheFace) {
    const ModuleValue module = testing::StartRuntime();
    const std::string face = GetFontFaceName(Toolkit().toolkitFont.Get());
    ASSERT_FALSE(face.empty());
    // 15 is the size StartOptions gives.
    EXPECT_EQ(GetFontSize(Toolkit().toolkitFont.Get()), 15.0f);
    UiToolkitOptions options = testing::StartOptions(module);
    options.fontName.reset();
    options.fontSize = 20;
    // Without a face name, only the size changes to 20; the start's face and text rendering hint
    // carry through.
    InitUiToolkit(options);
    EXPECT_EQ(GetFontFaceName(Toolkit().toolkitFont.Get()), face);
    EXPECT_EQ(GetFontSize(Toolkit().toolkitFont.Get()), 20.0f);
    EXPECT_EQ(Toolkit().textRenderingHint, 5);
}

// The default font is made only when the options leave out its face or size; the font the
// options make (or keep) is the one an eagerly made default gave.
TEST(UiToolkitInit, FontOptionsOverTheDefaultFontNotMadeYet) {
    const ModuleValue module = testing::StartRuntime();
    // Made eagerly only to learn the default's family, for comparison below.
    const FontHandle expectedDefault = CreateDefaultFont();
    ASSERT_TRUE(expectedDefault);
    UiToolkitOptions options = testing::StartOptions(module);

    Toolkit().toolkitFont.Reset();  // as the start leaves it
    InitUiToolkit(options);
    // With both face and size given, no default stays pending; the start's size 15 and plain style
    // are used.
    EXPECT_FALSE(Toolkit().toolkitFont.DefaultDue());
    EXPECT_EQ(GetFontSize(Toolkit().toolkitFont.Get()), 15.0f);
    EXPECT_EQ(GetFontStyle(Toolkit().toolkitFont.Get()), 0);

    // A face that cannot be made keeps the default, made when read.
    Toolkit().toolkitFont.Reset();
    options.fontName = "No Such Face Anywhere";
    InitUiToolkit(options);
    // The default is still pending until Get, which then makes it with the eager default's family,
    // 12 pixels.
    EXPECT_TRUE(Toolkit().toolkitFont.DefaultDue());
    ASSERT_TRUE(Toolkit().toolkitFont.Get());
    EXPECT_EQ(Toolkit().toolkitFont.Get()->family, expectedDefault->family);
    EXPECT_EQ(Toolkit().toolkitFont.Get()->emSize, 12.0f);
    EXPECT_EQ(Toolkit().toolkitFont.Get()->unit, kUnitPixel);

    // A face alone takes the default's size; a size alone its face.
    Toolkit().toolkitFont.Reset();
    options.fontName = "微软雅黑";
    options.fontSize.reset();
    InitUiToolkit(options);
    // A face given alone takes the default's size, 12.
    EXPECT_EQ(GetFontFaceName(Toolkit().toolkitFont.Get()), "微软雅黑");
    EXPECT_EQ(GetFontSize(Toolkit().toolkitFont.Get()), 12.0f);
    Toolkit().toolkitFont.Reset();
    options.fontName.reset();
    options.fontSize = 20;
    InitUiToolkit(options);
    // A size given alone takes the default's family.
    EXPECT_EQ(GetFontFaceName(Toolkit().toolkitFont.Get()), expectedDefault->family);
    EXPECT_EQ(GetFontSize(Toolkit().toolkitFont.Get()), 20.0f);

    // A style left out is the current font's once one is made.
    options.fontName = "微软雅黑";
    options.fontStyle = kFontStyleBold;
    InitUiToolkit(options);
    options.fontStyle.reset();
    options.fontSize = 15;
    InitUiToolkit(options);
    // A style set to bold stays bold when a later init leaves the style out.
    EXPECT_EQ(GetFontStyle(Toolkit().toolkitFont.Get()), kFontStyleBold);

    options = testing::StartOptions(module);
    options.fontStyle = 0;
    InitUiToolkit(options);  // the start's font again, for the other tests
}

TEST(UiToolkitInit, CursorsFromFilesAndThePressedCursorDefault) {
    const ModuleValue module = testing::StartRuntime();
    const winsys::CursorId arrow = Toolkit().defaultCursor;
    UiToolkitOptions options = testing::StartOptions(module);
    InitUiToolkit(options);
    // With no cursor bytes, the pressed cursor is the default cursor.
    EXPECT_EQ(UiToolkitDefaults().pressedCursor, Toolkit().defaultCursor);

    // Entry 3 of a two-entry file makes nothing and changes nothing.
    const auto twoEntries = IconFileOf(2, {BitmapEntry(), PngEntry()});
    EXPECT_FALSE(LoadImageHandleFromBytes(twoEntries, kImageCursor, 3));
    // Only the 6-byte directory header with no entries, which leaves both cursors as the arrow.
    options.cursorBytes = std::span<const std::uint8_t>(twoEntries).first(6);
    InitUiToolkit(options);
    EXPECT_EQ(Toolkit().defaultCursor, arrow);
    EXPECT_EQ(UiToolkitDefaults().pressedCursor, arrow);

    // A replaced default cursor is the pressed one too when none is given.
    options.cursorBytes = twoEntries;
    InitUiToolkit(options);
    EXPECT_NE(Toolkit().defaultCursor, arrow);
    EXPECT_EQ(UiToolkitDefaults().pressedCursor, Toolkit().defaultCursor);

    // Bytes for the pressed cursor make it a cursor of its own.
    options.pressedCursorBytes = twoEntries;
    InitUiToolkit(options);
    EXPECT_NE(UiToolkitDefaults().pressedCursor, Toolkit().defaultCursor);
    // Puts the arrow back for later tests that share the toolkit.
    Toolkit().defaultCursor = arrow;
}

TEST(ImageHandles, ReadBitmapAndPngEntriesWithinTheFile) {
    testing::StartRuntime();
    const auto file = IconFileOf(1, {BitmapEntry(), PngEntry()});
    // Entry indexes count from 1: 1 is the bitmap, 2 the PNG, and 0 gives nothing.
    const ImageHandle bitmap = LoadImageHandleFromBytes(file, kImageIcon, 1);
    ASSERT_TRUE(bitmap.icon);
    auto picture = winsys::GetIconPicture(bitmap.icon);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 4);
    EXPECT_EQ(picture->pixels[0], 0u);           // the mask's clear pixel
    EXPECT_EQ(picture->pixels[1], 0xFF336699u);  // opaque where the mask is set
    const ImageHandle png = LoadImageHandleFromBytes(file, kImageIcon, 2);
    ASSERT_TRUE(png.icon);
    picture = winsys::GetIconPicture(png.icon);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->pixels[1], 0xFF00FF00u);
    // The half-alpha red pixel keeps its 0x80 alpha byte.
    EXPECT_EQ(picture->pixels[0] >> 24, 0x80u);  // premultiplied, alpha kept

    // The runtime turns an icon into a 32-bit bitmap with its alpha.
    const gdiplus::Handle converted = DllBitmapFromIcon(png.icon);
    ASSERT_TRUE(converted);
    std::uint32_t width = 0;
    gdiplus::GdipGetImageWidth(converted, &width);
    EXPECT_EQ(width, 3u);
    gdiplus::GdipDisposeImage(converted);
    // A null icon converts to nothing.
    EXPECT_FALSE(DllBitmapFromIcon(winsys::IconId{}));

    // Cursors keep the hot spot; other types and bad files make nothing.
    EXPECT_TRUE(LoadImageHandleFromBytes(IconFileOf(2, {PngEntry()}), kImageCursor).cursor);
    // Type 0 is neither icon nor cursor.
    EXPECT_FALSE(LoadImageHandleFromBytes(file, 0));
    EXPECT_FALSE(LoadImageHandleFromBytes(file, kImageIcon, 0));
    EXPECT_FALSE(
        LoadImageHandleFromBytes(IconFileOf(1, {PngEntry()}, 1), kImageIcon));  // one byte past the end
    // An offset near 2^31 also lies past the end and must be refused.
    EXPECT_FALSE(LoadImageHandleFromBytes(IconFileOf(1, {PngEntry()}, 0x7FFFFFFF), kImageIcon));
    EXPECT_FALSE(LoadImageHandleFromBytes({}, kImageIcon));
    auto cut = file;
    // Cutting 10 bytes from the end truncates the last body, the PNG, so entry 2 fails.
    cut.resize(cut.size() - 10);
    EXPECT_FALSE(LoadImageHandleFromBytes(cut, kImageIcon, 2));
}

// Icons and GDI bitmaps join an image list through the runtime's conversions, alpha kept.
TEST(ImageHandles, AnImageListTakesIconsAndBitmaps) {
    testing::StartRuntime();
    UiImageList list;
    // 3 × 2 images, the size of PngEntry.
    ASSERT_TRUE(list.Create(3, 2));
    const ImageHandle icon = LoadImageHandleFromBytes(IconFileOf(1, {PngEntry()}), kImageIcon);
    ASSERT_TRUE(icon.icon);
    // The list's indexes count from 1.
    EXPECT_EQ(list.AddIcon(icon.icon), 1);
    // 0x80FF0000 premultiplied by half alpha keeps red at 0x80.
    EXPECT_EQ(list.GetImage(1)->Pixel(0, 0), 0x80800000u);  // half-alpha red, premultiplied
    EXPECT_EQ(list.GetImage(1)->Pixel(1, 0), 0xFF00FF00u);

    const std::uint32_t pixels[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF336699, 0xFF000000, 0xFFFFFFFF};
    gdiplus::Handle picture, bitmap;
    // Stride 12 is three pixels of four bytes; all six pixels are opaque, so they must come back
    // unchanged through the GDI bitmap.
    ASSERT_EQ(gdiplus::GdipCreateBitmapFromScan0(3, 2, 12, gdiplus::kPixelFormat32bppArgb,
                                                 reinterpret_cast<const std::uint8_t*>(pixels), &picture),
              gdiplus::Status::kOk);
    ASSERT_EQ(gdiplus::GdipCreateHBITMAPFromBitmap(picture, &bitmap, 0xFF000000), gdiplus::Status::kOk);
    gdiplus::GdipDisposeImage(picture);
    EXPECT_EQ(list.AddBitmap(bitmap), 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list.GetImage(2)->Pixel(i % 3, i / 3), pixels[i]) << i;
    gdiplus::DeleteObject(bitmap);

    // Handles that name nothing add nothing.
    EXPECT_EQ(list.AddIcon(winsys::IconId{}), 0);
    // After DeleteObject, the same handle names no bitmap and adds nothing.
    EXPECT_EQ(list.AddBitmap(bitmap), 0);
    EXPECT_EQ(list.AddBitmap(gdiplus::Handle{}), 0);
    EXPECT_EQ(list.Count(), 2);
}

// A "Cursor" property item whose flag is set names a cursor file; each file is read once.
TEST(ImageHandles, TheCursorPropertyReadsCursorFiles) {
    testing::StartRuntime();
    // The process id in the name keeps parallel test programs from sharing one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("orvane-property-cursor-" + std::to_string(getpid()) + ".cur");
    const auto file = IconFileOf(2, {PngEntry()});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    const winsys::CursorId fromFile = LoadCursorFromFile(path.string());
    ASSERT_TRUE(fromFile);
    // A second load of the same path gives the same cursor, so the file is read only once.
    EXPECT_EQ(LoadCursorFromFile(path.string()), fromFile);
    EXPECT_FALSE(LoadCursorFromFile("/no/such/file.cur"));
    testing::HostWindow host;
    struct Case {
        std::string cursor;
        winsys::CursorId normal;
        winsys::CursorId down;
    };
    // Each value is four items: a source and its flag for the normal cursor, then the same for the
    // pressed one; flag 1 marks a file path, 0 a numeric id.
    const Case cases[] = {
        {path.string() + ",1,32649,0", fromFile, LoadCursorById(32649)},
        {"32513,0," + path.string() + ",1", LoadCursorById(32513), fromFile},
        {"/no/such/file.cur,1,32512,0", {}, LoadCursorById(32512)},
        {path.string() + ",1,32512", {}, {}},  // fewer than four items leave both unset
    };
    for (const Case& c : cases) {
        testing::RecordingControl control;
        control.CreateFromProperties(host.hwnd, {}, 4, {"Rect", "ID", "Cursor"}, {"0,0,10,10", "1", c.cursor},
                                     "Recording");
        ASSERT_TRUE(control.IsCreated()) << c.cursor;
        EXPECT_EQ(control.Fields().cursor, c.normal) << c.cursor;
        EXPECT_EQ(control.Fields().downCursor, c.down) << c.cursor;
    }
    // Removes the temporary cursor file so later runs start without it.
    std::filesystem::remove(path);
}

TEST(RuntimeOrdinals, TablesKindsAndWindowPlumbing) {
    testing::StartRuntime();
    const OrvWord table = DllCreateTable(12);
    ASSERT_NE(table, 0);
    // Table indexes may be negative; an unset index reads 0.
    DllTableSet(table, -5, 42);
    EXPECT_EQ(DllTableGet(table, -5), 42);
    EXPECT_EQ(DllTableGet(table, 6), 0);
    DllFreeTable(table);
    // After freeing, reads give 0.
    EXPECT_EQ(DllTableGet(table, -5), 0);
    DllTableSet(table, 1, 1);  // a freed table takes nothing

    // Elements come from the kinds registered at start, by their upper-case names.
    const CreatedElement label = DllCreateElement("LABEL");
    ASSERT_NE(label.element, 0);
    // LABEL is registered with class id 2.
    EXPECT_EQ(label.classId, 2);
    DllDestroyObject(label.element);
    // Names are matched case-sensitively, and a name among no registered kinds also gives nothing.
    EXPECT_EQ(DllCreateElement("Label").element, 0);
    EXPECT_EQ(DllCreateElement("MENUITEM").element, 0);
    // With these arguments the ordinals answer false or 0.
    EXPECT_FALSE(DllOrdinal5(1, 2, 28));
    EXPECT_FALSE(DllOrdinal6(1, 4));
    EXPECT_EQ(DllResourceLoader(-1), 0);

    winsys::CreateWindowParams params;
    params.className = kDirectUiClassName;
    params.style = winsys::WS_POPUP;
    params.width = 50;
    params.height = 40;
    const winsys::WindowId window = winsys::CreateWindow(params);
    ASSERT_TRUE(window);
    // The trailing true selects the extended styles; without it the check looks at the plain
    // styles and finds no layered bit.
    DllSetWindowStyle(window, winsys::WS_EX_LAYERED, true);
    EXPECT_TRUE(DllHasWindowStyle(window, winsys::WS_EX_LAYERED, true));
    EXPECT_FALSE(DllHasWindowStyle(window, winsys::WS_EX_LAYERED));
    DllClearWindowStyle(window, winsys::WS_EX_LAYERED, true);
    EXPECT_FALSE(DllHasWindowStyle(window, winsys::WS_EX_LAYERED, true));

    // static so the captureless lambda, which must convert to a function pointer, can record the
    // object.
    static OrvWord seenObject = 0;
    auto method = [](OrvWord object, OrvWord, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
        seenObject = object;
        return message + 1;
    };
    // The procedure made calls method with the bound object 77 and returns its result, so message
    // 0x200 gives 0x201.
    winsys::WindowProc proc = DllMakeWindowProc(77, method);
    ASSERT_TRUE(proc);
    EXPECT_EQ(proc(window, 0x200, 0, 0), 0x201);
    EXPECT_EQ(seenObject, 77);
    winsys::DestroyWindow(window);
}

TEST(RuntimeBridge, CallComMethodCallsTheSlotWithNineArguments) {
    struct Object {
        const void* const* table;
    };
    // static for the same reason: the unary + conversion needs a lambda without captures.
    static intptr_t seen[10];
    auto method = +[](const void* self, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e,
                      intptr_t f, intptr_t g, intptr_t h, intptr_t i) -> intptr_t {
        const intptr_t values[] = {reinterpret_cast<intptr_t>(self), a, b, c, d, e, f, g, h, i};
        std::copy(std::begin(values), std::end(values), seen);
        return 9;
    };
    // Slot 1 holds the method and slot 0 is null.
    const void* table[] = {nullptr, reinterpret_cast<const void*>(method)};
    const Object object{table};
    const std::intptr_t arguments[] = {5, 6};
    // Only two arguments are given; the remaining seven reach the method as zeros, which seen[9]
    // shows.
    EXPECT_EQ(CallComMethod(&object, 1, arguments), 9);
    EXPECT_EQ(seen[0], reinterpret_cast<intptr_t>(&object));
    EXPECT_EQ(seen[1], 5);
    EXPECT_EQ(seen[2], 6);
    EXPECT_EQ(seen[9], 0);
    // A null slot or a null object answers 0 without calling anything.
    EXPECT_EQ(CallComMethod(&object, 0), 0);
    EXPECT_EQ(CallComMethod(nullptr, 1), 0);
    // A null C string copies to an empty string.
    EXPECT_EQ(CopyCString(nullptr), "");
}

}  // namespace
}  // namespace orvane
