// An XML document read and edited by node paths (see XmlNodePath.h): load from a file or from
// text, make an empty document with a named root element, read and write attributes, node
// values and child lists, add, rename and remove elements, and export the markup.
//
// Build one, call InitLayoutCom on it, load or create a document, then read and edit; the
// object belongs to that thread. Copies share the document. Without a document every read
// gives "", 0 or no node and every edit false. Nothing is reported except the message of Save;
// texts are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/UiObject.h"
#include "platform/text/Bytes.h"
#include "platform/xml/Dom.h"

namespace orvane {

using XmlNode = xml::Node;

class XmlDocument : public UiObject {
  public:
    XmlDocument() = default;
    ~XmlDocument() { Shutdown(); }
    XmlDocument(const XmlDocument&) = default;
    XmlDocument& operator=(const XmlDocument&) = default;

    void DestroyInstance() { Shutdown(); }
    XmlDocument CopyInstance() const { return *this; }
    void Clear() { document_.reset(); }
    bool CreateDocument(std::string_view rootName);
    std::optional<xml::Document> GetDocumentObject() const { return document_; }
    // A local file; its declaration or byte-order mark names its encoding. Addresses with a
    // scheme ("http://...") are refused.
    bool LoadFile(const std::string& source);
    // The program's own text, read as UTF-8 whatever its declaration says.
    bool LoadXml(std::string_view bytes);
    bool LoadXml(const ByteArray& bytes);
    // Left out, the path is the document's url. Written to a temporary file and renamed.
    bool Save(std::optional<std::string> path = std::nullopt);
    std::string GetText() const;
    ByteArray GetXml() const;

    bool SetAttributeText(std::string_view path, std::string_view name, std::string_view value);
    bool SetNodeValue(std::string_view path, std::string_view value);
    bool RenameNode(std::string_view path, std::string_view newName);
    bool AddNode(std::string_view path, std::string_view name, std::string_view text = {},
                 bool cdata = false);
    bool RemoveNode(std::string_view path);
    void SetAttribute(std::string_view path, std::string_view name, std::string_view value);
    bool RemoveAttribute(std::string_view path, std::string_view name);
    std::string GetUrl() const;
    // `name` "@n" takes the n-th attribute (from 1). True when the value is not empty.
    bool GetAttribute(std::string_view path, std::string_view name, std::string& value) const;
    int GetAttributes(std::string_view path, std::vector<std::string>* names = nullptr,
                      std::vector<std::string>* values = nullptr) const;
    int GetAttributeCount(std::string_view path) const;
    // The value of the node's first child: an element's text.
    std::string GetNodeValue(std::string_view path) const;
    int GetChildNames(std::string_view path, std::vector<std::string>& names) const;
    int GetChildCount(std::string_view path, int* count = nullptr) const;
    std::string GetRootName() const;
    std::string GetParentName(const XmlNode& node) const;
    XmlNode GetDocumentElement() const;
    XmlNode GetParentNode(std::string_view path) const;
    XmlNode NodeByPath(std::string_view path) const;
    // A copy with the attributes and without the children.
    XmlNode CloneNode(const XmlNode& node) const;
    // Puts `newNode` in the node's place; answers the node replaced, or no node.
    XmlNode ReplaceChild(const XmlNode& node, const XmlNode& newNode);

    // Sets the object's word to 0 and drops the document.
    void Shutdown();

  private:
    std::optional<xml::Document> document_;
};

// Sets the object's word to 0. (A Windows build would initialise COM here.)
void InitLayoutCom(XmlDocument& document);

// Shows a message box with an OK button. The program installs its own at start
// (InstallProgramHooks); until then, and in tests without one, messages are not shown.
using XmlMessageHook = std::function<void(const std::string& text)>;
void SetXmlMessageHook(XmlMessageHook hook);

}  // namespace orvane
