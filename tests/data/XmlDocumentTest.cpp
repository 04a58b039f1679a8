/*
 * Exercises XmlDocument end to end: loading text, resolving slash-separated paths of names and
 * @-indexes, reading and editing attributes, values and children, and serialising back with
 * GetXml. Most tests load through the Loaded helper, which calls InitLayoutCom before LoadXml, and
 * compare serialised text in which every top-level node ends with CRLF. The file tests use a
 * temporary folder to cover saving and loading, a save that keeps the old file when its output
 * would not load back, refused network and file addresses, and an external entity that must not be
 * expanded. The last test shows that CopyInstance shares one document between instances while
 * DestroyInstance detaches only the instance it is called on.
 */
#include "data/XmlDocument.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fs/Files.h"

namespace orvane {
namespace {

// Whitespace between elements is not kept as text on load: window ends up with four children, and
// the only text under it is "hello" and "words", as the counts and GetText below show.
constexpr std::string_view kLayout =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<window width=\"800\" height=\"600\">\r\n"
    "  <button id=\"ok\" text=\"\xE7\xA1\xAE\xE5\xAE\x9A\"/>\r\n"  // 确定
    "  <label>hello</label>\r\n"
    "  <panel><a/><b/><c/></panel>\r\n"
    "  <mixed><a/>words<c/></mixed>\r\n"
    "</window>\r\n";

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
// returning void; a failed load still returns the document, and later checks then fail on their
// own.
XmlDocument Loaded(std::string_view text) {
    XmlDocument doc;
    InitLayoutCom(doc);
    EXPECT_TRUE(doc.LoadXml(text));
    return doc;
}

// Serialises the whole document through GetXml and converts it with ToText so tests can compare
// plain strings.
std::string Xml(const XmlDocument& doc) {
    return ToText(doc.GetXml());
}

TEST(XmlDocument, CreateDocumentMakesTheDeclarationAndAnEmptyRoot) {
    XmlDocument doc;
    InitLayoutCom(doc);
    ASSERT_TRUE(doc.CreateDocument("config"));
    EXPECT_EQ(doc.GetRootName(), "config");
    // A created document gets a version-only declaration and a self-closing root, each followed by
    // CRLF.
    EXPECT_EQ(Xml(doc), "<?xml version=\"1.0\"?>\r\n<config/>\r\n");
    // A root name containing a space is refused, and the refusal also discards the config document
    // created just above.
    EXPECT_FALSE(doc.CreateDocument("two words"));
    EXPECT_EQ(doc.GetRootName(), "") << "a failed load leaves no document";
}

TEST(XmlDocument, NodePaths) {
    XmlDocument doc = Loaded(kLayout);
    // Each path maps to the name of the node it resolves to. Top-level steps count from @0 across
    // the document's nodes (declaration @0, root @1 here), while steps below count children from
    // @1, so "@1/@0" names nothing. A name step must match a child element, an "@name" step after
    // an element picks that attribute, and empty steps, an unclosed bracket, blank paths and
    // indexes past the end all give no node.
    struct Case {
        std::string_view path;
        std::string_view name;  // "" for no node
    } cases[] = {
        {"@1", "window"},
        {"@0", "xml"},
        {"/", "window"},
        {"window", "window"},
        {"@1/", "window"},
        {" \xE3\x80\x80@1 \xE3\x80\x80", "window"},
        {"@1/@3/@2", "b"},
        {"@1/panel/@3", "c"},
        {"@1/@4/@2", "c"},  // the second child is text: the child after it
        {"@1/label", "label"},
        {"@1/button/@id", "id"},
        {"@1/@0", ""},
        {"@1/@9", ""},
        {"@1/missing/@1", ""},
        {"@1//@1", ""},
        {"@2", ""},
        {"label", ""},  // a name as the first step names the root element
        {"", ""},
        {"   ", ""},
        {"\xE3\x80\x80", ""},
        {"@1/x[", ""},
    };
    // An unresolved path yields a node whose Name() is empty, so one comparison covers both hits
    // and misses.
    for (const auto& c : cases) EXPECT_EQ(doc.NodeByPath(c.path).Name(), c.name) << c.path;

    XmlDocument plain = Loaded("<r><a/></r>");
    EXPECT_EQ(plain.NodeByPath("@0").Name(), "r") << "without a declaration the root comes first";
    // In this document "/" resolves to nothing, while in kLayout it gave window.
    EXPECT_FALSE(plain.NodeByPath("/"));
}

TEST(XmlDocument, ReadsAttributesValuesAndChildren) {
    XmlDocument doc = Loaded(kLayout);
    // Seeded with "stale" to show that every call overwrites the output and that a failed lookup
    // empties it.
    std::string value = "stale";
    EXPECT_TRUE(doc.GetAttribute("@1", "width", value));
    EXPECT_EQ(value, "800");
    // An "@n" attribute name picks the nth attribute counting from 1: here @1 is width and @2 is
    // height.
    EXPECT_TRUE(doc.GetAttribute("@1", "@1", value));
    EXPECT_EQ(value, "800");
    EXPECT_TRUE(doc.GetAttribute("@1", "@2", value));
    EXPECT_EQ(value, "600");
    EXPECT_TRUE(doc.GetAttribute("@1/button", "text", value));
    EXPECT_EQ(value, "\xE7\xA1\xAE\xE5\xAE\x9A");
    // Failures: an index past the two attributes, an absent attribute, a missing node, and a name
    // that holds @ without starting with it.
    for (auto [path, name] :
         {std::pair{"@1", "@3"}, {"@1", "depth"}, {"@1/missing", "width"}, {"@1", "x@1"}}) {
        value = "stale";
        EXPECT_FALSE(doc.GetAttribute(path, name, value)) << path << " " << name;
        EXPECT_EQ(value, "");
    }

    // names starts with one stale entry; GetAttributes replaces the contents instead of appending
    // and returns the count.
    std::vector<std::string> names{"stale"}, values;
    EXPECT_EQ(doc.GetAttributes("@1", &names, &values), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"width", "height"}));
    EXPECT_EQ(values, (std::vector<std::string>{"800", "600"}));
    // A missing node returns 0 and still clears the vector; the values pointer may be left out.
    EXPECT_EQ(doc.GetAttributes("@1/missing", &names), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(doc.GetAttributeCount("@1/button"), 2);

    // GetNodeValue reads the text of a node's first child.
    EXPECT_EQ(doc.GetNodeValue("@1/label"), "hello");
    EXPECT_EQ(doc.GetNodeValue("@1"), "") << "the first child is an element";
    // Text children appear among the child names as "#text".
    EXPECT_EQ(doc.GetChildNames("@1/mixed", names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "#text", "c"}));
    int count = -1;
    // The count is both returned and written through the pointer; a missing node gives 0 in both.
    EXPECT_EQ(doc.GetChildCount("@1", &count), 4);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(doc.GetChildCount("@1/missing", &count), 0);
    EXPECT_EQ(count, 0);

