#include <libxml/encoding.h>
#include <libxml/xmlsave.h>

#include "platform/text/Encoding.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Tree.h"

namespace orvane::xml {
namespace {

int AppendToString(void* context, const char* buffer, int length) {
    static_cast<std::string*>(context)->append(buffer, static_cast<std::size_t>(length));
    return length;
}

int CloseNothing(void*) {
    return 0;
}

// Each node at the top of the document, in the given ASCII-compatible encoding, followed by
// CR LF. Nodes are written as they are, without added indentation.
std::string Serialize(xmlDocPtr doc, const char* encoding) {
    detail::PrepareLibrary();
    std::string out;
    xmlSaveCtxtPtr save =
        xmlSaveToIO(AppendToString, CloseNothing, &out, encoding, XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    if (!save) return out;
    for (xmlNodePtr child = doc->children; child; child = child->next) {
        xmlSaveTree(save, child);
        xmlSaveFlush(save);
        out += "\r\n";
    }
    xmlSaveClose(save);
    return out;
}

// The value of the encoding pseudo-attribute of the declaration, "" when there is none.
std::string DeclaredEncoding(xmlDocPtr doc) {
    const xmlNode* first = doc->children;
    if (!first || first->type != XML_PI_NODE || detail::ToText(first->name) != "xml") return {};
    const std::string content = detail::ToText(first->content);
    std::size_t at = content.find("encoding");
    if (at == std::string::npos) return {};
    at = content.find_first_not_of(" \t\r\n", at + 8);
    if (at == std::string::npos || content[at] != '=') return {};
    at = content.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string::npos || (content[at] != '"' && content[at] != '\'')) return {};
    const std::size_t end = content.find(content[at], at + 1);
    if (end == std::string::npos) return {};
    return content.substr(at + 1, end - at - 1);
}

std::string Utf16Bytes(std::string_view utf8, bool bigEndian, bool byteOrderMark) {
    std::string out = byteOrderMark ? "\xFF\xFE" : "";
    for (char16_t unit : text::Utf8ToUtf16(utf8)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

}  // namespace

std::string Document::Markup() const {
    return Serialize(tree_->doc, "UTF-8");
}

std::string Document::MarkupForFile() const {
    const std::string declared = text::AsciiLowerCopy(DeclaredEncoding(tree_->doc));
    // Plain UTF-16 is written little-endian with a byte-order mark, as UTF-16 files are
    // written on the desktop; a declaration that names the byte order gets that order, and no
    // mark, so the file reads back as it declares.
    if (declared == "utf-16" || declared == "utf-16le") {
        return Utf16Bytes(Markup(), false, declared == "utf-16");
    }
    if (declared == "utf-16be") return Utf16Bytes(Markup(), true, false);
    const bool asciiCompatible = !declared.empty() && !declared.starts_with("utf-16") &&
                                 !declared.starts_with("utf-32") && !declared.starts_with("ucs");
    if (asciiCompatible) {
        if (xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(declared.c_str())) {
            xmlCharEncCloseFunc(handler);
            return Serialize(tree_->doc, declared.c_str());
        }
    }
    return Markup();
}

}  // namespace orvane::xml
