// One loaded theme: its values by key and by the key's atom, and its atlas.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/AtlasImage.h"
#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

struct ThemeValue {
    enum class Form { kText, kRect, kRectF };
    Form form = Form::kText;
    std::string text;
    std::int32_t rect[4] = {};
    float rectF[4] = {};
};

class Theme {
  public:
    // None for a malformed pack.
    static std::unique_ptr<Theme> Load(std::span<const std::uint8_t> pack);
    ~Theme();

    // By atom when the atom names a key of this theme, else by the key text.
    const ThemeValue* Find(std::int32_t atom, std::string_view key) const;
    const ThemeValue* Find(std::int32_t atom, const char* part, const char* attribute,
                           std::string_view suffix) const;

    // The atlas as a bitmap of the program, made on first use and owned by the theme.
    OrvWord Image();

    int shares = 1;

  private:
    Theme() = default;
    void Add(const std::string& key, ThemeValue value);

    std::map<std::string, ThemeValue, std::less<>> byKey_;
    std::unordered_map<std::int32_t, const ThemeValue*> byAtom_;
    AtlasImage atlas_;  // until the program's bitmap is made from it
    OrvWord image_ = 0;
};

// "x,y,width,height" with four integers (blanks around them allowed), else nothing.
bool ParseThemeRect(std::string_view text, std::int32_t (&rect)[4]);

}  // namespace orvane::runtime
