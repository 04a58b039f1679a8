/*
 * Node handles read and edit a libxml2 tree in place: each handle pairs a raw node with the shared
 * Tree, so the document outlives every handle. Reads follow libxml2's child, sibling and attribute
 * links directly, and counts and indexed lookups walk those lists from the start. Edits first
 * check that the nodes share one Tree, are kinds that can stand in a child list, and lie outside
 * attributes, entity content and the document type. Nodes that edits detach, and clones, go into
 * Tree::loose so their handles stay valid until the Tree frees them.
 */
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "platform/xml/Dom.h"
#include "platform/xml/Tree.h"

namespace orvane::xml {
namespace {

using detail::ToText;
using detail::ToXml;

// Both casts rely on libxml2's xmlAttr beginning with the same fields as xmlNode (type, name,
// children, parent, next, doc), so an attribute can travel as a node pointer.
xmlAttrPtr AsAttr(xmlNodePtr node) {
    return reinterpret_cast<xmlAttrPtr>(node);
}
xmlNodePtr AsNode(xmlAttrPtr attr) {
    return reinterpret_cast<xmlNodePtr>(attr);
}

// Gives prefix, colon and local name, e.g. "svg:rect"; an element in a default namespace has no
// prefix and gives just "rect".
std::string QualifiedName(const xmlChar* name, const xmlNs* ns) {
    std::string result = ToText(name);
    if (ns && ns->prefix) result = ToText(ns->prefix) + ":" + result;
    return result;
}

// Kinds that can stand in a child list and be moved around.
bool IsChildKind(const xmlNode* node) {
    switch (node->type) {
        case XML_ELEMENT_NODE:
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
        case XML_ENTITY_REF_NODE:
            return true;
        default:
            return false;
    }
}

// True when nothing above the node is anything but an element or the document: the content
// of entity declarations, attributes and the document type is not edited.
bool InEditableTree(const xmlNode* node) {
    // A node without a parent (made or removed) counts as editable, because the loop ends at once.
    for (const xmlNode* p = node->parent; p; p = p->parent) {
        if (p->type != XML_ELEMENT_NODE && p->type != XML_DOCUMENT_NODE) return false;
    }
    return true;
}

bool IsAncestorOrSelf(const xmlNode* ancestor, const xmlNode* node) {
    for (; node; node = node->parent) {
        if (node == ancestor) return true;
    }
    return false;
}

// The top of a document holds comments, processing instructions and at most one element.
bool FitsAtDocumentTop(const xmlNode* doc, const xmlNode* incoming, const xmlNode* replaced) {
    // Example: beside a comment and element E, appending a new element F fails. Appending E itself
    // passes, because E only moves to the end. Replacing E with F passes because E is the replaced
    // node.
    if (incoming->type == XML_COMMENT_NODE || incoming->type == XML_PI_NODE) return true;
    if (incoming->type != XML_ELEMENT_NODE) return false;
    for (const xmlNode* c = doc->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && c != replaced && c != incoming) return false;
    }
    return true;
}

// Appends without the text-node merging of xmlAddChild, which would free a node a handle
// may still name.
void LinkLast(xmlNodePtr parent, xmlNodePtr child) {
    // The caller must have unlinked child first; this only splices it in after parent->last.
    // xmlAddChild, appending text after a text node, would fold both into one node and free the
    // appended one.
    child->parent = parent;
    child->next = nullptr;
    child->prev = parent->last;
    if (parent->last) {
        parent->last->next = child;
    } else {
        parent->children = child;
    }
    parent->last = child;
}

xmlAttrPtr FindAttribute(xmlNodePtr element, std::string_view qualifiedName) {
    // Compares the full qualified name, so "x" does not find "p:x".
    for (xmlAttrPtr a = element->properties; a; a = a->next) {
        if (QualifiedName(a->name, a->ns) == qualifiedName) return a;
    }
    return nullptr;
}

void SetAttributeValue(xmlAttrPtr attr, const std::string& value) {
    // An attribute still on its element is rewritten through xmlSetNsProp, keyed by its own name
    // and namespace. A removed or cloned one has no element, so its text children are freed and
    // replaced by one new text node that points back at it.
    if (attr->parent) {
        xmlSetNsProp(attr->parent, attr->ns, attr->name, ToXml(value));
        return;
    }
    xmlFreeNodeList(attr->children);
    attr->children = attr->last = xmlNewDocText(attr->doc, ToXml(value));
    if (attr->children) attr->children->parent = AsNode(attr);
}

// Swallows XPath compile and evaluation reports, so a bad expression just yields no node.
void IgnoreXPathError(void*, xmlErrorPtr) {}

}  // namespace

Node::Node(std::shared_ptr<detail::Tree> tree, _xmlNode* node) : tree_(std::move(tree)), node_(node) {}

