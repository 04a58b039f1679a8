// The engine through its C interface, as the runtime's ordinals hand it to the Edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/TextServices.h"
#include "runtime/textengine/Records.h"
#include "runtime/textengine/TextHostAbi.h"

namespace orvane::textengine {
namespace {

// The object handed to the engine as an OrvTextWord; each callback gets it back and recovers it
// through Self.
struct CHostObject {
    const OrvTextHostClass* klass;
    CharFormat format;
    std::u16string clipboard = u"pasted";
    std::vector<std::uint32_t> notified;
    int paints = 0;
};

CHostObject& Self(OrvTextWord w) {
    return *reinterpret_cast<CHostObject*>(w);
}

// Fills only the callbacks this test needs; the rest stay null from the value-initialised record.
OrvTextHostClass MakeClass() {
    OrvTextHostClass c{};
    c.TxGetClientRect = [](OrvTextWord, OrvTextRect* r) -> std::int32_t {
        *r = {0, 0, 120, 24};
        return 0;
    };
    // Hands out a pointer to the host's own format rather than filling a record.
    c.TxGetCharFormat = [](OrvTextWord h, const void** f) -> std::int32_t {
        *f = &Self(h).format;
        return 0;
    };
    c.TxGetPropertyBits = [](OrvTextWord, std::uint32_t mask, std::uint32_t* bits) -> std::int32_t {
        *bits = 0x40 & mask;
        return 0;
    };
    c.TxNotify = [](OrvTextWord h, std::uint32_t code, void*) -> std::int32_t {
        Self(h).notified.push_back(code);
        return 0;
    };
    c.TxInvalidateRect = [](OrvTextWord h, const OrvTextRect*, std::int32_t) { ++Self(h).paints; };
    // A null buffer asks only for the length; otherwise at most capacity units are copied, and the
    // full length is returned either way.
    c.GetClipboardText = [](OrvTextWord h, std::uint16_t* buffer, std::int64_t capacity) -> std::int64_t {
        const std::u16string& t = Self(h).clipboard;
        if (buffer) std::copy_n(t.data(), std::min<std::int64_t>(capacity, std::int64_t(t.size())), buffer);
        return std::int64_t(t.size());
    };
    c.IsKeyDown = [](OrvTextWord, std::int32_t) -> std::int32_t { return 0; };
    return c;
}

TEST(TextHostAbi, DrivesTheEngineThroughClassRecords) {
    static const OrvTextHostClass klass = MakeClass();
    CHostObject host{&klass};
    host.format.dwMask = CFM_SIZE;
    host.format.yHeight = 180;
    OrvTextWord textHost = 0, services = 0;
    // A zero host object is refused.
    EXPECT_FALSE(CreateTextEngine(0, &textHost, &services));
    // The runtime's ordinal 11 makes the engine for the host object it is given.
    ASSERT_TRUE(runtime::CreateTextHost(reinterpret_cast<OrvTextWord>(&host), &textHost, &services));
    // The services word points to an object whose first word is its class record, the same layout
    // the host object uses.
    const auto* s = *reinterpret_cast<const OrvTextServicesClass* const*>(services);
    EXPECT_EQ(s->OnTxInPlaceActivate(services, nullptr), 0);
    std::intptr_t result = 0;
    s->TxSendMessage(services, EM_SETEVENTMASK, 0, ENM_CHANGE, &result);
    const char16_t text[] = u"abc";
    EXPECT_EQ(s->TxSendMessage(services, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(text), &result), 0);
    // The paste goes in at the caret, which is at the start after WM_SETTEXT, hence "pastedabc";
    // the two EN_CHANGE come from the set and the paste.
    s->TxSendMessage(services, WM_PASTE, 0, 0, &result);
    char16_t out[32] = {};
    s->TxSendMessage(services, WM_GETTEXT, 32, reinterpret_cast<std::intptr_t>(out), &result);
    EXPECT_EQ(std::u16string(out), u"pastedabc");
    EXPECT_EQ(host.notified, (std::vector<std::uint32_t>{EN_CHANGE, EN_CHANGE}));
    EXPECT_GT(host.paints, 0);
    // An unknown message yields S_FALSE.
    EXPECT_EQ(s->TxSendMessage(services, 0x7777, 0, 0, &result), S_FALSE);

    // Draws into a 120 × 24 buffer of 32-bit pixels with a row stride of 120 × 4 bytes, prefilled
    // white; more than 20 changed pixels counts as text drawn.
    std::vector<std::uint32_t> pixels(120 * 24, 0xFFFFFFFF);
    EXPECT_EQ(s->TxDraw(services, pixels.data(), 120, 24, 120 * 4, nullptr), 0);
    int inked = 0;
    for (std::uint32_t p : pixels) inked += p != 0xFFFFFFFF;
    EXPECT_GT(inked, 20);
    runtime::ReleaseTextHost(textHost, services);
}

}  // namespace
}  // namespace orvane::textengine
