/*
 * Exercises the XML DOM: parsing from text, serializing, location-step selection and tree edits.
 * Most tests parse through Load and compare Markup, the UTF-8 form that ends each top-level node
 * with CRLF, while MarkupForFile gives the bytes in the declared encoding. The entity tests
 * require that external entities and DTDs never bring file or network content into a document, and
 * that internal entity references stay unexpanded in the tree while the text they stand for is
 * bounded at load. Node handles are compared by equality and stay usable after removal or after
 * their Document object is gone.
 */
#include "platform/xml/Dom.h"

#include <gtest/gtest.h>

#include "platform/fs/Files.h"

namespace orvane::xml {
namespace {

Document Load(std::string_view text, TextEncoding encoding = TextEncoding::Utf8) {
    ParseResult result = Document::Parse(text, encoding);
    // EXPECT rather than ASSERT, since an ASSERT cannot stop the test from inside a function
    // returning a value; the parsed document is moved out of the result.
    EXPECT_TRUE(result.document) << result.error;
    return std::move(*result.document);
}

TEST(XmlParse, DeclarationIsTheFirstChildOfTheDocument) {
    Document withDeclaration = Load("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a/>");
    Node declaration = withDeclaration.Root().Child(0);
    EXPECT_EQ(declaration.Kind(), NodeKind::ProcessingInstruction);
    EXPECT_EQ(declaration.Name(), "xml");
    EXPECT_EQ(declaration.Value(), "version=\"1.0\" encoding=\"utf-8\"");
    // The element comes right after the declaration, so the declaration takes child 0 only when
    // present.
    EXPECT_EQ(withDeclaration.Root().Child(1), withDeclaration.DocumentElement());

    Document without = Load("<a/>");
    EXPECT_EQ(without.Root().ChildCount(), 1u);
    EXPECT_EQ(without.Root().Child(0).Name(), "a");
}

TEST(XmlParse, BlankTextNodesAreDropped) {
    Document doc = Load("<a>\r\n  <b> x </b>\t<c/> y <d><![CDATA[  ]]></d></a>");
    Node a = doc.DocumentElement();
    // The CRLF-and-spaces run and the tab are blank and dropped, leaving b, c, the " y " text and
    // d, so child 2 is that text.
    ASSERT_EQ(a.ChildCount(), 4u);
    EXPECT_EQ(a.Child(0).Child(0).Value(), " x ");  // text with more than blanks stays whole
    EXPECT_EQ(a.Child(2).Value(), " y ");
    EXPECT_EQ(a.Child(3).Child(0).Kind(), NodeKind::CData);  // CDATA is kept even when blank

    // A blank between two CDATA sections keeps them apart through a save and a load.
    Document sections = Load("<a><![CDATA[x]]> <![CDATA[y]]></a>");
    const std::string markup = sections.Markup();
    // The lone blank between the sections is kept in the markup, and a second load gives the same
    // markup back.
    EXPECT_EQ(markup, "<a><![CDATA[x]]> <![CDATA[y]]></a>\r\n");
    EXPECT_EQ(Load(markup).Markup(), markup);
}

TEST(XmlParse, ExternalEntitiesAndDtdsAreNeverLoaded) {
    files::ScopedTempFolder folder;
    const std::string secret = files::JoinPath(folder.path(), "secret.txt");
    ASSERT_TRUE(files::WriteFileAtomic(secret, "TOP-SECRET"));
    const std::string dtd = files::JoinPath(folder.path(), "evil.dtd");
    ASSERT_TRUE(files::WriteFileAtomic(dtd, "<!ENTITY leak SYSTEM \"file://" + secret + "\">"));

    // Five ways to reach outside content: a file URL entity, a bare path entity, a parameter
    // entity pulling in the DTD file, an external DTD subset, and an http entity.
    const std::string texts[] = {
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret + "\">]><r>&e;</r>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + secret + "\">]><r a=\"1\">&e;</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dtd + "\"> %p;]><r>&leak;</r>",
        "<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r>&leak;</r>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">]><r>&e;</r>",
    };
    for (const std::string& text : texts) {
        for (auto encoding : {TextEncoding::Utf8, TextEncoding::AsDeclared}) {
            ParseResult result = Document::Parse(text, encoding);
            if (!result.document) continue;  // refusing the text is fine too
            // Both the extracted text and the serialized markup are searched for the file's
            // contents.
            EXPECT_EQ(result.document->Text().find("TOP-SECRET"), std::string::npos) << text;
            EXPECT_EQ(result.document->Markup().find("TOP-SECRET"), std::string::npos) << text;
        }
    }
    // The reference stays a reference.
    ParseResult first = Document::Parse(texts[0], TextEncoding::Utf8);
    ASSERT_TRUE(first.document) << first.error;
    // The reference node is kept as r's first child rather than being replaced by any loaded text.
    EXPECT_EQ(first.document->DocumentElement().Child(0).Kind(), NodeKind::EntityReference);
}

// References to internal entities stay references, so what they stand for is bounded at load:
// a small text standing for megabytes, or an attribute made of thousands of references, is
// refused; modest use still reads as the entity's text.
TEST(XmlParse, EntityReferencesStandForBoundedText) {
    const std::string entity100 = "<!DOCTYPE r [<!ENTITY e \"" + std::string(100, 'x') + "\">]>";
    std::string manyInText = entity100 + "<r>", manyInAttribute = entity100 + "<r a=\"";
    // 40000 references of 100 characters stand for 4,000,000 characters of text; the attribute's
    // 20000 stand for 2,000,000.
    for (int i = 0; i < 40000; ++i) manyInText += "&e;";
    for (int i = 0; i < 20000; ++i) manyInAttribute += "&e;";
    manyInText += "</r>";
    manyInAttribute += "\"/>";
    std::string laughs = "<!DOCTYPE r [<!ENTITY l0 \"ha\">";
    // Each entity l_i is ten references to l_{i-1}, starting from two characters, so l9 stands for
    // 2 × 10^9 characters, used both in an attribute and in text.
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><r a=\"&l9;\">&l9;</r>";
    for (const std::string& text : {manyInText, manyInAttribute, laughs}) {
        ParseResult result = Document::Parse(text, TextEncoding::Utf8);
        // Each must be refused with a non-empty error; only the first 80 characters are printed on
        // failure.
        EXPECT_FALSE(result.document) << text.substr(0, 80);
        EXPECT_NE(result.error, "");
    }

    Document modest = Load(entity100 + "<r a=\"&e;&e;\">&e;&e;&e;</r>");
    // Text expands the three references to 3 × 100 = 300 characters, the attribute value gives 2 ×
    // 100 = 200, and Markup still writes the references as they were.
    EXPECT_EQ(modest.Text(), std::string(300, 'x'));
    EXPECT_EQ(modest.DocumentElement().Attribute("a").Value(), std::string(200, 'x'));
    EXPECT_NE(modest.Markup().find("&e;&e;&e;"), std::string::npos);
}

TEST(XmlParse, MalformedTextGivesAnError) {
    // Empty input, an unclosed element, mismatched tags, text with no element, and two top-level
    // elements.
    for (std::string_view text : {"", "<a>", "<a></b>", "text", "<a/><b/>"}) {
        ParseResult result = Document::Parse(text, TextEncoding::Utf8);
        EXPECT_FALSE(result.document) << text;
        EXPECT_NE(result.error, "") << text;
    }
}

TEST(XmlParse, EncodingOfTheText) {
    const std::string qi = "\xE5\x90\xAF";  // 启 in UTF-8
    // The program's own text is UTF-8 whatever it declares.
    Document own = Load("<?xml version=\"1.0\" encoding=\"gb2312\"?><a>" + qi + "</a>");
    EXPECT_EQ(own.Text(), qi);
    // A file's bytes are read in the declared encoding.
    Document file =
        Load("<?xml version=\"1.0\" encoding=\"gb2312\"?><a>\xC6\xF4</a>", TextEncoding::AsDeclared);
    EXPECT_EQ(file.Text(), qi);
    EXPECT_EQ(file.Markup(), "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<a>" + qi + "</a>\r\n");
    EXPECT_EQ(file.MarkupForFile(), "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<a>\xC6\xF4</a>\r\n");
    // Characters the declared encoding lacks become character references.
    Document latin = Load("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>" + qi + "</a>");
    EXPECT_EQ(latin.MarkupForFile(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>&#21551;</a>\r\n");
}

// A file written in its declared encoding reads back the same, whichever UTF-16 form it names.
TEST(XmlMarkup, FileMarkupReadsBackInItsDeclaredEncoding) {
    const std::string content = "<r a=\"\xE5\x90\xAF\">\xC3\xA9</r>";
    // For each name, the text is read as UTF-8, written with MarkupForFile, then read back
    // AsDeclared; the two Markup forms must match.
    for (const char* encoding : {"UTF-16", "UTF-16LE", "utf-16be", "GBK", "UTF-8"}) {
        const std::string text =
            std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>" + content;
        Document doc = Load(text);
        ParseResult again = Document::Parse(doc.MarkupForFile(), TextEncoding::AsDeclared);
        ASSERT_TRUE(again.document) << encoding << ": " << again.error;
        EXPECT_EQ(again.document->Markup(), doc.Markup()) << encoding;
    }
}

TEST(XmlMarkup, TopNodesEndWithCrLfAndContentIsCompact) {
    Document doc = Load(
        "<?xml version=\"1.0\"?>\r\n<!-- c -->\n<a x=\"1 &amp; &quot;2&quot;\">\n  <b/>\n  "
        "<c>t&lt;</c>\n</a>");
    // The LFs between top-level nodes become CRLF, the blank text inside a is dropped, and escaped
    // characters stay escaped.
    EXPECT_EQ(
        doc.Markup(),
        "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<a x=\"1 &amp; &quot;2&quot;\"><b/><c>t&lt;</c></a>\r\n");
}

TEST(XmlSelect, LocationStepsFromANode) {
    Document doc = Load("<r a=\"1\"><x n=\"1\"/><y/><x n=\"2\"/></r>");
    Node r = doc.DocumentElement();
    EXPECT_EQ(doc.Root().SelectSingle("r"), r);
    // A plain step takes the first match in document order; the predicate picks the second x.
    EXPECT_EQ(r.SelectSingle("x").Attribute("n").Value(), "1");
    EXPECT_EQ(r.SelectSingle("x[@n='2']").Attribute("n").Value(), "2");
    EXPECT_EQ(r.SelectSingle("@a").Value(), "1");
    EXPECT_FALSE(r.SelectSingle("z"));
    // A malformed expression or the namespace axis yields an empty node, not an error.
    EXPECT_FALSE(r.SelectSingle("x[")) << "an expression that doesn't compile selects nothing";
    EXPECT_FALSE(r.SelectSingle("namespace::*"));
}

TEST(XmlEdit, RemovedAndReplacedNodesStayValid) {
    Node removed;
    {
        Document doc = Load("<r><a k=\"v\">t</a><b/></r>");
        Node r = doc.DocumentElement();
        removed = r.Child(0);
        ASSERT_TRUE(removed.Remove());
        EXPECT_FALSE(removed.Remove()) << "it has no parent any more";
        EXPECT_EQ(r.ChildCount(), 1u);
        Node b = r.Child(0);
        // The detached node takes b's place, leaving b parentless but still readable.
        ASSERT_TRUE(b.ReplaceWith(removed));
        EXPECT_EQ(doc.Markup(), "<r><a k=\"v\">t</a></r>\r\n");
        EXPECT_EQ(b.Name(), "b");
        EXPECT_FALSE(b.Parent());
        // The handle is detached again before the document object goes out of scope.
        ASSERT_TRUE(removed.Remove());
    }
    // The handle keeps the document alive after the document object is gone.
    EXPECT_EQ(removed.Name(), "a");
    EXPECT_EQ(removed.Attribute("k").Value(), "v");
}

TEST(XmlEdit, RefusesEditsThatBreakTheTree) {
    Document doc = Load("<r><a><b/></a></r>");
    Document other = Load("<o/>");
    Node r = doc.DocumentElement();
    Node a = r.Child(0);
    Node b = a.Child(0);
    EXPECT_FALSE(b.AppendChild(a)) << "a node can't go inside itself";
    EXPECT_FALSE(b.ReplaceWith(a));
    // a's only child is b, so moving it into b would put b inside itself.
    EXPECT_FALSE(a.MoveChildrenTo(b));
    EXPECT_FALSE(r.AppendChild(other.DocumentElement())) << "nodes stay in their document";
    // The root already holds r, so a second element is refused there.
    EXPECT_FALSE(doc.Root().AppendChild(doc.CreateElement("second"))) << "one element at the top";
    EXPECT_FALSE(doc.Root().Remove());
    EXPECT_FALSE(doc.CreateElement("bad name"));
    EXPECT_FALSE(r.SetAttribute("1x", "v"));
    EXPECT_FALSE(r.SetValue("elements have no value"));
    // None of the refused edits changed the tree.
    EXPECT_EQ(doc.Markup(), "<r><a><b/></a></r>\r\n");
}

TEST(XmlEdit, TextAndAttributeValuesAreStoredAsGiven) {
    Document doc = Load("<r>old</r>");
    Node r = doc.DocumentElement();
    // Setters store the text without unescaping it; Markup escapes it on output, so "&amp;"
    // becomes "&amp;amp;" and "<b>" becomes "&lt;b&gt;".
    ASSERT_TRUE(r.Child(0).SetValue("a &amp; <b>"));
    ASSERT_TRUE(r.SetAttribute("k", "x & \"y\""));
    Node k = r.Attribute("k");
    ASSERT_TRUE(k.SetValue("&lt; kept"));
    EXPECT_EQ(k.Value(), "&lt; kept");
    EXPECT_EQ(doc.Markup(), "<r k=\"&amp;lt; kept\">a &amp;amp; &lt;b&gt;</r>\r\n");
    ASSERT_TRUE(r.RemoveAttribute("k"));
    // Removing a missing attribute still returns true.
    EXPECT_TRUE(r.RemoveAttribute("k")) << "removing a missing attribute is no failure";
    EXPECT_EQ(k.Value(), "&lt; kept") << "a removed attribute stays readable";
    EXPECT_EQ(r.AttributeCount(), 0u);
}

TEST(XmlEdit, CloneAndMoveChildren) {
    Document doc = Load("<r><a k=\"1\">t<c/></a></r>");
    Node a = doc.DocumentElement().Child(0);
    // The shallow clone copies attributes but no children.
    Node copy = a.CloneShallow();
    EXPECT_EQ(copy.Attribute("k").Value(), "1");
    EXPECT_EQ(copy.ChildCount(), 0u);
    Node target = doc.CreateElement("n");
    // The children go into the new detached element, which then takes a's place in r.
    ASSERT_TRUE(a.MoveChildrenTo(target));
    ASSERT_TRUE(a.ReplaceWith(target));
    EXPECT_EQ(doc.Markup(), "<r><n>t<c/></n></r>\r\n");
}

}  // namespace
}  // namespace orvane::xml
