// Loads bytes as an XML file, reads the whole document, and checks that what a save would write,
// when it loads again, writes the same markup. Markup that does not load again (an encoding the
// writer cannot produce, such as UTF-7) is what XmlDocument::Save refuses, keeping the old file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xml/Dom.h"

using orvane::xml::Document;
using orvane::xml::TextEncoding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto loaded = Document::Parse(bytes, TextEncoding::AsDeclared);
    if (!loaded.document) return 0;
    const Document& document = *loaded.document;
    (void)document.Text();
    std::string markup = document.Markup();

    auto again = Document::Parse(document.MarkupForFile(), TextEncoding::AsDeclared);
    if (!again.document) return 0;                         // a save refuses it
    if (again.document->Markup() != markup) std::abort();  // the round trip changed the document
    return 0;
}
