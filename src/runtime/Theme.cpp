/*
 * Loads a theme pack and answers lookups in it. Load reads the pack, parses its parts and reads
 * the atlas; each attribute is stored as text under "part_attribute", and also under "_rect" and
 * "_rectF" keys when it reads as a rectangle. Index then sorts the keys and builds a dense table
 * by atom, and after that Find looks up by atom first and by key text second.
 */
#include "runtime/Theme.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "runtime/Services.h"
#include "runtime/ThemePack.h"
#include "runtime/ThemeXml.h"

namespace orvane::runtime {

namespace {

// Only spaces and tabs are removed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Keys longer than this are not looked up by text (no part of ours comes near it).
constexpr std::size_t kMaxKeyLength = 255;

std::size_t HashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

}  // namespace

// Each of the first three numbers must end at a comma and the fourth must have none, so "1,2,3"
// and "1,2,3,4,5" both fail; "1, 2,3 ,4" passes. from_chars rejects a "+" sign and a number out of
// int32 range.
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
    // Failure at any stage, including the atlas pixels, gives no theme.
    if (!contents) return nullptr;
    auto parts = ParseThemeXml(contents->xml);
    if (!parts) return nullptr;
    auto atlas = AtlasReader::Open(contents->png);
    if (!atlas) return nullptr;

    std::unique_ptr<Theme> theme(new Theme());
    if (!theme->ReadAtlas(*atlas)) return nullptr;
    // Sizes are computed in advance so that each vector is filled without reallocating. Example:
    // part "Button", attribute "bk" takes 10 + 15 + 16 = 41 key bytes.
    std::size_t count = 0, keyBytes = 0;
    for (const ThemePart& part : *parts) {
        count += 3 * part.attributes.size();
        // Each key with its "_rect" and "_rectF" forms, all ended by a zero byte.
        for (const auto& attribute : part.attributes)
            keyBytes += 3 * (part.name.size() + 1 + attribute.first.size() + 1) + 11;
    }
    theme->keyText_.reserve(keyBytes);
    theme->values_.reserve(count);
    theme->byKey_.reserve(count);
    theme->added_.reserve(count);
    std::string key;
    for (ThemePart& part : *parts) {
        for (auto& [name, text] : part.attributes) {
            key.assign(part.name).append("_").append(name);
            ThemeValue rect{ThemeValue::Form::kRect};
            // Parsed before the text is moved into its value.
            const bool isRect = ParseThemeRect(text, rect.rect);
            theme->Add(key, ThemeValue{ThemeValue::Form::kText, std::move(text)});
            if (!isRect) continue;
            ThemeValue rectF{ThemeValue::Form::kRectF};
            for (int i = 0; i < 4; ++i) rectF.rectF[i] = static_cast<float>(rect.rect[i]);
            const std::size_t length = key.size();
            // The key is grown in place and then cut back to its base before "_rectF", so
            // "Button_bk" gives "Button_bk_rect" and then "Button_bk_rectF".
            theme->Add(key.append("_rect"), rect);
            theme->Add(key.replace(length, std::string::npos, "_rectF"), rectF);
        }
    }
    theme->Index();
    return theme;
}

bool Theme::ReadAtlas(AtlasReader& reader) {
    // Straight into the program's bitmap when it offers one, so that the pixels are held once.
    if (const auto createFilled = Program().services.createImageFilled) {
        struct Filling {
            AtlasReader& reader;
            bool tried = false;
            bool read = false;
        } filling{reader};
        const auto fill = [](void* context, uint32_t* argb) -> int32_t {
            auto& f = *static_cast<Filling*>(context);
            f.tried = true;
            f.read = f.reader.ReadInto(argb);
            return f.read ? 1 : 0;
        };
        image_ = createFilled(reader.width(), reader.height(), fill, &filling);
        // A program that could not make the bitmap gets the pixels later, as one without the service.
        if (filling.tried) return filling.read;
    }
    std::optional<AtlasImage> atlas = reader.ReadImage();
    if (!atlas) return false;
    atlas_ = std::move(*atlas);
    return true;
}

Theme::~Theme() {
    // The theme owns the program's bitmap, and only the program's routine can free it.
    if (image_ && Program().services.disposeImage) Program().services.disposeImage(image_);
}

// A value is found by its index in values_ and its key by an offset into keyText_, so neither
// depends on any address staying put.
void Theme::Add(std::string_view key, ThemeValue value) {
    const auto index = static_cast<std::uint32_t>(values_.size());
    values_.push_back(std::move(value));
    const auto offset = static_cast<std::uint32_t>(keyText_.size());
    keyText_.append(key).push_back('\0');
    byKey_.push_back({HashOf(key), offset, static_cast<std::uint32_t>(key.size()), index});
    // The atom is asked for with each addition, in order, as the program's atom table expects.
    if (const std::int32_t atom = AtomOf(keyText_.c_str() + offset)) added_.push_back({atom, index});
}

