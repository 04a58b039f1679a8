/*
 * Holds the process-wide libxml2 setup, frees a document together with its leftover nodes, and
 * casts between std::string and libxml2's xmlChar text.
 */
#include "platform/xml/Tree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <mutex>
#include <vector>

#include "platform/text/Encoding.h"

namespace orvane::xml::detail {
namespace {

// Installed as the external entity loader, so every request for an external entity or DTD gets no
// input.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

void IgnoreError(void*, xmlErrorPtr) {}

}  // namespace

Tree::~Tree() {
    // Collect first: freeing one loose subtree may free other loose nodes inside it.
    std::vector<xmlNodePtr> roots;
    for (xmlNodePtr node : loose) {
        // A loose node with a parent sits inside the tree or inside another loose subtree, and is
        // freed from there.
        if (node->parent == nullptr) roots.push_back(node);
    }
    for (xmlNodePtr node : roots) xmlFreeNode(node);
    xmlFreeDoc(doc);
}

void PrepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternalEntity);
    });
    // The flag is per thread, so each calling thread installs the silent handler for itself, once.
    thread_local bool quiet = false;
    if (!quiet) {
        xmlSetStructuredErrorFunc(nullptr, IgnoreError);
        quiet = true;
    }
}

std::string ToText(const xmlChar* text) {
    return text ? std::string(reinterpret_cast<const char*>(text)) : "";
}

bool IsXmlName(const std::string& name) {
    return text::IsValidUtf8(name) && xmlValidateName(ToXml(name), 0) == 0;
}

const xmlChar* ToXml(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

}  // namespace orvane::xml::detail
