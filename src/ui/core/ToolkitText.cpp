/*
 * Each direction hands the text straight to the platform's UTF-8 and UTF-16 converters.
 */
#include "ui/core/ToolkitText.h"

#include "platform/text/Encoding.h"

namespace orvane {

std::u16string AnsiToWide(std::string_view text) {
    return text::Utf8ToUtf16(text);
}

std::string WideToAnsi(std::u16string_view text) {
    return text::Utf16ToUtf8(text);
}

}  // namespace orvane
