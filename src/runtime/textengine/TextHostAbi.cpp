/*
 * Binds the engine to a host written against the C records. CHost turns each TextHost call into a
 * call through the host object's class record, and kServicesClass turns each C services routine
 * back into a call on the engine. CreateTextEngine allocates one Binding, holding the services
 * class pointer first, then a CHost, then the engine, and hands out its address as both words;
 * every services routine recovers the engine from that word. A missing host routine answers false,
 * zero, an empty rectangle or a default format, and ReleaseTextEngine deletes the Binding together
 * with its engine.
 */
#include "runtime/textengine/TextHostAbi.h"

#include <cairo.h>

#include <cstring>
#include <memory>

#include "runtime/textengine/TextServices.h"

namespace orvane::textengine {
namespace {

// The host interface over a C host object.
class CHost : public TextHost {
  public:
    explicit CHost(OrvTextWord object)
        : object_(object), class_(*reinterpret_cast<const OrvTextHostClass* const*>(object)) {}

    bool TxShowScrollBar(int bar, bool show) override {
        return class_->TxShowScrollBar && class_->TxShowScrollBar(object_, bar, show);
    }
    bool TxEnableScrollBar(int bar, int arrows) override {
        return class_->TxEnableScrollBar && class_->TxEnableScrollBar(object_, bar, arrows);
    }
    bool TxSetScrollRange(int bar, int minimum, int maximum, bool redraw) override {
        return class_->TxSetScrollRange && class_->TxSetScrollRange(object_, bar, minimum, maximum, redraw);
    }
    bool TxSetScrollPos(int bar, int position, bool redraw) override {
        return class_->TxSetScrollPos && class_->TxSetScrollPos(object_, bar, position, redraw);
    }
    void TxInvalidateRect(const Rect* rect, bool mode) override {
        if (!class_->TxInvalidateRect) return;
        OrvTextRect r{};
        if (rect) r = {rect->left, rect->top, rect->right, rect->bottom};
        class_->TxInvalidateRect(object_, rect ? &r : nullptr, mode);
    }
    void TxViewChange(bool update) override {
        if (class_->TxViewChange) class_->TxViewChange(object_, update);
    }
    bool TxCreateCaret(int width, int height) override {
        // The bitmap argument is 0: the engine asks only for a plain caret of the given size.
        return class_->TxCreateCaret && class_->TxCreateCaret(object_, 0, width, height);
    }
    bool TxShowCaret(bool show) override { return class_->TxShowCaret && class_->TxShowCaret(object_, show); }
    bool TxSetCaretPos(int x, int y) override {
        return class_->TxSetCaretPos && class_->TxSetCaretPos(object_, x, y);
    }
    Rect TxGetClientRect() override { return ReadRect(class_->TxGetClientRect); }
    Rect TxGetViewInset() override { return ReadRect(class_->TxGetViewInset); }
    Size TxGetExtent() override {
        std::int32_t size[2] = {0, 0};
        if (class_->TxGetExtent) class_->TxGetExtent(object_, size);
        return {size[0], size[1]};
    }
    CharFormat TxGetCharFormat() override {
        CharFormat f;
        const void* p = nullptr;
        // The record is copied at the engine's own size and kept only when its cbSize claims at
        // least that many bytes; a smaller cbSize, a failing call or a null pointer all give the
        // default format.
        if (class_->TxGetCharFormat && class_->TxGetCharFormat(object_, &p) == S_OK && p) {
            std::memcpy(&f, p, sizeof f);
            if (f.cbSize < sizeof f) return CharFormat{};
        }
        return f;
    }
    ParaFormat TxGetParaFormat() override {
        ParaFormat f;
        const void* p = nullptr;
        if (class_->TxGetParaFormat && class_->TxGetParaFormat(object_, &p) == S_OK && p) {
            std::memcpy(&f, p, sizeof f);
            if (f.cbSize < sizeof f) return ParaFormat{};
        }
        return f;
    }
    std::uint32_t TxGetSysColor(int index) override {
        // Only the low 24 bits, the RGB part of a COLORREF, are kept.
        return class_->TxGetSysColor ? class_->TxGetSysColor(object_, index) & 0xFFFFFF : 0;
    }
    std::optional<std::int32_t> TxGetMaxLength() override {
        // The all-ones start value marks "not written", so a host that answers S_OK without
        // writing, or that writes 0xFFFFFFFF, keeps the engine's limit; larger values are capped
        // at the int32 maximum.
        std::uint32_t length = 0xFFFFFFFFu;
        if (!class_->TxGetMaxLength || class_->TxGetMaxLength(object_, &length) != S_OK ||
            length == 0xFFFFFFFFu)
            return std::nullopt;
        return std::int32_t(std::min<std::uint32_t>(length, 0x7FFFFFFF));
    }
    std::uint32_t TxGetScrollBars() override {
        std::uint32_t bars = 0;
        if (class_->TxGetScrollBars) class_->TxGetScrollBars(object_, &bars);
        return bars;
    }
    char16_t TxGetPasswordChar() override {
        std::uint16_t c = 0;
        if (class_->TxGetPasswordChar) class_->TxGetPasswordChar(object_, &c);
        return char16_t(c);
    }
    std::uint32_t TxGetPropertyBits(std::uint32_t mask) override {
        std::uint32_t bits = 0;
        if (class_->TxGetPropertyBits) class_->TxGetPropertyBits(object_, mask, &bits);
        // Bits the host sets outside `mask` are dropped.
        return bits & mask;
    }
    std::int32_t TxNotify(std::uint32_t code, void* data) override {
        // A host without TxNotify is treated as having accepted every notification.
        return class_->TxNotify ? class_->TxNotify(object_, code, data) : S_OK;
    }
    bool IsKeyDown(int vk) override { return class_->IsKeyDown && class_->IsKeyDown(object_, vk); }
    bool SetClipboardText(std::u16string_view text) override {
        return class_->SetClipboardText &&
               class_->SetClipboardText(object_, reinterpret_cast<const std::uint16_t*>(text.data()),
                                        std::int64_t(text.size()));
    }
    std::optional<std::u16string> ClipboardText() override {
        if (!class_->GetClipboardText) return std::nullopt;
        // The first call, with no buffer, answers the length or -1; lengths above 2^28 units are
        // refused before anything is allocated. The second call copies, and the string is cut to
        // the smaller of the two answers, so a shorter second answer shrinks it and a longer one
        // is never read past n.
        std::int64_t n = class_->GetClipboardText(object_, nullptr, 0);
        if (n < 0 || n > (std::int64_t(1) << 28)) return std::nullopt;
        std::u16string text(std::size_t(n), u'\0');
        std::int64_t got =
            class_->GetClipboardText(object_, reinterpret_cast<std::uint16_t*>(text.data()), n);
        if (got < 0) return std::nullopt;
        text.resize(std::size_t(std::min(got, n)));
        return text;
    }
    bool ClipboardHasText() override {
        return class_->GetClipboardText && class_->GetClipboardText(object_, nullptr, 0) >= 0;
    }

