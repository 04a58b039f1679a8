/*
 * Turns a JSON tree into text and escapes strings for JSON. A compile-time table maps each byte to
 * its escape letter, and AppendEscapedJsonString copies runs of plain bytes in one append,
 * escaping only marked ones. Writer walks the tree with a stack of frames, one per open container.
 * Write emits the opening marks and scalars, and Next emits separators, keys and closing marks.
 * SerializeToAnsi starts the walk at depth 0 and returns an empty text when memory runs out.
 */
#include "data/JsonWriter.h"

#include <new>
#include <vector>

#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// For each byte: 0 to copy it, else the letter after the backslash ('u' for \u00XX).
struct EscapeTable {
    // Bytes from 0x80 up stay 0, so UTF-8 sequences are copied unchanged.
    char code[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 0x20; ++c) code[c] = 'u';
        code['\b'] = 'b';
        code['\t'] = 't';
        code['\n'] = 'n';
        code['\f'] = 'f';
        code['\r'] = 'r';
        code['\\'] = '\\';
        // '/' is marked, but AppendEscapedJsonString escapes it only when escapeSlash is set.
        code['/'] = '/';
        code['"'] = '"';
    }
};
constexpr EscapeTable kEscapes;

// Writes a tree with a list of open containers instead of recursion, so no depth of tree can
// exhaust the stack.
class Writer {
  public:
    // depth_ refers to the caller's counter. It rises on each open and falls on each close, so
    // after a complete walk it is back at its start value.
    Writer(std::string& out, bool pretty, int& depth, bool escape)
        : out_(out), pretty_(pretty), depth_(depth), escape_(escape) {}

    void Write(const JsonNode* node) {
        std::vector<Frame> open;
        // Each pass writes one node. A container opens a frame and its children come later from
        // Next, while a scalar is written whole.
        while (node) {
            if (const NodeList* elements = node->List()) {
                out_ += '[';
                ++depth_;
                open.push_back({elements, 0, false});
            } else if (const MemberTable* table = node->Table()) {
                out_ += '{';
                // In pretty mode only objects break lines; array elements stay on one line.
                if (pretty_) out_ += "\r\n";
                ++depth_;
                open.push_back({&table->Order(), 0, true});
            } else {
                WriteScalar(node);
            }
            // Next also writes separators and closing marks, so when it returns null every
            // container has been closed.
            node = Next(open);
        }
    }

  private:
    struct Frame {
        // The children being written; for an object, its members in table order.
        const NodeList* children;
        // Index of the next child to write. Above 0 means a child has been written, so a separator
        // may be due.
        std::size_t next;
        // Objects get keys, indents and, when pretty, line breaks; arrays get none of these.
        bool object;
    };

    // Closes what is complete and opens the next child to write: the child, or none at the end.
    const JsonNode* Next(std::vector<Frame>& open) {
        while (!open.empty()) {
            Frame& frame = open.back();
            const std::size_t count = frame.children->size();
            // A pretty object {a:1,b:2} at depth 0 comes out as {, newline, tab "a":1, comma,
            // newline, tab "b":2, newline, }. A newline follows every member, and a comma follows
            // all but the last.
            if (frame.next > 0) {
                if (frame.next < count) out_ += ',';
                if (frame.object && pretty_) out_ += "\r\n";
            }
            if (frame.next < count) {
                const JsonNode* child = (*frame.children)[frame.next++].get();
                if (frame.object) {
                    Indent();
                    WriteKey(child->Key());
                    out_ += ':';
                }
                return child;
            }
            // Depth drops before the indent so the closing brace lines up with the parent's
            // members.
            --depth_;
            if (frame.object) {
                Indent();
                out_ += '}';
            } else {
                out_ += ']';
            }
            open.pop_back();
        }
        return nullptr;
    }

    void WriteScalar(const JsonNode* node) {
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
            // Containers are written by Write and Next, never here.
            case JsonType::Object:
                break;
        }
    }

    void WriteQuoted(std::string_view text) {
        out_ += '"';
        if (escape_) {
            AppendEscapedJsonString(out_, text);
        } else {
            out_ += text;
        }
        out_ += '"';
    }

    // The reader trims the blanks around a key's text, so spaces at either end are written as
    // escapes, which it keeps.
    void WriteKey(std::string_view key) {
        if (!escape_) return WriteQuoted(key);
        std::size_t lead = 0, trail = 0;
        while (lead < key.size() && key[lead] == ' ') ++lead;
        while (trail < key.size() - lead && key[key.size() - 1 - trail] == ' ') ++trail;
        out_ += '"';
        for (std::size_t i = 0; i < lead; ++i) out_ += "\\u0020";
        AppendEscapedJsonString(out_, key.substr(lead, key.size() - lead - trail));
        for (std::size_t i = 0; i < trail; ++i) out_ += "\\u0020";
        out_ += '"';
    }

    void Indent() {
        if (pretty_ && depth_ > 0) out_.append(static_cast<std::size_t>(depth_), '\t');
    }

    std::string& out_;
    bool pretty_;
    int& depth_;
    bool escape_;
};

}  // namespace

void AppendEscapedJsonString(std::string& out, std::string_view text, bool escapeSlash) {
    // run marks the start of the bytes not yet copied; they are appended in one piece when an
    // escape or the end is reached.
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
    // A null node writes nothing.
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
    // An out-of-memory failure gives empty UTF-8, and so an empty UTF-16 text too.
    return text::Utf8ToUtf16(SerializeToAnsi(node, pretty, escape));
}

}  // namespace orvane