    EXPECT_EQ(doc.GetParentName(doc.NodeByPath("@1/panel/@1")), "panel");
    // The root element's parent is the document node, named "#document".
    EXPECT_EQ(doc.GetParentName(doc.GetDocumentElement()), "#document");
    EXPECT_EQ(doc.GetParentNode("@1/label").Name(), "window");
    EXPECT_EQ(doc.GetText(), "hellowords");
}

TEST(XmlDocument, EditsByPath) {
    XmlDocument doc = Loaded("<r k=\"1\"><t>old</t><gone/></r>");
    EXPECT_TRUE(doc.SetAttributeText("@0", "k", "2"));
    EXPECT_FALSE(doc.SetAttributeText("@0", "missing", "2")) << "only an existing attribute";
    doc.SetAttribute("@0", "n", "new");
    EXPECT_TRUE(doc.SetNodeValue("@0/t", "fresh"));
    EXPECT_FALSE(doc.SetNodeValue("@0/gone", "x")) << "no child to take the value";
    EXPECT_TRUE(doc.RemoveNode("@0/gone"));
    EXPECT_FALSE(doc.RemoveNode("@0/gone"));
    EXPECT_TRUE(doc.AddNode("@0", "plain", "a<b"));
    EXPECT_TRUE(doc.AddNode("@0", "empty"));
    EXPECT_FALSE(doc.AddNode("@0", "bad name"));
    EXPECT_FALSE(doc.AddNode("@0/missing", "x"));
    EXPECT_TRUE(doc.RemoveAttribute("@0", "k"));
    // No declaration is written because the source had none; n exists because SetAttribute creates
    // attributes that SetAttributeText refuses to create, and the added text is escaped.
    EXPECT_EQ(Xml(doc), "<r n=\"new\"><t>fresh</t><plain>a&lt;b</plain><empty/></r>\r\n");
}