  private:
    Rect ReadRect(std::int32_t (*read)(OrvTextWord, OrvTextRect*)) {
        OrvTextRect r{};
        if (read) read(object_, &r);
        return {r.left, r.top, r.right, r.bottom};
    }

    OrvTextWord object_;
    const OrvTextHostClass* class_;
};

// The text-services object handed back: its first word is the class record.
struct Binding {
    const OrvTextServicesClass* services;
    CHost host;
    // The engine keeps a reference to `host`, so it is made only once the Binding exists; declared
    // last, it is also destroyed first.
    std::unique_ptr<TextServices> engine;
};

TextServices& Engine(OrvTextWord services) {
    return *reinterpret_cast<Binding*>(services)->engine;
}

Rect ToRect(const OrvTextRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

const OrvTextServicesClass kServicesClass = {
    [](OrvTextWord s, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
       std::intptr_t* result) -> std::int32_t {
        MessageResult r = Engine(s).TxSendMessage(message, wParam, lParam);
        if (result) *result = r.value;
        return r.hr;
    },
    [](OrvTextWord s, std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
       const OrvTextRect* update) -> std::int32_t {
        // ARGB32 takes four bytes a pixel, so a row shorter than width * 4 is refused. The surface
        // draws straight into the host's pixels, not into a copy.
        if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return E_INVALIDARG;
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride);
        cairo_t* cr = cairo_create(surface);
        // A null update rectangle is passed on as null, which the engine reads as the whole client
        // rectangle.
        Rect r = update ? ToRect(*update) : Rect{};
        Engine(s).TxDraw(cr, update ? &r : nullptr);
        cairo_destroy(cr);
        // The context goes and the surface is flushed before the surface is destroyed, so all
        // drawing has reached the host's pixels when the routine returns.
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
        return S_OK;
    },
    [](OrvTextWord s, std::uint32_t mask, std::uint32_t bits) {
        return Engine(s).OnTxPropertyBitsChange(mask, bits);
    },
    [](OrvTextWord s, const OrvTextRect* client) -> std::int32_t {
        // With no client rectangle the engine keeps the one it read from the host.
        Rect r = client ? ToRect(*client) : Rect{};
        return Engine(s).OnTxInPlaceActivate(client ? &r : nullptr);
    },
    [](OrvTextWord s) { return Engine(s).OnTxInPlaceDeactivate(); },
    [](OrvTextWord s) { return Engine(s).OnTxUIActivate(); },
    [](OrvTextWord s) { return Engine(s).OnTxUIDeactivate(); },
};

}  // namespace

bool CreateTextEngine(OrvTextWord host, OrvTextWord* textHost, OrvTextWord* textServices) {
    // The host's class pointer is checked too, since every CHost call goes through it.
    if (!host || !*reinterpret_cast<const OrvTextHostClass* const*>(host) || !textHost || !textServices)
        return false;
    // CHost is copied into the heap Binding before the engine is built, so the engine's reference
    // points into the Binding and not at a temporary; the engine's constructor already calls the
    // host.
    auto* binding = new Binding{&kServicesClass, CHost(host), nullptr};
    binding->engine = std::make_unique<TextServices>(binding->host);
    *textHost = *textServices = reinterpret_cast<OrvTextWord>(binding);
    return true;
}

void ReleaseTextEngine(OrvTextWord textHost, OrvTextWord textServices) {
    // Both words hold the same Binding, so whichever is non-null is deleted, once.
    OrvTextWord object = textServices ? textServices : textHost;
    if (!object) return;
    delete reinterpret_cast<Binding*>(object);
}

}  // namespace orvane::textengine
