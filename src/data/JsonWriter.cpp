#include "data/JsonWriter.h"

#include <new>

#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// For each byte: 0 to copy it, else the letter after the backslash ('u' for \u00XX).
struct EscapeTable {
    char code[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 0x20; ++c) code[c] = 'u';
        code['\b'] = 'b';
        code['\t'] = 't';
        code['\n'] = 'n';
        code['\f'] = 'f';
        code['\r'] = 'r';
        code['\\'] = '\\';
        code['/'] = '/';
        code['"'] = '"';
    }
};
constexpr EscapeTable kEscapes;

class Writer {
  public:
    Writer(std::string& out, bool pretty, int& depth, bool escape)
        : out_(out), pretty_(pretty), depth_(depth), escape_(escape) {}

    void Write(const JsonNode* node) {
        switch (node->Type()) {
            case JsonType::Null:
                out_ += "null";
                break;
            case JsonType::Bool:
                out_ += node->BoolValue() ? "true" : "false";
                break;
            case JsonType::Double:
            case JsonType::Int64:
                // A number emptied by ClearNode holds 0 and has lost its text.
                if (node->ValueText().empty()) {
                    out_ += '0';
                } else {
                    out_ += node->ValueText();
                }
                break;
            case JsonType::Raw:
                out_ += node->ValueText();
                break;
            case JsonType::String:
                WriteQuoted(node->StringValue());
                break;
            case JsonType::Array:
                WriteArray(*node->List());
                break;
            case JsonType::Object:
                WriteObject(node->Table()->Order());
                break;
        }
    }

  private:
    void WriteQuoted(std::string_view text) {
        out_ += '"';
        if (escape_) {
            AppendEscapedJsonString(out_, text);
        } else {
            out_ += text;
        }
        out_ += '"';
    }

    void Indent() {
        if (pretty_ && depth_ > 0) out_.append(static_cast<std::size_t>(depth_), '\t');
    }

    void WriteArray(const NodeList& elements) {
        out_ += '[';
        ++depth_;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i > 0) out_ += ',';
            Write(elements[i].get());
        }
        --depth_;
        out_ += ']';
    }

    void WriteObject(const NodeList& members) {
        out_ += '{';
        if (pretty_) out_ += "\r\n";
        ++depth_;
        for (std::size_t i = 0; i < members.size(); ++i) {
            Indent();
            WriteQuoted(members[i]->Key());
            out_ += ':';
            Write(members[i].get());
            if (i + 1 < members.size()) out_ += ',';
            if (pretty_) out_ += "\r\n";
        }
        --depth_;
        Indent();
        out_ += '}';
    }

    std::string& out_;
    bool pretty_;
    int& depth_;
    bool escape_;
};

}  // namespace

void AppendEscapedJsonString(std::string& out, std::string_view text, bool escapeSlash) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char code = kEscapes.code[static_cast<unsigned char>(text[i])];
        if (code == 0 || (code == '/' && !escapeSlash)) continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        out += '\\';
        if (code != 'u') {
            out += code;
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += "u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    out.append(text.data() + run, text.size() - run);
}

std::string EscapeJsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    AppendEscapedJsonString(out, text);
    return out;
}

void SerializeNode(const JsonNode* node, std::string& out, bool pretty, int& depth, bool escape) {
    if (node) Writer(out, pretty, depth, escape).Write(node);
}

std::string SerializeToAnsi(const JsonNode* node, bool pretty, bool escape) {
    std::string out;
    try {
        int depth = 0;
        SerializeNode(node, out, pretty, depth, escape);
    } catch (const std::bad_alloc&) {
        return {};  // never a text with pieces left out
    }
    return out;
}

std::u16string SerializeToWide(const JsonNode* node, bool pretty, bool escape) {
    return text::Utf8ToUtf16(SerializeToAnsi(node, pretty, escape));
}

}  // namespace orvane
