#include "runtime/ThemeXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>

namespace orvane::runtime {

namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

bool Named(const xmlChar* text, const char* name) {
    return xmlStrcmp(text, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::string Text(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

void IgnoreError(void*, xmlErrorPtr) {}

// A malformed theme is answered with no theme, not with lines on the program's standard error. The
// program's own handler (libxml2 keeps one per thread) is given back afterwards.
class QuietErrors {
  public:
    QuietErrors() : handler_(xmlStructuredError), context_(xmlStructuredErrorContext) {
        xmlSetStructuredErrorFunc(nullptr, &IgnoreError);
    }
    ~QuietErrors() { xmlSetStructuredErrorFunc(context_, handler_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

  private:
    xmlStructuredErrorFunc handler_;
    void* context_;
};

}  // namespace

std::optional<std::vector<ThemePart>> ParseThemeXml(std::string_view xml) {
    if (xml.size() > INT_MAX) return std::nullopt;
    // No network, no external entities, no entity substitution; libxml2 caps entity growth itself.
    QuietErrors quiet;
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, options));
    if (!doc) return std::nullopt;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !Named(root->name, "Vx_DirectUI_ThemesPack")) return std::nullopt;

    std::vector<ThemePart> parts;
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (!Named(child->name, "common")) return std::nullopt;
        ThemePart part;
        bool named = false;
        for (const xmlAttr* attribute = child->properties; attribute; attribute = attribute->next) {
            xmlChar* value = xmlNodeListGetString(doc.get(), attribute->children, 1);
            std::string text = Text(value);
            xmlFree(value);
            if (Named(attribute->name, "name")) {
                part.name = std::move(text);
                named = true;
            } else {
                part.attributes.emplace_back(Text(attribute->name), std::move(text));
            }
        }
        if (!named || part.name.empty()) return std::nullopt;
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace orvane::runtime
