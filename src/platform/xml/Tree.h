// What a document handle and its node handles share: the libxml2 document and the nodes that
// are out of its tree but still belong to it. Internal to the XML layer.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <unordered_set>

namespace orvane::xml::detail {

struct Tree {
    Tree(xmlDocPtr doc, std::string url) : doc(doc), url(std::move(url)) {}
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    xmlDocPtr doc;
    std::string url;
    // Nodes taken out of the tree or made for it. Those still without a parent when the
    // document goes are freed with it; the others went back into a tree that frees them.
    std::unordered_set<xmlNodePtr> loose;
};

// Sets up libxml2 once per process (no external entity is ever loaded) and keeps its error
// reports off the calling thread's standard error.
void PrepareLibrary();

std::string ToText(const xmlChar* text);
// An XML name in valid UTF-8 (libxml2's own check lets broken byte sequences through).
bool IsXmlName(const std::string& name);
const xmlChar* ToXml(const std::string& text);

}  // namespace orvane::xml::detail
