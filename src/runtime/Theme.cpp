#include "runtime/Theme.h"

#include <charconv>

#include "runtime/Services.h"
#include "runtime/ThemePack.h"
#include "runtime/ThemeXml.h"

namespace orvane::runtime {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Keys longer than this are not looked up by text (no part of ours comes near it).
constexpr std::size_t kMaxKeyLength = 255;

}  // namespace

bool ParseThemeRect(std::string_view text, std::int32_t (&rect)[4]) {
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',');
        if ((comma == std::string_view::npos) != (i == 3)) return false;
        const std::string_view number = Trim(text.substr(0, comma));
        const char* end = number.data() + number.size();
        auto [stop, error] = std::from_chars(number.data(), end, rect[i]);
        if (number.empty() || error != std::errc() || stop != end) return false;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    return true;
}

std::unique_ptr<Theme> Theme::Load(std::span<const std::uint8_t> pack) {
    auto contents = ReadThemePack(pack);
    if (!contents) return nullptr;
    auto parts = ParseThemeXml(contents->xml);
    if (!parts) return nullptr;
    auto atlas = DecodeAtlas(contents->png);
    if (!atlas) return nullptr;

    std::unique_ptr<Theme> theme(new Theme());
    theme->atlas_ = std::move(*atlas);
    for (const ThemePart& part : *parts) {
        for (const auto& [name, text] : part.attributes) {
            const std::string key = part.name + "_" + name;
            theme->Add(key, ThemeValue{ThemeValue::Form::kText, text});
            ThemeValue rect{ThemeValue::Form::kRect};
            if (!ParseThemeRect(text, rect.rect)) continue;
            ThemeValue rectF{ThemeValue::Form::kRectF};
            for (int i = 0; i < 4; ++i) rectF.rectF[i] = static_cast<float>(rect.rect[i]);
            theme->Add(key + "_rect", rect);
            theme->Add(key + "_rectF", rectF);
        }
    }
    return theme;
}

Theme::~Theme() {
    if (image_ && Program().services.disposeImage) Program().services.disposeImage(image_);
}

void Theme::Add(const std::string& key, ThemeValue value) {
    auto [it, added] = byKey_.insert_or_assign(key, std::move(value));
    if (const std::int32_t atom = AtomOf(key.c_str())) byAtom_[atom] = &it->second;
}

const ThemeValue* Theme::Find(std::int32_t atom, std::string_view key) const {
    if (atom) {
        auto it = byAtom_.find(atom);
        if (it != byAtom_.end()) return it->second;
    }
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &it->second;
}

const ThemeValue* Theme::Find(std::int32_t atom, const char* part, const char* attribute,
                              std::string_view suffix) const {
    if (atom) {
        auto it = byAtom_.find(atom);
        if (it != byAtom_.end()) return it->second;
    }
    if (!part || !attribute) return nullptr;
    // The key is put together without allocating: lookups run on every paint.
    char key[kMaxKeyLength + 1];
    const std::string_view p(part);
    const std::string_view a(attribute);
    const std::size_t length = p.size() + 1 + a.size() + suffix.size();
    if (length > kMaxKeyLength) return nullptr;
    char* out = std::copy(p.begin(), p.end(), key);
    *out++ = '_';
    out = std::copy(a.begin(), a.end(), out);
    std::copy(suffix.begin(), suffix.end(), out);
    return Find(0, std::string_view(key, length));
}

OrvWord Theme::Image() {
    if (!image_ && Program().services.createImage) {
        image_ = Program().services.createImage(atlas_.width, atlas_.height, atlas_.argb.data());
        // The program's bitmap holds its own copy of the pixels from now on.
        if (image_) atlas_ = {};
    }
    return image_;
}

}  // namespace orvane::runtime
