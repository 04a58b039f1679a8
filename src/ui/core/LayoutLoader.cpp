/*
 * Turns an XML layout into a toolkit window and its controls. CreateFromLayout loads the document,
 * reads the root's attributes into LayoutWindowAttributes, creates and attaches the window, then
 * LoadLayoutElements walks the elements and makes one control per element through the runtime's
 * element factory. Byte-valued attributes such as the theme and background go through
 * DecodeLayoutBytes, which accepts an inline byte list, a resource, a file or literal text.
 * LoadControlsFromLayout runs only the element walk, on a window the object already hosts.
 */
#include "ui/core/LayoutLoader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/XmlDocument.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/winsys/Window.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/HelperSink.h"
#include "ui/core/MemoryDll.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiControlKinds.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

// The prefix words of byte-valued attributes: five characters and a separator for a resource
// and a file, four and a separator for a text.
constexpr std::string_view kResourceWord = "RESID";
constexpr std::string_view kFileWord = "FPATH";
constexpr std::string_view kTextWord = "TEXT";
// A layout names a theme or a picture: nothing larger is read from a file.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// A view over the text's characters as bytes; it borrows the text's storage, so the text must
// outlive the span.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The CRC-32 of the first `count` characters, upper-cased in ASCII only; 0 when the text is
// shorter than that.
std::uint32_t UpperCrc(std::string_view text, std::size_t count) {
    if (text.size() < count) return 0;
    std::string upper(text.substr(0, count));
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return ComputeCrc32(BytesOf(upper));
}

bool HasPrefix(std::string_view text, std::string_view word) {
    // The CRCs of the three prefix words are computed once, on the first call; any word other than
    // the resource and file words is compared as the text word.
    static const std::uint32_t resource = ComputeCrc32(BytesOf(kResourceWord));
    static const std::uint32_t file = ComputeCrc32(BytesOf(kFileWord));
    static const std::uint32_t plain = ComputeCrc32(BytesOf(kTextWord));
    const std::uint32_t wanted = word == kResourceWord ? resource : word == kFileWord ? file : plain;
    // The text must be longer than the word, so one character follows it, which callers skip as
    // the separator whatever it is: "resid:x" matches, "RESID" alone does not.
    return text.size() > word.size() && UpperCrc(text, word.size()) == wanted;
}

// The resource loader answers the block's address; its length is the 32-bit word before it, and
// a block the caller must free was allocated with malloc from that word on.
std::vector<std::uint8_t> LoadResource(const std::string& name) {
    // Both 0 and -1 mean that no loader is available.
    const OrvWord routine = DllResourceLoader(-1);
    if (!routine || routine == -1) return {};
    std::int32_t mustFree = 0;
    const auto* data =
        CallByAddress<const std::uint8_t*>(reinterpret_cast<const void*>(routine), name.c_str(), &mustFree);
    if (!data) return {};
    std::int32_t length = 0;
    // The length is copied out of the four bytes before the block, so no alignment is assumed; a
    // negative length gives no bytes.
    std::memcpy(&length, data - sizeof(length), sizeof(length));
    std::vector<std::uint8_t> bytes(data, data + std::max(length, 0));
    // The freed pointer is the start of the length word, where the malloc'd block begins.
    if (mustFree) std::free(const_cast<std::uint8_t*>(data - sizeof(length)));
    return bytes;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Case is folded with std::tolower on unsigned char values, so bytes above 127 are never
    // passed as negative values.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

struct Attributes {
    std::vector<std::string> names;
    std::vector<std::string> values;
    // A linear search; among duplicate names the first one wins.
    std::optional<std::string_view> Find(std::string_view name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (EqualNoCase(names[i], name)) return std::string_view(values[i]);
        return std::nullopt;
    }
};

Attributes AttributesOf(const xml::Node& node) {
    Attributes a;
    // Non-element nodes such as text have no attributes, hence no objtype, and so create nothing.
    if (node.Kind() != xml::NodeKind::Element) return a;
    const std::size_t count = node.AttributeCount();
    for (std::size_t i = 0; i < count; ++i) {
        const xml::Node attribute = node.AttributeAt(i);
        a.names.push_back(attribute.Name());
        a.values.push_back(attribute.Value());
    }
    return a;
}

// Stand-in kinds make plain elements, not controls: only a kind with a class of its own makes
// a UiControl, whose address is the element.
UiControl* ControlOfElement(const CreatedElement& created) {
    constexpr std::int32_t kNoKind = -1;
    // The element counts as a control only when its class differs from the class reported for kind
    // -1.
    if (!created.element || ControlKindClass(created.classId) == ControlKindClass(kNoKind)) return nullptr;
    return reinterpret_cast<UiControl*>(created.element);
}

// One element: its control when the kind exists and takes the properties, else none.
ControlHandle CreateElementControl(winsys::WindowId hwnd, const xml::Node& node, ControlHandle parent) {
    const Attributes attributes = AttributesOf(node);
    const auto kind = attributes.Find("objtype");
    if (!kind || kind->empty()) return {};
    const CreatedElement created = CreateElementByKind(*kind);
    if (!created.element) return {};
    UiControl* control = ControlOfElement(created);
    if (control)
        control->CreateFromProperties(hwnd, parent, created.classId, attributes.names, attributes.values,
                                      *kind);
    if (control && control->IsCreated()) return control->GetHandle();
    // An element that did not become a control belongs to nobody: it goes now.
    DllDestroyObject(created.element);
    return {};
}

}  // namespace

