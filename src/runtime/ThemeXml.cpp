#include "runtime/ThemeXml.h"

#include <expat.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

namespace orvane::runtime {

namespace {

// The encoding the XML declaration names, if the text starts with one.
std::string_view DeclaredEncoding(std::string_view xml) {
    if (!xml.starts_with("<?xml")) return {};
    const std::string_view declaration = xml.substr(0, xml.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 8);
    if (at == std::string_view::npos || declaration[at] != '=') return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return {};
    const std::size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos) return {};
    return declaration.substr(at + 1, end - at - 1);
}

bool SameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Encodings in which a byte below 0x80 is the ASCII character: text of such bytes alone reads the
// same as UTF-8, and needs no converter (loading one is a module of the C library's, opened
// for the theme on every start).
bool AsciiCompatible(std::string_view encoding) {
    for (const std::string_view known : {"gb2312", "gbk", "gb18030", "euc-cn", "us-ascii"})
        if (SameAscii(encoding, known)) return true;
    return false;
}

bool AllAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// `text` from `encoding` to UTF-8 through the system's converters; none when the encoding is
// unknown or a byte sequence is not of it.
std::optional<std::string> ToUtf8(std::string_view text, const std::string& encoding) {
    const iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t written = 0;
    bool ok = true;
    while (ok) {
        char* to = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = iconv(converter, &in, &inLeft, &to, &outLeft);
        written = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) break;
        ok = errno == E2BIG;
        if (ok) out.resize(out.size() * 2);
    }
    iconv_close(converter);
    if (!ok) return std::nullopt;
    out.resize(written);
    return out;
}

// Element and attribute names arrive as "namespace<kSeparator>local" when they have a namespace;
// only the local name counts, as it always has for themes.
constexpr char kSeparator = '\x01';  // never in an XML document, so never in a namespace name

std::string_view LocalName(const XML_Char* name) {
    const std::string_view full(name);
    const std::size_t separator = full.rfind(kSeparator);
    return separator == std::string_view::npos ? full : full.substr(separator + 1);
}

struct Reader {
    XML_Parser parser = nullptr;
    int depth = 0;
    bool rejected = false;
    std::vector<ThemePart> parts;

    void Reject() {
        rejected = true;
        XML_StopParser(parser, XML_FALSE);
    }

    void Start(const XML_Char* name, const XML_Char** attributes) {
        const int level = depth++;
        if (level == 0) {
            if (LocalName(name) != "Vx_DirectUI_ThemesPack") Reject();
            return;
        }
        if (level > 1) return;  // what lies inside a part is not read
        if (LocalName(name) != "common") return Reject();
        ThemePart part;
        bool named = false;
        // Only the attributes written in the tag: none that a document type adds by default.
        const int specified = XML_GetSpecifiedAttributeCount(parser);
        for (int i = 0; i < specified; i += 2) {
            const std::string_view attribute = LocalName(attributes[i]);
            if (attribute == "name") {
                part.name = attributes[i + 1];
                named = true;
            } else {
                part.attributes.emplace_back(std::string(attribute), attributes[i + 1]);
            }
        }
        if (!named || part.name.empty()) return Reject();
        parts.push_back(std::move(part));
    }
};

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::optional<std::vector<ThemePart>> ParseThemeXml(std::string_view xml) {
    if (xml.size() > INT_MAX) return std::nullopt;
    // Expat reads UTF-8 and UTF-16 itself; any other declared encoding (the themes' own is gb2312)
    // is converted first and the parser told so. Expat loads no external entity without a
    // handler, and caps entity growth itself.
    std::optional<std::string> converted;
    bool readAsUtf8 = false;
    const std::string encoding(DeclaredEncoding(xml));
    if (!encoding.empty() && !SameAscii(encoding, "UTF-8") && !SameAscii(encoding, "UTF-16")) {
        readAsUtf8 = true;
        if (!AsciiCompatible(encoding) || !AllAscii(xml)) {
            converted = ToUtf8(xml, encoding);
            if (!converted || converted->size() > INT_MAX) return std::nullopt;
            xml = *converted;
        }
    }
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(
        XML_ParserCreateNS(readAsUtf8 ? "UTF-8" : nullptr, kSeparator));
    if (!parser) return std::nullopt;
    Reader reader;
    reader.parser = parser.get();
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            static_cast<Reader*>(data)->Start(name, attributes);
        },
        [](void* data, const XML_Char*) { --static_cast<Reader*>(data)->depth; });
    const bool parsed =
        XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
    if (!parsed || reader.rejected) return std::nullopt;
    return std::move(reader.parts);
}

}  // namespace orvane::runtime
