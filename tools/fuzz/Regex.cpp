// Splits the bytes into a pattern and a subject (at the first NUL), then searches and replaces
// with every option: nothing may crash or run away (the run's time-out catches a hang).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/regex/RegExp.h"

using namespace orvane::regex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    if (split == std::string_view::npos || split > 512) return 0;
    const std::string_view subject = bytes.substr(split + 1);
    const unsigned char flags = subject.empty() ? 0 : static_cast<unsigned char>(subject[0]);
    RegExp expression;
    expression.SetPattern(std::string(bytes.substr(0, split)));
    expression.SetIgnoreCase(flags & 1);
    expression.SetMultiLine(flags & 2);
    expression.SetGlobal(flags & 4);
    if (auto matches = expression.Execute(subject)) {
        for (const Match& match : *matches) {
            if (match.firstIndex + match.value.size() > subject.size()) __builtin_trap();
        }
    }
    (void)expression.Replace(subject, "<$1$&$`$'$$$99>");
    (void)expression.Test(subject);
    return 0;
}
