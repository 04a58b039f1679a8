// Clipboard text through the CLIPBOARD selection: owned by a hidden helper window that
// answers other programs' requests, and read from other owners with a bounded wait.
#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>

#include "platform/winsys/x11/X11BackendImpl.h"

namespace orvane::winsys::x11 {

namespace {

// How long ReadSelection waits for the owner's SelectionNotify before giving up.
constexpr auto kSelectionWait = std::chrono::seconds(2);

// Converts UTF-8 to Latin-1 for STRING requests: ASCII is copied, and a two-byte sequence with a
// lead byte up to 0xC3 is decoded, so é (C3 A9) becomes ((0x03)<<6)|0x29 = 0xE9; anything else
// becomes a single '?'.
std::string Latin1From(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size() && lead <= 0xC3) {
            out.push_back(
                static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
            i += 2;
        } else {
            // The continuation bytes that follow are skipped, so € (E2 82 AC) yields one '?', not
            // three.
            out.push_back('?');
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

}  // namespace

// The selection owner is read back because XSetSelectionOwner reports no failure. The text is
// stored only once ownership is confirmed, and AnswerSelectionRequest serves it from there.
bool X11Backend::SetClipboardText(const std::string& utf8) {
    std::lock_guard lock(mutex_);
    XSetSelectionOwner(display_, atoms_.clipboard, helper_, lastTime_);
    if (XGetSelectionOwner(display_, atoms_.clipboard) != helper_) return false;
    clipboardText_ = utf8;
    XFlush(display_);
    return true;
}

std::optional<std::string> X11Backend::ClipboardText() {
    std::lock_guard lock(mutex_);
    const Window owner = XGetSelectionOwner(display_, atoms_.clipboard);
    if (owner == None) return std::nullopt;
    // While the helper owns the clipboard, its own text is returned without a round trip through
    // the server.
    if (owner == helper_ && clipboardText_) return clipboardText_;
    // UTF8_STRING is asked for first; if the owner refuses, the text is requested as STRING.
    if (auto text = ReadSelection(atoms_.utf8String)) return text;
    return ReadSelection(XA_STRING);
}

// The property is deleted first so data left from an earlier read is not taken as the answer. The
// owner is asked to write the conversion onto the helper window, and the connection is polled
// until the reply arrives or two seconds pass.
std::optional<std::string> X11Backend::ReadSelection(Atom target) {
    XDeleteProperty(display_, helper_, atoms_.selectionProperty);
    XConvertSelection(display_, atoms_.clipboard, target, atoms_.selectionProperty, helper_, lastTime_);
    XFlush(display_);
    const auto deadline = std::chrono::steady_clock::now() + kSelectionWait;
    XEvent event;
    // Other events stay queued for the next round of event processing.
    while (!XCheckTypedWindowEvent(display_, helper_, SelectionNotify, &event)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // duration_cast truncates, so less than one millisecond left also ends the wait.
        if (left.count() <= 0) return std::nullopt;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    // None means the owner refused this target, which lets ClipboardText retry with STRING.
    if (event.xselection.property == None) return std::nullopt;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::optional<std::string> text;
    // Reads up to 1<<24 32-bit units and deletes the property as it reads (True). A reply of any
    // other type or format gives nullopt.
    if (XGetWindowProperty(display_, helper_, atoms_.selectionProperty, 0, 1 << 24, True, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 8 && (type == atoms_.utf8String || type == XA_STRING)) {
        std::string raw(reinterpret_cast<char*>(data), count);
        if (type == XA_STRING) {
            std::string utf8;
            // Latin-1 bytes from 0x80 up become two UTF-8 bytes, so 0xE9 becomes C3 A9.
            for (unsigned char c : raw) {
                if (c < 0x80) {
                    utf8.push_back(static_cast<char>(c));
                } else {
                    utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
                    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
                }
            }
            raw = std::move(utf8);
        }
        text = std::move(raw);
    }
    if (data) XFree(data);
    return text;
}

// A SelectionNotify is always sent; property None tells the requestor its request is refused. That
// happens when the helper is not the owner, the selection is not CLIPBOARD, no text is stored, or
// the target is unsupported. TARGETS lists the four targets that are answered.
void X11Backend::AnswerSelectionRequest(XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // An old-style requestor names no property: the target's name serves as one.
    const Atom property = request.property != None ? request.property : request.target;
    if (request.owner == helper_ && request.selection == atoms_.clipboard && clipboardText_) {
        if (request.target == atoms_.targets) {
            const Atom targets[] = {atoms_.targets, atoms_.utf8String, atoms_.text, XA_STRING};
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 4);
            reply.xselection.property = property;
        } else if (request.target == atoms_.utf8String || request.target == atoms_.text ||
                   request.target == XA_STRING) {
            // Only STRING receives Latin-1; TEXT and UTF8_STRING receive the stored UTF-8, typed
            // UTF8_STRING.
            const bool latin1 = request.target == XA_STRING;
            const std::string data = latin1 ? Latin1From(*clipboardText_) : *clipboardText_;
            const Atom type = latin1 ? XA_STRING : atoms_.utf8String;
            XChangeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size()));
            reply.xselection.property = property;
        }
    }
    ErrorTrap trap(display_);  // the requestor may have gone meanwhile
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
}

}  // namespace orvane::winsys::x11
