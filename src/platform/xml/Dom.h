// XML documents as a tree of nodes, read and edited in place.
//
// Loading never touches the network and never loads external entities or DTDs; entity
// references stay references. Text nodes that hold only white space are dropped on load, and a
// document that begins with an XML declaration keeps it as its first child node (a processing
// instruction named "xml"), so positions of the document's children count it.
//
// Nodes are handles. A handle keeps its document alive, and a node taken out of the tree (or
// made and not yet put in) stays valid until the document goes. A document and its nodes
// belong to one thread. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct _xmlNode;

namespace orvane::xml {

namespace detail {
struct Tree;
}

enum class NodeKind {
    None,
    Element,
    Attribute,
    Text,
    CData,
    EntityReference,
    ProcessingInstruction,
    Comment,
    Document,
    DocumentType,
    Other,
};

class Node {
  public:
    Node() = default;
    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const Node& other) const { return node_ == other.node_; }

    NodeKind Kind() const;
    // The qualified name of an element or attribute, the target of a processing instruction,
    // or "#text", "#cdata-section", "#comment", "#document".
    std::string Name() const;
    // The text of a text, CDATA, comment, processing-instruction or attribute node; "" for
    // the others.
    std::string Value() const;
    // False for a node that has no value of its own (element, document).
    bool SetValue(std::string_view value);

    Node Parent() const;
    // Child nodes, counted from 0. Attributes and entity references show none.
    std::size_t ChildCount() const;
    Node Child(std::size_t index) const;
    Node NextSibling() const;
    // The first node, in document order, that an XPath 1.0 expression selects from this node;
    // no node when it selects none or doesn't compile.
    Node SelectSingle(std::string_view expression) const;

    // An element's attributes in document order; none for other kinds.
    std::size_t AttributeCount() const;
    Node AttributeAt(std::size_t index) const;
    Node Attribute(std::string_view qualifiedName) const;
    // Creates the attribute when it is missing. False when this is no element or the name is
    // not an XML name.
    bool SetAttribute(std::string_view qualifiedName, std::string_view value);
    // True for an element, whether or not it had the attribute.
    bool RemoveAttribute(std::string_view qualifiedName);

    // Edits. A node that is moved is first taken from where it was; a move that would put a
    // node inside itself, or a second element at the top of the document, is refused.
    bool AppendChild(const Node& child);
    bool Remove();
    bool ReplaceWith(const Node& replacement);
    // Moves every child of this node to the end of `target`'s children, in order.
    bool MoveChildrenTo(const Node& target);
    // A copy with the attributes and without the children, not yet in the tree.
    Node CloneShallow() const;

  private:
    friend class Document;
    friend struct detail::Tree;
    Node(std::shared_ptr<detail::Tree> tree, _xmlNode* node);
    Node Wrap(_xmlNode* node) const;

    std::shared_ptr<detail::Tree> tree_;
    _xmlNode* node_ = nullptr;
};

struct ParseResult;

enum class TextEncoding {
    AsDeclared,  // bytes from outside: the declaration or a byte-order mark names the encoding
    Utf8,        // the program's own text: UTF-8 whatever the declaration says
};

class Document {
  public:
    static ParseResult Parse(std::string_view text, TextEncoding encoding, std::string url = {});
    // Reads a local file (up to `maxBytes`); its url is the path.
    static ParseResult ParseFile(const std::string& path, std::size_t maxBytes = 64u << 20);

    // The document node, and its element.
    Node Root() const;
    Node DocumentElement() const;

    // New nodes, not yet in the tree. No node for a name that is not an XML name.
    Node CreateElement(std::string_view qualifiedName) const;
    Node CreateText(std::string_view text) const;
    Node CreateCData(std::string_view text) const;

    // The text of every text and CDATA node, in document order.
    std::string Text() const;
    // The markup as UTF-8 text: each node at the top of the document followed by CR LF.
    std::string Markup() const;
    // The same markup in the encoding the declaration names (UTF-8 when it names none, or one
    // this program can't write); characters the encoding lacks become character references.
    std::string MarkupForFile() const;

    const std::string& Url() const;

  private:
    explicit Document(std::shared_ptr<detail::Tree> tree) : tree_(std::move(tree)) {}
    std::shared_ptr<detail::Tree> tree_;
};

struct ParseResult {
    std::optional<Document> document;
    std::string error;  // why it failed; empty on success
};

}  // namespace orvane::xml