TEST(XmlDocument, AddNodeWithCData) {
    XmlDocument doc;
    ASSERT_TRUE(doc.CreateDocument("config"));
    // The trailing true stores the text as a CDATA section: one child of CData kind, read back
    // unchanged by GetNodeValue and written without escaping.
    ASSERT_TRUE(doc.AddNode("@1", "script", "if (a < b) {}", true));
    EXPECT_EQ(doc.GetChildCount("@1/script"), 1);
    EXPECT_EQ(doc.NodeByPath("@1/script/@1").Kind(), xml::NodeKind::CData);
    EXPECT_EQ(doc.GetNodeValue("@1/script"), "if (a < b) {}");
    EXPECT_EQ(Xml(doc),
              "<?xml version=\"1.0\"?>\r\n<config><script><![CDATA[if (a < b) {}]]></script></config>\r\n");
}

TEST(XmlDocument, RenameNodeKeepsAttributesTextAndChildren) {
    XmlDocument doc = Loaded("<r><x/><old a=\"1\" b=\"2\">text<kid/></old></r>");
    // Renaming to a name a sibling already uses is allowed; attributes in their order, text and
    // children stay on the renamed element.
    ASSERT_TRUE(doc.RenameNode("@0/@2", "x"));
    EXPECT_EQ(Xml(doc), "<r><x/><x a=\"1\" b=\"2\">text<kid/></x></r>\r\n");
    // Renaming the root keeps its two children, and GetRootName follows the new name.
    ASSERT_TRUE(doc.RenameNode("@0", "root"));
    EXPECT_EQ(doc.GetRootName(), "root");
    EXPECT_EQ(doc.GetChildCount("@0"), 2);
    // Invalid names and missing nodes fail without changing the output checked below.
    EXPECT_FALSE(doc.RenameNode("@0/@1", "bad name"));
    EXPECT_FALSE(doc.RenameNode("@0/missing", "y"));
    EXPECT_EQ(Xml(doc), "<root><x/><x a=\"1\" b=\"2\">text<kid/></x></root>\r\n");
}

TEST(XmlDocument, CloneAndReplaceChild) {
    XmlDocument doc = Loaded("<r><a k=\"v\">t</a><b/></r>");
    // CloneNode keeps the name and attributes but not the text child, as the serialised copy <a
    // k="v"/> shows.
    XmlNode clone = doc.CloneNode(doc.NodeByPath("@0/a"));
    // ReplaceChild returns the node it took out.
    XmlNode replaced = doc.ReplaceChild(doc.NodeByPath("@0/b"), clone);
    EXPECT_EQ(replaced.Name(), "b");
    EXPECT_EQ(Xml(doc), "<r><a k=\"v\">t</a><a k=\"v\"/></r>\r\n");
    XmlDocument other = Loaded("<o/>");
    // A node from another document, or a null node to replace, gives an empty result.
    EXPECT_FALSE(doc.ReplaceChild(doc.NodeByPath("@0/a"), other.GetDocumentElement()));
    EXPECT_FALSE(doc.ReplaceChild(XmlNode(), clone));
}

TEST(XmlDocument, SaveWithoutAPathAsksThroughTheMessageHook) {
    std::vector<std::string> shown;
    // The hook captures the local vector by reference, so it is cleared before the test returns;
    // otherwise a later message would write into a destroyed vector.
    SetXmlMessageHook([&](const std::string& text) { shown.push_back(text); });
    XmlDocument doc;
    ASSERT_TRUE(doc.CreateDocument("config"));
    // A created document has no URL, so Save() without a path reports through the hook and fails.
    EXPECT_FALSE(doc.Save());
    SetXmlMessageHook(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"导出到文件() 命令需要提供在保存的文件位置"}));
}

TEST(XmlDocument, SaveAndLoadFile) {
    files::ScopedTempFolder folder;
    const std::string path = files::JoinPath(folder.path(), "layout.xml");
    XmlDocument doc = Loaded(kLayout);
    ASSERT_TRUE(doc.Save(path));
    // Saving into a folder that does not exist fails and does not create the folder.
    EXPECT_FALSE(doc.Save(files::JoinPath(folder.path(), "missing", "x.xml")));
    EXPECT_FALSE(files::Exists(files::JoinPath(folder.path(), "missing")));

    XmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(loaded.GetUrl(), path);
    // A saved and reloaded document serialises identically.
    EXPECT_EQ(loaded.GetXml(), doc.GetXml());
    // Without a path, Save writes back to where the document came from.
    loaded.SetAttribute("@1", "width", "1024");
    ASSERT_TRUE(loaded.Save());
    XmlDocument again;
    ASSERT_TRUE(again.LoadFile(path));
    std::string width;
    EXPECT_TRUE(again.GetAttribute("@1", "width", width));
    EXPECT_EQ(width, "1024");

    // A failed load also drops the document loaded before it.
    EXPECT_FALSE(again.LoadFile(files::JoinPath(folder.path(), "none.xml")));
    EXPECT_EQ(again.GetRootName(), "");
}

