/*
 * Implements XmlDocument on top of the xml DOM. Every call that takes a path first resolves it
 * with ResolveNodePath and then acts on the node found, so a missing document or an unresolved
 * path leaves an empty node for the rest of the call to act on. Loading clears the held document
 * first, so a failed load leaves none. Save is the one place that reports to the user, through the
 * message hook set with SetXmlMessageHook; that hook is global state shared by every document, so
 * a mutex guards it.
 */
#include "data/XmlDocument.h"

#include <mutex>

#include "data/XmlNodePath.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// CreateDocument replaces each '!' with the root name, which gives the declaration line and an
// empty root element.
constexpr std::string_view kNewDocumentTemplate = "<?xml version=\"1.0\"?>\r\n<!></!>";
// Shown by Save when no path is given and the document has no url.
constexpr const char* kSaveNeedsPath = "导出到文件() 命令需要提供在保存的文件位置";

// hookMutex guards messageHook, the single hook that all documents and threads share.
std::mutex hookMutex;
XmlMessageHook messageHook;

void ShowMessage(const std::string& text) {
    // The hook is copied under the lock and called after the lock is released, so a hook that
    // itself calls SetXmlMessageHook doesn't deadlock on the mutex.
    XmlMessageHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = messageHook;
    }
    // With no hook installed the message is dropped.
    if (hook) hook(text);
}