void Theme::Index() {
    // After a stable sort the last of equal entries is the value added last, the one that counts.
    const auto keyLess = [this](const Keyed& a, const Keyed& b) {
        return a.hash != b.hash ? a.hash < b.hash : KeyOf(a) < KeyOf(b);
    };
    std::stable_sort(byKey_.begin(), byKey_.end(), keyLess);
    const auto keySame = [this](const Keyed& a, const Keyed& b) {
        return a.hash == b.hash && KeyOf(a) == KeyOf(b);
    };
    // std::unique over the reversed range keeps, of each run of equal keys, the one added last and
    // packs the survivors toward the end; base() marks where they begin, and everything before it
    // is erased.
    byKey_.erase(byKey_.begin(), std::unique(byKey_.rbegin(), byKey_.rend(), keySame).base());
    if (!added_.empty()) {
        const auto [low, high] = std::minmax_element(
            added_.begin(), added_.end(), [](const ByAtom& a, const ByAtom& b) { return a.atom < b.atom; });
        firstAtom_ = low->atom;
        // The table spans the smallest to the largest atom, so atoms 100 to 103 give 4 slots. The
        // subtraction is 64-bit so that distant atoms cannot overflow; later additions overwrite
        // earlier ones in the loop.
        byAtom_.assign(static_cast<std::size_t>(std::int64_t{high->atom} - low->atom + 1), kNoValue);
        for (const ByAtom& a : added_) byAtom_[static_cast<std::size_t>(a.atom - firstAtom_)] = a.value;
    }
    // Assigning an empty vector releases the loading list's memory as well as emptying it.
    added_ = {};
}

const ThemeValue* Theme::FindKey(std::string_view key) const {
    const std::size_t hash = HashOf(key);
    // Uses the same hash-then-text order as Index, so the binary search lands on the only entry
    // that can match.
    const auto it = std::lower_bound(
        byKey_.begin(), byKey_.end(), key,
        [&](const Keyed& a, std::string_view k) { return a.hash != hash ? a.hash < hash : KeyOf(a) < k; });
    return it != byKey_.end() && it->hash == hash && KeyOf(*it) == key ? &values_[it->value] : nullptr;
}

const ThemeValue* Theme::FindAtom(std::int32_t atom) const {
    // Computed in 64 bits, so an atom far from firstAtom_ falls outside the range rather than
    // wrapping.
    const std::int64_t at = std::int64_t{atom} - firstAtom_;
    if (at < 0 || at >= static_cast<std::int64_t>(byAtom_.size())) return nullptr;
    const std::uint32_t value = byAtom_[static_cast<std::size_t>(at)];
    return value == kNoValue ? nullptr : &values_[value];
}

const ThemeValue* Theme::Find(std::int32_t atom, std::string_view key) const {
    // An atom of 0 skips the atom table.
    if (atom)
        if (const ThemeValue* found = FindAtom(atom)) return found;
    return FindKey(key);
}

const ThemeValue* Theme::Find(std::int32_t atom, const char* part, const char* attribute,
                              std::string_view suffix) const {
    if (atom)
        if (const ThemeValue* found = FindAtom(atom)) return found;
    if (!part || !attribute) return nullptr;
    // The key is put together without allocating: lookups run on every paint.
    char key[kMaxKeyLength + 1];
    const std::string_view p(part);
    const std::string_view a(attribute);
    const std::size_t length = p.size() + 1 + a.size() + suffix.size();
    // A key longer than 255 bytes cannot be stored here, so it is not found. No terminating zero
    // is needed, since the view carries the length.
    if (length > kMaxKeyLength) return nullptr;
    char* out = std::copy(p.begin(), p.end(), key);
    *out++ = '_';
    out = std::copy(a.begin(), a.end(), out);
    std::copy(suffix.begin(), suffix.end(), out);
    return FindKey(std::string_view(key, length));
}

OrvWord Theme::Image() {
    // With no createImage service, or when it fails, this answers 0 and atlas_ stays for the next
    // call.
    if (!image_ && Program().services.createImage) {
        image_ = Program().services.createImage(atlas_.width, atlas_.height, atlas_.argb.data());
        // The program's bitmap holds its own copy of the pixels from now on.
        if (image_) atlas_ = {};
    }
    return image_;
}

}  // namespace orvane::runtime
