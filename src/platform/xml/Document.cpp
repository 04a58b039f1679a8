#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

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

bool IsCData(const xmlNode* node) {
    return node && node->type == XML_CDATA_SECTION_NODE;
}

// Drops the text nodes that hold only white space from the elements' content (the content of
// entity declarations is left as it is). One between two CDATA sections stays: without it they
// would be written next to each other and read back as one.
void DropBlankText(xmlNodePtr parent) {
    xmlNodePtr child = parent->children;
    while (child) {
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE && IsBlank(child->content) &&
            !(IsCData(child->prev) && IsCData(next))) {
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

// Entity references stay references, so what they stand for is rebuilt whenever the text is
// read: a few lines of nested entities can stand for gigabytes. At load, the text that all
// references add is bounded, and so is the count of references in one attribute value
// (reading one joins its pieces one after the other, in time that grows with the square).
constexpr std::size_t kMaxEntityText = 1u << 20;
constexpr int kMaxAttributeReferences = 64;

class EntityExpansion {
  public:
    explicit EntityExpansion(xmlDocPtr doc) : doc_(doc) {}

    // False when the document's references stand for more than the bounds allow.
    bool Bounded() {
        std::vector<xmlNodePtr> pending = {reinterpret_cast<xmlNodePtr>(doc_)};
        while (!pending.empty()) {
            xmlNodePtr node = pending.back();
            pending.pop_back();
            if (node->type == XML_ENTITY_REF_NODE) Add(EntitySize(node));
            if (node->type == XML_ELEMENT_NODE) {
                for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
                    int references = 0;
                    for (xmlNodePtr piece = attr->children; piece; piece = piece->next) {
                        if (piece->type != XML_ENTITY_REF_NODE) continue;
                        if (++references > kMaxAttributeReferences) return false;
                        Add(EntitySize(piece));
                    }
                }
            }
            if (total_ > kMaxEntityText) return false;
            if (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE)
                for (xmlNodePtr child = node->children; child; child = child->next) pending.push_back(child);
        }
        return true;
    }

  private:
    static constexpr std::size_t kTooLarge = kMaxEntityText + 1;

    void Add(std::size_t size) { total_ = std::min(total_ + size, kTooLarge); }

    // The length of the text a reference stands for (kTooLarge for more, or for a loop).
    std::size_t EntitySize(xmlNodePtr reference) {
        xmlEntityPtr entity = xmlGetDocEntity(doc_, reference->name);
        if (!entity) return 0;
        if (auto known = sizes_.find(entity); known != sizes_.end()) return known->second;
        sizes_[entity] = kTooLarge;  // a reference to itself on the way down is a loop
        std::size_t size = entity->children  ? ListSize(entity->children)
                           : entity->content ? xmlStrlen(entity->content)
                                             : 0;
        return sizes_[entity] = std::min(size, kTooLarge);
    }

    std::size_t ListSize(xmlNodePtr first) {
        std::size_t size = 0;
        for (xmlNodePtr node = first; node && size < kTooLarge; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
                size += static_cast<std::size_t>(xmlStrlen(node->content));
            else if (node->type == XML_ENTITY_REF_NODE)
                size += EntitySize(node);
            else if (node->type == XML_ELEMENT_NODE)
                size += ListSize(node->children);
        }
        return std::min(size, kTooLarge);
    }

    xmlDocPtr doc_;
    std::size_t total_ = 0;
    std::unordered_map<xmlEntityPtr, std::size_t> sizes_;
};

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
    } else if (!EntityExpansion(doc).Bounded()) {
        xmlFreeDoc(doc);
        result.error = "the entity references stand for too much text";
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
    if (!detail::IsXmlName(name)) return {};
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