// A save never writes a file the loader would refuse: the old file stays instead.
TEST(XmlDocument, ASaveThatWouldNotLoadBackKeepsTheOldFile) {
    files::ScopedTempFolder folder;
    const std::string path = files::JoinPath(folder.path(), "layout.xml");
    struct Case {
        std::string text;
        std::function<void(XmlDocument&)> edit;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-7\"?><r>\xE5\x90\xAF+-</r>", [](XmlDocument&) {}},
        {"<?xml version=\"1.0\"?><r/>",
         [](XmlDocument& doc) { doc.SetNodeValue(".", "version=\"1.0\"?><x"); }},
        {"<?xml version=\"1.0\"?><r/>",
         [](XmlDocument& doc) { doc.SetNodeValue(".", "encoding=\"utf-8\""); }},
    };
    // Each case first restores <old/>, so every refused save is checked against the same prior
    // content; the first case needs no edit, the others edit through the "." path before saving.
    for (auto& c : cases) {
        ASSERT_TRUE(files::WriteFileAtomic(path, "<old/>"));
        XmlDocument doc = Loaded(c.text);
        c.edit(doc);
        EXPECT_FALSE(doc.Save(path)) << c.text;
        EXPECT_EQ(files::ReadFile(path), "<old/>") << c.text;
    }
    // A name that is not UTF-8 never enters the document.
    XmlDocument doc = Loaded("<r><a/></r>");
    // Names carrying bytes that are not valid UTF-8 are refused and leave the tree as it was,
    // while a plain name is still accepted afterwards.
    EXPECT_FALSE(doc.RenameNode("@0/@1", "b\xFF"));
    EXPECT_FALSE(doc.AddNode("@0", "c\xC3"));
    EXPECT_TRUE(doc.AddNode("@0", "d"));
    EXPECT_EQ(Xml(doc), "<r><a/><d/></r>\r\n");
}

TEST(XmlDocument, LoadFileRefusesAddresses) {
    XmlDocument doc;
    // http, https and file: URLs all fail to load as sources.
    for (const char* source :
         {"http://127.0.0.1:9/layout.xml", "https://127.0.0.1:9/a.xml", "file:///etc/hostname"}) {
        EXPECT_FALSE(doc.LoadFile(source)) << source;
    }
}

TEST(XmlDocument, ExternalEntityIsNotExpanded) {
    files::ScopedTempFolder folder;
    const std::string secret = files::JoinPath(folder.path(), "secret");
    ASSERT_TRUE(files::WriteFileAtomic(secret, "TOP-SECRET"));
    // The DOCTYPE declares e as a SYSTEM entity pointing at the secret file; the load must still
    // succeed, yet neither the text nor the serialised output may hold the file's content.
    XmlDocument doc = Loaded("<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret + "\">]><r>&e;</r>");
    EXPECT_EQ(doc.GetText().find("TOP-SECRET"), std::string::npos);
    EXPECT_EQ(Xml(doc).find("TOP-SECRET"), std::string::npos);
}

TEST(XmlDocument, CopiesShareTheDocumentAndTheWord) {
    XmlDocument doc = Loaded("<r/>");
    // CopyInstance copies objectWord, and the edit made through the copy shows that both instances
    // hold the same document.
    doc.objectWord = 7;
    XmlDocument copy = doc.CopyInstance();
    EXPECT_EQ(copy.objectWord, 7);
    copy.SetAttribute("@0", "k", "v");
    EXPECT_EQ(Xml(doc), "<r k=\"v\"/>\r\n");
    // GetRef of the copy returns the copy itself, not the instance it came from.
    EXPECT_EQ(copy.GetRef(), static_cast<UiObject*>(&copy));
    // DestroyInstance clears only this instance: its word becomes 0 and its root name empty, while
    // the copy still reaches the shared document.
    doc.DestroyInstance();
    EXPECT_EQ(doc.objectWord, 0);
    EXPECT_EQ(doc.GetRootName(), "");
    EXPECT_EQ(copy.GetRootName(), "r");
}

}  // namespace
}  // namespace orvane
