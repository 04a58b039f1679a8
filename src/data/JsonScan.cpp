/*
 * Reports whether a text holds any backslash or any byte above 127, testing whole blocks with the
 * detail matcher and the remaining tail bytes one at a time.
 */
#include "data/JsonScan.h"

namespace orvane::jsonscan {

TextMarks MarkText(std::string_view text) {
    using namespace detail;
    TextMarks marks;
    const char* data = text.data();
    std::size_t i = 0;
    Mask backslashes = 0, highs = 0;
    for (; i + kStep <= text.size(); i += kStep) {
        Mask high;
        // Both bytes to match are the backslash. A false mark in the word scan can only follow a
        // real match, so a nonzero mask is exact.
        backslashes |= MatchTwo(data + i, '\\', '\\', high);
        highs |= high;
    }
    marks.backslash = backslashes != 0;
    marks.highByte = highs != 0;
    for (; i < text.size(); ++i) {
        marks.backslash |= data[i] == '\\';
        marks.highByte |= static_cast<unsigned char>(data[i]) >= 0x80;
    }
    return marks;
}

}  // namespace orvane::jsonscan
