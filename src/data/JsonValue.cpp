#include "data/JsonValue.h"

#include "data/JsonWriter.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// A UTF-16 argument ends at its first NUL unit.
std::u16string_view UpToNul(std::u16string_view text) {
    std::size_t nul = text.find(u'\0');
    return nul == std::u16string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

bool JsonValue::Create(std::string_view text, bool decodeUnicode) {
    NodeRef root = NewObjectNode();
    node_ = root;
    return ParseJsonText(root.get(), text.data() ? text : std::string_view(""), decodeUnicode) ==
           JsonParseResult::Ok;
}

bool JsonValue::CreateW(std::u16string_view text, bool decodeUnicode) {
    return Create(text::Utf16ToUtf8(UpToNul(text)), decodeUnicode);
}

void JsonValue::AttachNode(JsonNode* node) {
    if (node) node_ = NodeRef(node);
}

std::string JsonValue::ToJson(bool pretty, bool escape) const {
    return SerializeToAnsi(node_.get(), pretty, escape);
}

std::u16string JsonValue::ToJsonW(bool pretty, bool escape) const {
    return SerializeToWide(node_.get(), pretty, escape);
}

}  // namespace orvane
