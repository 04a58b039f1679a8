// The text form of one settings hive: keys in brackets, each followed by its values, in the
// shape of an exported registry file:
//
//     [Software\Quorrel]
//     "nc"="2048"
//     "zhs"=dword:00000003
//     @="the default value"
//
// Texts are UTF-8; a backslash, a double quote and control bytes inside a text are escaped
// (\\, \", \n, \r, \t, \xHH). Lines that cannot be read are kept as they are and written back,
// so a damaged line never costs the rest of the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::registry {

enum class ValueType : std::uint32_t {
    String = 1,  // REG_SZ
    Dword = 4,   // REG_DWORD
};

struct HiveValue {
    std::string name;  // empty: the key's default value
    ValueType type = ValueType::String;
    std::string text;
    std::uint32_t dword = 0;
};

struct HiveKey {
    std::string path;  // "Software\Quorrel": no leading or trailing backslash
    std::vector<HiveValue> values;
    std::vector<std::string> unreadLines;
};

struct Hive {
    std::vector<std::string> unreadLines;  // before the first key
    std::vector<HiveKey> keys;
};

Hive ParseHive(std::string_view text);
std::string FormatHive(const Hive& hive);

}  // namespace orvane::registry
