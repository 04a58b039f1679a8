// One loaded theme: its values by key and by the key's atom, and its atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // The last value added under each key, found by binary search; keys are ordered by their
    // hash first, which spares comparing their long common beginnings. Atoms (keys that differ in
    // case alone share one) index a table of the last value added under each.
    struct Keyed {
        std::size_t hash;
        std::uint32_t offset;  // in keyText_
        std::uint32_t length;
        std::uint32_t value;
    };
    struct ByAtom {
        std::int32_t atom;
        std::uint32_t value;
    };
    static constexpr std::uint32_t kNoValue = UINT32_MAX;

    Theme() = default;
    // The atlas's pixels, into the program's bitmap or else into atlas_; false when damaged.
    bool ReadAtlas(AtlasReader& reader);
    void Add(std::string_view key, ThemeValue value);
    void Index();
    std::string_view KeyOf(const Keyed& keyed) const {
        return {keyText_.data() + keyed.offset, keyed.length};
    }
    const ThemeValue* FindKey(std::string_view key) const;
    const ThemeValue* FindAtom(std::int32_t atom) const;

    std::vector<ThemeValue> values_;  // in the order they were added; none moves once loaded
    std::string keyText_;             // each key, ended by a zero byte
    std::vector<Keyed> byKey_;
    std::vector<ByAtom> added_;  // each atom asked for while loading, in order
    std::int32_t firstAtom_ = 0;
    std::vector<std::uint32_t> byAtom_;  // by atom - firstAtom_; kNoValue where none
    AtlasImage atlas_;                   // until the program's bitmap is made from it, if not read into it
    OrvWord image_ = 0;
};

// "x,y,width,height" with four integers (blanks around them allowed), else nothing.
bool ParseThemeRect(std::string_view text, std::int32_t (&rect)[4]);

}  // namespace orvane::runtime