std::int32_t CountListItems(std::string_view text) {
    // Every comma counts, so empty text answers 1 and "1,,2" answers 3.
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

std::vector<std::uint8_t> ParseByteList(std::string_view text) {
    // Only one leading brace is dropped, and everything from the first closing brace on is cut
    // off.
    if (!text.empty() && text.front() == '{') text.remove_prefix(1);
    if (const auto close = text.find('}'); close != std::string_view::npos) text = text.substr(0, close);
    std::string items;
    for (char c : text)
        if (c != ' ') items.push_back(c == '.' ? ',' : c);
    std::vector<std::uint8_t> bytes;
    if (items.empty()) return bytes;
    bytes.reserve(static_cast<std::size_t>(CountListItems(items)));
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = items.find(',', start);
        // For the last item comma is npos, and substr clamps the length to the rest of the string.
        const std::string_view item = std::string_view(items).substr(start, comma - start);
        // Only the low byte of each parsed value is kept: a value of 300 gives 44.
        bytes.push_back(static_cast<std::uint8_t>(text::ParseLeadingInt(item) & 0xFF));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return bytes;
}

std::uint32_t ComputeCrc32(std::span<const std::uint8_t> bytes, std::optional<std::size_t> count) {
    // A count beyond the span's size is clamped, so asking for more bytes than exist hashes them
    // all.
    const std::size_t n = count ? std::min(*count, bytes.size()) : bytes.size();
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t done = 0; done < n;) {
        // zlib takes a 32-bit uInt length, so the bytes are fed in pieces of at most 2^30; 3 GiB
        // goes in as three pieces and gives the same CRC as a single call would.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(n - done, 1u << 30));
        crc = crc32(crc, bytes.data() + done, chunk);
        done += chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

std::optional<std::array<float, 4>> ParseGridRect(std::string_view text) {
    std::array<float, 4> grid{};
    std::size_t index = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item =
            text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const auto number = text::ParseInt64(item);
        // An item that does not parse fails the whole rect, as does a fifth item; "1,2,3,4"
        // answers {1,2,3,4}, while "1,2,3" fails at the count check below.
        if (!number || index >= grid.size()) return std::nullopt;
        grid[index++] = static_cast<float>(*number);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (index != grid.size()) return std::nullopt;
    return grid;
}

std::vector<std::uint8_t> DecodeLayoutBytes(std::string_view attribute) {
    // A leading brace is taken as a byte list before any prefix word is tried.
    if (!attribute.empty() && attribute.front() == '{') return ParseByteList(attribute);
    if (HasPrefix(attribute, kResourceWord))
        return LoadResource(std::string(attribute.substr(kResourceWord.size() + 1)));
    if (HasPrefix(attribute, kFileWord)) {
        // The read is bounded by kMaxFileBytes (16 MiB); when ReadFile answers nothing, the result
        // is empty.
        const auto content =
            files::ReadFile(std::string(attribute.substr(kFileWord.size() + 1)), kMaxFileBytes);
        if (!content) return {};
        const auto bytes = BytesOf(*content);
        return {bytes.begin(), bytes.end()};
    }
    if (HasPrefix(attribute, kTextWord)) {
        const auto bytes = BytesOf(attribute.substr(kTextWord.size() + 1));
        return {bytes.begin(), bytes.end()};
    }
    return {};
}

LayoutWindowAttributes ReadLayoutWindowAttributes(const xml::Node& root) {
    const Attributes a = AttributesOf(root);
    LayoutWindowAttributes w;
    // An absent attribute takes the fallback; a present one is parsed for its leading integer,
    // whatever follows it.
    auto number = [&](std::string_view name, std::int32_t fallback) {
        const auto value = a.Find(name);
        return value ? text::ParseLeadingInt(*value) : fallback;
    };
    auto bytes = [&](std::string_view name) {
        const auto value = a.Find(name);
        return value ? DecodeLayoutBytes(*value) : std::vector<std::uint8_t>{};
    };
    w.className = std::string(a.Find("classname").value_or(""));
    w.width = number("width", 0);
    w.height = number("height", 0);
    w.sizebox = number("sizebox", 1);
    w.popup = number("popup", 0);
    w.title = std::string(a.Find("title").value_or(""));
    w.theme = bytes("theme");
    w.themePassword = bytes("themepassword");
    w.background = bytes("background");
    // -1 marks a colour left to the theme; CreateFromLayout passes on only other values.
    w.backgroundColor = number("crbackground", -1);
    w.captionParts = number("captionbtn", 1024);
    w.alpha = number("alp", -1);
    w.fillType = number("filltype", 0);
    // The grid comes from the attribute named "gird"; a value that is not exactly four integers
    // leaves it unset.
    if (const auto grid = a.Find("gird")) w.grid = ParseGridRect(*grid);
    w.aero = number("aero", 1);
    // The offsets stay unset when absent, so CreateFromLayout overwrites the window record's
    // offsets only when the layout names them.
    if (const auto x = a.Find("offsetx")) w.offsetX = text::ParseLeadingInt(*x);
    if (const auto y = a.Find("offsety")) w.offsetY = text::ParseLeadingInt(*y);
    w.cornerRadius = number("rectround", -1);
    return w;
}

std::int32_t LoadLayoutElements(winsys::WindowId hwnd, UiWindow& window, const xml::Node& node,
                                ControlHandle parent) {
    // Depth first in document order, as a recursive walk would go, on a stack of its own. Children
    // are taken as siblings, each node once: addressing the n-th child by node path names the node
    // after a text child a second time.
    struct Level {
        xml::Node next;
        ControlHandle parent;
    };
    std::vector<Level> stack;
    stack.push_back({node.Child(0), parent});
    while (!stack.empty()) {
        Level& level = stack.back();
        // Creating a control can destroy the window or rebind it to another object, so each step
        // checks that the window still belongs to this object; if not, every level pops and the
        // walk ends.
        if (!level.next || !UiWindow::FromHwnd(hwnd) || UiWindow::FromHwnd(hwnd) != &window) {
            stack.pop_back();
            continue;
        }
        const xml::Node child = level.next;
        // The sibling is advanced before any push, because push_back may reallocate the stack and
        // leave `level` dangling.
        level.next = child.NextSibling();
        const ControlHandle under = level.parent;
        // Each element's children are pushed right after it is made, so they are handled before
        // its next sibling, giving depth-first document order.
        const ControlHandle made = CreateElementControl(hwnd, child, under);
        // Without a control of its own, an element's children land on the window.
        if (xml::Node first = child.Child(0)) stack.push_back({first, made});
    }
    return 1;
}

winsys::WindowId CreateFromLayout(UiWindow& window, std::string_view layout, winsys::WindowId parent) {
    XmlDocument document;
    InitLayoutCom(document);
    // Text that fails to parse gives no window, and nothing is created.
    if (!document.LoadXml(layout)) return {};
    // The root element, whether or not a declaration comes before it.
    const xml::Node root = document.GetDocumentElement();
    if (!root) return {};
    const LayoutWindowAttributes a = ReadLayoutWindowAttributes(root);
    if (!a.className.empty()) RegisterDirectUiWindowClass(a.className);
    // A nonzero sizebox makes the window resizable, and popup 0 puts it in the taskbar.
    const winsys::WindowId hwnd = CreateDirectUiWindow({.parent = parent,
                                                        .title = a.title,
                                                        .width = a.width,
                                                        .height = a.height,
                                                        .resizable = a.sizebox != 0,
                                                        .className = a.className,
                                                        .exStyle = 0,
                                                        .showInTaskbar = a.popup == 0});
    if (!hwnd) return {};
    if (a.offsetX) window.Record().backgroundOffsetX = *a.offsetX;
    if (a.offsetY) window.Record().backgroundOffsetY = *a.offsetY;
    AttachArgs args{.theme = a.theme,
                    .themePassword = a.themePassword,
                    .backgroundImage = a.background,
                    .captionFlags = static_cast<std::uint32_t>(a.captionParts),
                    .alpha = a.alpha,
                    .backgroundFill = a.fillType,
                    .glass = a.aero != 0,
                    .cornerRadius = a.cornerRadius};
    // -1 leaves the colour to the theme, as a left-out colour does.
    if (a.backgroundColor != -1) args.backgroundColor = static_cast<std::uint32_t>(a.backgroundColor);
    // The grid values were parsed from integers, so the float-to-int casts give them back exactly
    // for magnitudes up to 2^24.
    if (a.grid)
        args.backgroundGrid = {
            static_cast<std::int32_t>((*a.grid)[0]), static_cast<std::int32_t>((*a.grid)[1]),
            static_cast<std::int32_t>((*a.grid)[2]), static_cast<std::int32_t>((*a.grid)[3])};
    // If attaching fails, the window just made is destroyed, so a failed call leaves no window
    // behind.
    if (!window.Attach(hwnd, args)) {
        winsys::DestroyWindow(hwnd);
        return {};
    }
    // Elements are created only after the window is attached; the walk's answer is always 1, so it
    // is not checked.
    LoadLayoutElements(hwnd, window, root);
    return hwnd;
}

bool LoadControlsFromLayout(UiWindow& window, std::string_view layout) {
    const winsys::WindowId hwnd = window.Hwnd();
    // IsWindow also rejects a stored id whose window has already been destroyed.
    if (!hwnd || !winsys::IsWindow(hwnd)) return false;
    XmlDocument document;
    InitLayoutCom(document);
    if (!document.LoadXml(layout)) return false;
    const xml::Node root = document.GetDocumentElement();
    if (!root) return false;
    LoadLayoutElements(hwnd, window, root);
    return true;
}

}  // namespace orvane
