/*
 * Finds the access key a control's text marks and passes it, with the control, to the control's
 * window in a UIM_MNEMONIC message.
 */
#include "ui/controls/Mnemonic.h"

#include "platform/text/Encoding.h"
#include "platform/winsys/Queue.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiMessages.h"

namespace orvane {

char32_t MnemonicOf(std::string_view text) {
    const std::size_t mark = text.find('&');
    // A trailing "&" has nothing after it, so it gives 0 like text without one; "&&x" gives "&",
    // since only the first mark counts.
    if (mark == std::string_view::npos || mark + 1 >= text.size()) return 0;
    const std::string_view rest = text.substr(mark + 1);
    // Only the first UTF-8 sequence after the mark is converted, its length taken from its lead
    // byte, so one code point becomes one or two UTF-16 units.
    const std::u16string next =
        text::Utf8ToUtf16(rest.substr(0, text::Utf8SequenceLength(static_cast<unsigned char>(rest[0]))));
    // Two units are a surrogate pair joined back into one code point: 0xD83D, 0xDE00 gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600.
    if (next.size() == 2)
        return 0x10000 + ((char32_t(next[0]) - 0xD800) << 10) + (char32_t(next[1]) - 0xDC00);
    return next.empty() ? 0 : next[0];
}

bool RegisterMnemonic(ControlHandle control, std::string_view text) {
    const UiControl* object = UiControl::FromHandle(control);
    if (!object || !object->GetHwnd()) return false;
    // Success needs the window's answer to be exactly 1.
    return winsys::SendMessage(object->GetHwnd(), UIM_MNEMONIC,
                               static_cast<std::uintptr_t>(control.ToParam()),
                               static_cast<std::intptr_t>(MnemonicOf(text))) == 1;
}

}  // namespace orvane