// Null gives an empty handle; otherwise the new handle shares tree_, which keeps the document
// alive.
Node Node::Wrap(_xmlNode* node) const {
    return node ? Node(tree_, node) : Node();
}

NodeKind Node::Kind() const {
    if (!node_) return NodeKind::None;
    switch (node_->type) {
        case XML_ELEMENT_NODE:
            return NodeKind::Element;
        case XML_ATTRIBUTE_NODE:
            return NodeKind::Attribute;
        case XML_TEXT_NODE:
            return NodeKind::Text;
        case XML_CDATA_SECTION_NODE:
            return NodeKind::CData;
        case XML_ENTITY_REF_NODE:
            return NodeKind::EntityReference;
        case XML_PI_NODE:
            return NodeKind::ProcessingInstruction;
        case XML_COMMENT_NODE:
            return NodeKind::Comment;
        case XML_DOCUMENT_NODE:
            return NodeKind::Document;
        case XML_DTD_NODE:
            return NodeKind::DocumentType;
        default:
            return NodeKind::Other;
    }
}

std::string Node::Name() const {
    switch (Kind()) {
        case NodeKind::None:
            return {};
        case NodeKind::Element:
            return QualifiedName(node_->name, node_->ns);
        case NodeKind::Attribute:
            return QualifiedName(node_->name, AsAttr(node_)->ns);
        case NodeKind::Text:
            return "#text";
        case NodeKind::CData:
            return "#cdata-section";
        case NodeKind::Comment:
            return "#comment";
        case NodeKind::Document:
            return "#document";
        default:
            return ToText(node_->name);
    }
}

std::string Node::Value() const {
    switch (Kind()) {
        case NodeKind::Text:
        case NodeKind::CData:
        case NodeKind::Comment:
        case NodeKind::ProcessingInstruction:
            return ToText(node_->content);
        case NodeKind::Attribute: {
            // An attribute's value lives in its text children; xmlNodeGetContent joins them into a
            // new buffer that must be freed here.
            xmlChar* value = xmlNodeGetContent(node_);
            std::string text = ToText(value);
            xmlFree(value);
            return text;
        }
        default:
            return {};
    }
}

bool Node::SetValue(std::string_view value) {
    const std::string text(value);
    switch (Kind()) {
        case NodeKind::Text:
        case NodeKind::CData:
        case NodeKind::Comment:
        case NodeKind::ProcessingInstruction:
            xmlNodeSetContentLen(node_, ToXml(text), static_cast<int>(text.size()));
            return true;
        case NodeKind::Attribute:
            SetAttributeValue(AsAttr(node_), text);
            return true;
        default:
            return false;
    }
}

Node Node::Parent() const {
    return node_ ? Wrap(node_->parent) : Node();
}

std::size_t Node::ChildCount() const {
    const NodeKind kind = Kind();
    // An attribute's children are the text nodes that hold its value, not content, so it reports
    // none.
    if (kind == NodeKind::None || kind == NodeKind::Attribute || kind == NodeKind::EntityReference) return 0;
    std::size_t count = 0;
    for (xmlNodePtr c = node_->children; c; c = c->next) ++count;
    return count;
}

Node Node::Child(std::size_t index) const {
    // The bounds check walks the list once and the seek walks it again, so indexing costs time
    // linear in the child count.
    if (index >= ChildCount()) return {};
    xmlNodePtr c = node_->children;
    while (index-- > 0) c = c->next;
    return Wrap(c);
}

Node Node::NextSibling() const {
    // An attribute's next link leads to the element's next attribute, which AttributeAt reaches
    // instead.
    if (!node_ || Kind() == NodeKind::Attribute) return {};
    return Wrap(node_->next);
}

