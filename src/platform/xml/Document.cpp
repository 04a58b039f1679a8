#include <libxml/parser.h>
#include <libxml/tree.h>

#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Tree.h"

namespace orvane::xml {
namespace {

using detail::ToText;
using detail::ToXml;

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBlank(const xmlChar* text) {
    for (; text && *text; ++text) {
        if (!IsXmlSpace(static_cast<char>(*text))) return false;
    }
    return true;
}

// Drops the text nodes that hold only white space from the elements' content (the content of
// entity declarations is left as it is).
void DropBlankText(xmlNodePtr parent) {
    xmlNodePtr child = parent->children;
    while (child) {
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE && IsBlank(child->content)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            DropBlankText(child);
        }
        child = next;
    }
}

// The declaration's pseudo-attributes as they were written, when the text starts with one in
// an ASCII-compatible encoding; otherwise rebuilt from what the parser read.
std::string DeclarationContent(std::string_view text, const xmlDoc* doc) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.size() > 5 && text.starts_with("<?xml") && IsXmlSpace(text[5])) {
        const auto end = text.find("?>");
        if (end != std::string_view::npos) {
            std::string_view content = text.substr(5, end - 5);
            while (!content.empty() && IsXmlSpace(content.front())) content.remove_prefix(1);
            while (!content.empty() && IsXmlSpace(content.back())) content.remove_suffix(1);
            return std::string(content);
        }
    }
    std::string content = "version=\"" + (doc->version ? ToText(doc->version) : std::string("1.0")) + "\"";
    if (doc->encoding) content += " encoding=\"" + ToText(doc->encoding) + "\"";
    if (doc->standalone >= 0) content += doc->standalone ? " standalone=\"yes\"" : " standalone=\"no\"";
    return content;
}

// Keeps the declaration as the document's first child, where callers count it.
void KeepDeclaration(std::string_view text, xmlDocPtr doc) {
    if (doc->standalone == -1) return;  // the text had no declaration
    xmlNodePtr declaration = xmlNewDocPI(doc, BAD_CAST "xml", ToXml(DeclarationContent(text, doc)));
    if (!declaration) return;
    if (doc->children) {
        xmlAddPrevSibling(doc->children, declaration);
    } else {
        xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), declaration);
    }
}

std::string ErrorText(xmlParserCtxtPtr context) {
    const xmlError* error = xmlCtxtGetLastError(context);
    if (!error || !error->message) return "the text is not well-formed XML";
    std::string message = error->message;
    while (!message.empty() && IsXmlSpace(message.back())) message.pop_back();
    return "line " + text::FormatInt(error->line) + ": " + message;
}

}  // namespace

ParseResult Document::Parse(std::string_view text, TextEncoding encoding, std::string url) {
    detail::PrepareLibrary();
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return {std::nullopt, "the text is too large"};
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) return {std::nullopt, "out of memory"};
    // No network, no DTD loading, no entity substitution: references stay references.
    int options = XML_PARSE_NONET | XML_PARSE_NODICT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const char* forced = nullptr;
    if (encoding == TextEncoding::Utf8) {
        options |= XML_PARSE_IGNORE_ENC;
        forced = "UTF-8";
    }
    xmlDocPtr doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()),
                                      url.empty() ? nullptr : url.c_str(), forced, options);
    ParseResult result;
    if (!doc) {
        result.error = ErrorText(context);
    } else {
        DropBlankText(reinterpret_cast<xmlNodePtr>(doc));
        KeepDeclaration(text, doc);
        result.document = Document(std::make_shared<detail::Tree>(doc, std::move(url)));
    }
    xmlFreeParserCtxt(context);
    return result;
}

ParseResult Document::ParseFile(const std::string& path, std::size_t maxBytes) {
    const auto bytes = files::ReadFile(path, maxBytes);
    if (!bytes) return {std::nullopt, "cannot read " + path};
    return Parse(*bytes, TextEncoding::AsDeclared, path);
}

Node Document::Root() const {
    return Node(tree_, reinterpret_cast<xmlNodePtr>(tree_->doc));
}

Node Document::DocumentElement() const {
    xmlNodePtr element = xmlDocGetRootElement(tree_->doc);
    return element ? Node(tree_, element) : Node();
}

Node Document::CreateElement(std::string_view qualifiedName) const {
    const std::string name(qualifiedName);
    if (xmlValidateName(ToXml(name), 0) != 0) return {};
    xmlNodePtr element = xmlNewDocNode(tree_->doc, nullptr, ToXml(name), nullptr);
    if (!element) return {};
    tree_->loose.insert(element);
    return Node(tree_, element);
}

Node Document::CreateText(std::string_view text) const {
    xmlNodePtr node = xmlNewDocTextLen(tree_->doc, reinterpret_cast<const xmlChar*>(text.data()),
                                       static_cast<int>(text.size()));
    if (!node) return {};
    tree_->loose.insert(node);
    return Node(tree_, node);
}

Node Document::CreateCData(std::string_view text) const {
    xmlNodePtr node = xmlNewCDataBlock(tree_->doc, reinterpret_cast<const xmlChar*>(text.data()),
                                       static_cast<int>(text.size()));
    if (!node) return {};
    tree_->loose.insert(node);
    return Node(tree_, node);
}

std::string Document::Text() const {
    xmlChar* content = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(tree_->doc));
    std::string text = ToText(content);
    xmlFree(content);
    return text;
}

const std::string& Document::Url() const {
    return tree_->url;
}

}  // namespace orvane::xml