// "scheme://...": an address, not a path.
bool HasUrlScheme(std::string_view source) {
    const std::size_t colon = source.find("://");
    if (colon == std::string_view::npos || colon < 2) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = source[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

// The n of a name "?n" (the first character dropped, then the leading digits); 0 when none.
std::size_t AttributeNumber(std::string_view name) {
    std::size_t n = 0;
    for (char c : name.substr(1)) {
        // Reading stops at the first non-digit, and the cap stops the count before it can
        // overflow. For example, "@12" gives 12, while "@" and "@x" give 0.
        if (c < '0' || c > '9' || n > 100000000) break;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

}  // namespace

void InitLayoutCom(XmlDocument& document) {
    // Only the word is reset; any document held is left as it is.
    document.objectWord = 0;
}

void SetXmlMessageHook(XmlMessageHook hook) {
    std::lock_guard lock(hookMutex);
    // The hook is moved in under the lock, so ShowMessage never copies a half-assigned hook.
    messageHook = std::move(hook);
}

void XmlDocument::Shutdown() {
    // Called by the destructor and by DestroyInstance; it drops only this object's optional
    // document.
    objectWord = 0;
    Clear();
}

bool XmlDocument::CreateDocument(std::string_view rootName) {
    std::string text(kNewDocumentTemplate);
    // The search resumes after the inserted name, so a '!' inside rootName is not replaced again.
    // For example, "root" gives "<?xml version=\"1.0\"?>\r\n<root></root>".
    for (std::size_t at = text.find('!'); at != std::string::npos;
         at = text.find('!', at + rootName.size())) {
        text.replace(at, 1, rootName);
    }
    // If the root name doesn't parse as an element name, LoadXml fails and no document is held.
    return LoadXml(text);
}

bool XmlDocument::LoadFile(const std::string& source) {
    // Cleared before anything else, so a refused address or a failed parse leaves the object with
    // no document.
    Clear();
    if (HasUrlScheme(source)) return false;
    xml::ParseResult result = xml::Document::ParseFile(source);
    document_ = std::move(result.document);
    return document_.has_value();
}

bool XmlDocument::LoadXml(std::string_view bytes) {
    Clear();
    // The bytes are made valid UTF-8 first and parsed as UTF-8, whatever encoding the declaration
    // names.
    xml::ParseResult result = xml::Document::Parse(text::SanitizeUtf8(bytes), xml::TextEncoding::Utf8);
    document_ = std::move(result.document);
    return document_.has_value();
}

bool XmlDocument::LoadXml(const ByteArray& bytes) {
    return LoadXml(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool XmlDocument::Save(std::optional<std::string> path) {
    if (!path) {
        // The url is trimmed of ordinary and full-width spaces at both ends, the same way node
        // paths are.
        path = std::string(TrimPathSpaces(GetUrl()));
        if (path->empty()) {
            ShowMessage(kSaveNeedsPath);
            return false;
        }
    }
    // An empty path that the caller gave explicitly fails here, without the message.
    if (!document_ || path->empty()) return false;
    // Edits can leave a document whose markup no longer loads (a declaration rewritten, an
    // encoding the writer can't produce): such a save would destroy the old file for one
    // nobody can read, so it is refused and the old file stays.
    std::string bytes = document_->MarkupForFile();
    // The markup is parsed back with the encoding it declares before anything is written, so only
    // markup that loads again reaches the file.
    if (!xml::Document::Parse(bytes, xml::TextEncoding::AsDeclared).document) return false;
    return files::WriteFileAtomic(*path, bytes);
}

std::string XmlDocument::GetText() const {
    return document_ ? document_->Text() : "";
}

ByteArray XmlDocument::GetXml() const {
    return document_ ? ToBytes(document_->Markup()) : ByteArray();
}

std::string XmlDocument::GetUrl() const {
    return document_ ? document_->Url() : "";
}

XmlNode XmlDocument::NodeByPath(std::string_view path) const {
    return document_ ? ResolveNodePath(*document_, path) : XmlNode();
}

bool XmlDocument::SetAttributeText(std::string_view path, std::string_view name, std::string_view value) {
    // Only an existing attribute is changed: when Attribute finds none, the call returns false.
    XmlNode attribute = NodeByPath(path).Attribute(name);
    return attribute && attribute.SetValue(value);
}

bool XmlDocument::SetNodeValue(std::string_view path, std::string_view value) {
    // Child(0) is the node's first child, normally its text. An element with no children gives
    // false instead of gaining a text node.
    XmlNode first = NodeByPath(path).Child(0);
    return first && first.SetValue(value);
}

bool XmlDocument::RenameNode(std::string_view path, std::string_view newName) {
    XmlNode node = NodeByPath(path);
    if (!node) return false;
    // The new element is put in the old one's place before anything is copied, so a failed
    // replacement leaves the tree unchanged.
    XmlNode renamed = document_->CreateElement(newName);
    if (!renamed || !node.ReplaceWith(renamed)) return false;
    // The renamed element takes over everything the old one held: attributes, text and
    // child elements alike.
    for (std::size_t i = 0; i < node.AttributeCount(); ++i) {
        XmlNode attribute = node.AttributeAt(i);
        renamed.SetAttribute(attribute.Name(), attribute.Value());
    }
    node.MoveChildrenTo(renamed);
    return true;
}

bool XmlDocument::AddNode(std::string_view path, std::string_view name, std::string_view text, bool cdata) {
    XmlNode parent = NodeByPath(path);
    if (!parent) return false;
    XmlNode element = document_->CreateElement(name);
    if (!element) return false;
    // A CDATA section is added even for empty text, but plain text only when it is non-empty. So
    // AddNode(path, "x") gives an element with no children.
    if (cdata) {
        element.AppendChild(document_->CreateCData(text));
    } else if (!text.empty()) {
        element.AppendChild(document_->CreateText(text));
    }
    return parent.AppendChild(element);
}

bool XmlDocument::RemoveNode(std::string_view path) {
    return NodeByPath(path).Remove();
}

void XmlDocument::SetAttribute(std::string_view path, std::string_view name, std::string_view value) {
    NodeByPath(path).SetAttribute(name, value);
}

bool XmlDocument::RemoveAttribute(std::string_view path, std::string_view name) {
    return NodeByPath(path).RemoveAttribute(name);
}

bool XmlDocument::GetAttribute(std::string_view path, std::string_view name, std::string& value) const {
    XmlNode node = NodeByPath(path);
    XmlNode attribute;
    // An '@' anywhere in the name selects by position. AttributeNumber drops the first character
    // and reads the digits after it, so "@2" takes the attribute at index 1, while "@0" or "@x"
    // leave no attribute.
    if (name.find('@') != std::string_view::npos) {
        const std::size_t n = AttributeNumber(name);
        if (n > 0) attribute = node.AttributeAt(n - 1);
    } else {
        attribute = node.Attribute(name);
    }
    // A missing attribute and an attribute with an empty value both give an empty value here, so
    // both return false.
    value = attribute.Value();
    return !value.empty();
}

int XmlDocument::GetAttributes(std::string_view path, std::vector<std::string>* names,
                               std::vector<std::string>* values) const {
    XmlNode node = NodeByPath(path);
    const std::size_t count = node.AttributeCount();
    // Both lists are emptied first and then filled in parallel, names[i] going with values[i];
    // either list may be null.
    if (names) names->clear();
    if (values) values->clear();
    for (std::size_t i = 0; i < count; ++i) {
        XmlNode attribute = node.AttributeAt(i);
        if (names) names->push_back(attribute.Name());
        if (values) values->push_back(attribute.Value());
    }
    return static_cast<int>(count);
}

int XmlDocument::GetAttributeCount(std::string_view path) const {
    return static_cast<int>(NodeByPath(path).AttributeCount());
}

std::string XmlDocument::GetNodeValue(std::string_view path) const {
    return NodeByPath(path).Child(0).Value();
}

int XmlDocument::GetChildNames(std::string_view path, std::vector<std::string>& names) const {
    XmlNode node = NodeByPath(path);
    names.clear();
    // Gives one name per child node of any kind, in document order.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) names.push_back(node.Child(i).Name());
    return static_cast<int>(names.size());
}

int XmlDocument::GetChildCount(std::string_view path, int* count) const {
    // The count is returned and also stored through count when that pointer is non-null.
    const int n = static_cast<int>(NodeByPath(path).ChildCount());
    if (count) *count = n;
    return n;
}

std::string XmlDocument::GetRootName() const {
    return GetDocumentElement().Name();
}

std::string XmlDocument::GetParentName(const XmlNode& node) const {
    return node.Parent().Name();
}

XmlNode XmlDocument::GetDocumentElement() const {
    return document_ ? document_->DocumentElement() : XmlNode();
}

XmlNode XmlDocument::GetParentNode(std::string_view path) const {
    return NodeByPath(path).Parent();
}

XmlNode XmlDocument::CloneNode(const XmlNode& node) const {
    return node.CloneShallow();
}

XmlNode XmlDocument::ReplaceChild(const XmlNode& node, const XmlNode& newNode) {
    // node is taken by const reference, so the replacement works on a copy of the handle, and that
    // copy is what is returned on success.
    XmlNode replaced = node;
    return replaced.ReplaceWith(newNode) ? replaced : XmlNode();
}

}  // namespace orvane