Node Node::SelectSingle(std::string_view expression) const {
    if (!node_ || expression.empty()) return {};
    detail::PrepareLibrary();
    xmlXPathContextPtr context = xmlXPathNewContext(tree_->doc);
    if (!context) return {};
    context->error = IgnoreXPathError;
    const std::string text(expression);
    xmlXPathObjectPtr result = xmlXPathNodeEval(node_, ToXml(text), context);
    Node found;
    // Numbers, strings and booleans are no node set and give no node.
    if (result && result->type == XPATH_NODESET && !xmlXPathNodeSetIsEmpty(result->nodesetval)) {
        // Sorting puts the set in document order, so for "//b | //a" nodeTab[0] is whichever of
        // the two comes first in the file.
        xmlXPathNodeSetSort(result->nodesetval);
        xmlNodePtr first = result->nodesetval->nodeTab[0];
        // A namespace node is no tree node; it can't be handed out.
        if (first->type != XML_NAMESPACE_DECL) found = Wrap(first);
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return found;
}

std::size_t Node::AttributeCount() const {
    if (Kind() != NodeKind::Element) return 0;
    std::size_t count = 0;
    for (xmlAttrPtr a = node_->properties; a; a = a->next) ++count;
    return count;
}

Node Node::AttributeAt(std::size_t index) const {
    if (index >= AttributeCount()) return {};
    xmlAttrPtr a = node_->properties;
    while (index-- > 0) a = a->next;
    return Wrap(AsNode(a));
}

Node Node::Attribute(std::string_view qualifiedName) const {
    if (Kind() != NodeKind::Element) return {};
    return Wrap(AsNode(FindAttribute(node_, qualifiedName)));
}

bool Node::SetAttribute(std::string_view qualifiedName, std::string_view value) {
    const std::string name(qualifiedName);
    if (Kind() != NodeKind::Element || !detail::IsXmlName(name)) return false;
    // An existing attribute keeps its node, so handles to it see the new value.
    if (xmlAttrPtr existing = FindAttribute(node_, qualifiedName)) {
        SetAttributeValue(existing, std::string(value));
        return true;
    }
    return xmlSetProp(node_, ToXml(name), ToXml(std::string(value))) != nullptr;
}

bool Node::RemoveAttribute(std::string_view qualifiedName) {
    if (Kind() != NodeKind::Element) return false;
    if (xmlAttrPtr attr = FindAttribute(node_, qualifiedName)) {
        xmlUnlinkNode(AsNode(attr));
        // The detached attribute stays reachable through existing handles and is freed only with
        // the document.
        tree_->loose.insert(AsNode(attr));
    }
    return true;
}

bool Node::AppendChild(const Node& child) {
    const NodeKind kind = Kind();
    if ((kind != NodeKind::Element && kind != NodeKind::Document) || !InEditableTree(node_)) return false;
    if (!child || child.tree_ != tree_ || !IsChildKind(child.node_) || !InEditableTree(child.node_))
        return false;
    // Refuses to append an ancestor of this node, or the node itself, because that would make a
    // cycle.
    if (IsAncestorOrSelf(child.node_, node_)) return false;
    if (kind == NodeKind::Document && !FitsAtDocumentTop(node_, child.node_, nullptr)) return false;
    // Unlinking first detaches child from any old parent so LinkLast's precondition holds. A
    // formerly loose child keeps its set entry, which the destructor skips because the node now
    // has a parent.
    xmlUnlinkNode(child.node_);
    LinkLast(node_, child.node_);
    return true;
}

bool Node::Remove() {
    if (!node_ || !IsChildKind(node_) || !node_->parent || !InEditableTree(node_)) return false;
    xmlUnlinkNode(node_);
    tree_->loose.insert(node_);
    return true;
}

bool Node::ReplaceWith(const Node& replacement) {
    if (!node_ || !IsChildKind(node_) || !node_->parent || !InEditableTree(node_)) return false;
    const xmlNodePtr incoming = replacement.node_;
    // The ancestor test runs against node_'s parent, not node_, so the replacement may come from
    // inside node_: it is unlinked there first, then takes node_'s place.
    if (!replacement || replacement.tree_ != tree_ || incoming == node_ || !IsChildKind(incoming) ||
        !InEditableTree(incoming) || IsAncestorOrSelf(incoming, node_->parent)) {
        return false;
    }
    // node_ is passed as the replaced node, so an element may take the document element's place.
    if (node_->parent->type == XML_DOCUMENT_NODE && !FitsAtDocumentTop(node_->parent, incoming, node_)) {
        return false;
    }
    xmlUnlinkNode(incoming);
    xmlReplaceNode(node_, incoming);
    tree_->loose.insert(node_);
    return true;
}

bool Node::MoveChildrenTo(const Node& target) {
    if (Kind() != NodeKind::Element || !InEditableTree(node_)) return false;
    // Refuses a target that is this element or lies inside it, since the children would be moved
    // into themselves.
    if (target.Kind() != NodeKind::Element || target.tree_ != tree_ || !InEditableTree(target.node_) ||
        IsAncestorOrSelf(node_, target.node_)) {
        return false;
    }
    // Takes the current first child on each round until none is left. LinkLast keeps the order, so
    // with children a, b and target children c, the target ends with c, a, b.
    while (xmlNodePtr child = node_->children) {
        xmlUnlinkNode(child);
        LinkLast(target.node_, child);
    }
    return true;
}

Node Node::CloneShallow() const {
    if (!node_ || (!IsChildKind(node_) && node_->type != XML_ATTRIBUTE_NODE)) return {};
    // Mode 2 copies the node with its properties and namespaces but no children, bound to the same
    // document.
    xmlNodePtr copy = xmlDocCopyNode(node_, tree_->doc, 2);
    if (!copy) return {};
    // Recorded as loose so the copy is freed with the document if it is never placed.
    tree_->loose.insert(copy);
    return Wrap(copy);
}

}  // namespace orvane::xml
