/*
 * Implements ScriptJson over a shared Document holding one scriptjson::Value root. Reads go
 * through Read, which parses the path into steps and lets scriptjson::Find walk them. Writes get a
 * slot from WriteSlot through scriptjson::PrepareSlot and assign a value that IncomingValue builds
 * from the caller's text. Reads and writes reach the document only after checking that it exists.
 * GetObject and GetElementObject build a separate prepared instance, while CopyInstance shares the
 * document.
 */
#include "data/ScriptJson.h"

#include <cmath>
#include <optional>

#include "data/ScriptJsonParser.h"
#include "data/ScriptJsonPath.h"
#include "data/ScriptJsonWriter.h"
#include "platform/text/Numbers.h"

namespace orvane {

using scriptjson::Kind;
using scriptjson::Value;

namespace {

// What a value given to a write becomes: a text as given, or the JSON it holds ("" standing
// for "{}" where `emptyIsObject`). nullopt when the JSON is not JSON.
std::optional<Value> IncomingValue(std::string_view value, bool isJson, bool emptyIsObject = true) {
    if (!isJson) return Value(std::string(value));
    // Empty JSON text becomes an empty object. With emptyIsObject false, which only SetJson uses,
    // it becomes a default Value() instead, which IsNone and so stands for no value.
    if (value.empty()) return emptyIsObject ? std::optional<Value>(Value(scriptjson::Object())) : Value();
    auto parsed = scriptjson::ParseJson(value);
    // Only white space reads as no value; as a stored value that is not JSON either.
    if (!parsed || parsed->IsNone()) return std::nullopt;
    return parsed;
}

// Trims the six ASCII space characters at both ends. For "  12 " first is 2 and the last non-space
// is 3, giving length 2 and "12"; text of spaces only gives an empty view.
std::string_view TrimAsciiSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void InitScriptJson(ScriptJson& instance) {
    instance.name_ = "da";
    instance.Init();
}

void ScriptJson::DestroyInstance() {
    document_.reset();
    name_.clear();
}

ScriptJson ScriptJson::CopyInstance() const {
    return *this;
}

void ScriptJson::Init() {
    document_ = std::make_shared<Document>(Document{Value(scriptjson::Object())});
}

bool ScriptJson::Parse(std::string_view text) {
    if (!document_) return false;
    // The check above keeps an instance that was never prepared unprepared. Assigning a new
    // Document to the pointer, instead of writing into the shared one, is how copies keep the old
    // document.
    document_ = std::make_shared<Document>();
    auto parsed = scriptjson::ParseJson(text);
    document_->root = parsed ? std::move(*parsed) : Value::Null();
    return document_->root.IsPresent();
}

std::string ScriptJson::ToText() const {
    return document_ ? scriptjson::ToJsonText(document_->root) : "";
}

const Value* ScriptJson::Read(std::string_view path, bool allowLeadingBracket, bool emptyIsRoot,
                              bool* evaluable) const {
    // evaluable starts false so that each early return reports a path that could not be evaluated.
    // An empty path passes only with emptyIsRoot, and a path of no steps names the root itself.
    if (evaluable) *evaluable = false;
    if (!document_ || (path.empty() && !emptyIsRoot)) return nullptr;
    auto steps = scriptjson::ParsePath(path, allowLeadingBracket);
    if (!steps) return nullptr;
    if (steps->empty()) {
        if (evaluable) *evaluable = true;
        return &document_->root;
    }
    // Find reports apart whether the path evaluated and what value it reached, which lets GetType
    // tell an unevaluable path from a missing member.
    const scriptjson::Lookup found = scriptjson::Find(document_->root, *steps);
    if (evaluable) *evaluable = found.evaluable;
    return found.value;
}

Value* ScriptJson::WriteSlot(std::string_view path) {
    if (!document_) return nullptr;
    auto steps = scriptjson::ParsePath(path, false);
    if (!steps) return nullptr;
    return scriptjson::PrepareSlot(document_->root, *steps);
}

void ScriptJson::SetValue(std::string_view path, std::string_view value, bool isJson) {
    auto incoming = IncomingValue(value, isJson);
    if (!incoming) return;
    if (Value* slot = WriteSlot(path)) *slot = std::move(*incoming);
}

void ScriptJson::SetJson(std::string_view path, std::string_view jsonText) {
    auto incoming = IncomingValue(jsonText, true, false);
    if (!incoming) return;
    if (Value* slot = WriteSlot(path)) *slot = std::move(*incoming);
}

void ScriptJson::SetNumber(std::string_view path, double number) {
    if (!std::isfinite(number)) return;
    if (Value* slot = WriteSlot(path)) *slot = Value(scriptjson::Round13(number));
}

double ScriptJson::GetNumber(std::string_view path) const {
    const Value* value = Read(path, false, false);
    if (!value) return 0;
    switch (value->kind()) {
        case Kind::kNumber:
            return value->AsNumber();
        case Kind::kBool:
            return value->AsBool() ? -1 : 0;
        case Kind::kText: {
            // Digits only: the words "nan" and "inf" that the number reader also knows are no
            // decimal number.
            const double number = text::ParseDouble(TrimAsciiSpace(value->AsText())).value_or(0);
            // A text that parses to a value that is not finite gives 0, as does text that does not
            // parse (through value_or). " 2.5 " is trimmed and gives 2.5.
            return std::isfinite(number) ? number : 0;
        }
        default:
            return 0;
    }
}

std::string ScriptJson::GetJson(std::string_view path) const {
    const Value* value = Read(path, false, false);
    return value ? scriptjson::ToJsonText(*value) : "";
}

std::string ScriptJson::GetText(std::string_view path, bool asJson) const {
    const Value* value = Read(path, true, false);
    if (!value) return {};
    return asJson ? scriptjson::ToJsonText(*value) : scriptjson::PlainText(*value);
}

ScriptJson ScriptJson::PreparedCopyOf(const Value* value) const {
    ScriptJson copy;
    // InitScriptJson gives the copy its own fresh document, so the value lands in a tree that no
    // other instance holds.
    InitScriptJson(copy);
    // A copy without a value, as parsing the empty text form leaves it.
    copy.document_->root = value ? *value : Value();
    return copy;
}

ScriptJson ScriptJson::GetObject(std::string_view path) const {
    return PreparedCopyOf(Read(path, true, false));
}

int ScriptJson::GetCount(std::string_view path) const {
    const Value* value = Read(path, true, true);
    if (!value) return 0;
    if (value->kind() == Kind::kObject) {
        int count = 0;
        // Members left without a value, as SetJson with "" leaves them, are not counted, which
        // matches GetKeys.
        for (const auto& member : value->AsObject().members()) count += member.second.IsNone() ? 0 : 1;
        return count;
    }
    if (value->kind() == Kind::kArray) return static_cast<int>(value->AsArray().size());
    return 0;
}

void ScriptJson::Push(std::string_view value, std::string_view path, bool isJson) {
    auto incoming = IncomingValue(value, isJson);
    if (!incoming || !document_) return;
    Value* target = nullptr;
    if (path.empty()) {
        target = &document_->root;
    } else {
        target = WriteSlot(path);
    }
    if (!target) return;
    // Whatever was at the target is replaced: pushing "x" onto a root of {"a":1} leaves ["x"].
    if (target->kind() != Kind::kArray) *target = Value(scriptjson::Array());
    target->AsArray().push_back(std::move(*incoming));
}

namespace {
// The element step "[index]" applied to the value a path reached.
const Value* ElementOf(const Value* container, int index) {
    // Kinds ordered up to null, null itself included, have no elements. A negative index never
    // matches here, unlike in RemoveAt.
    if (!container || container->kind() <= Kind::kNull || index < 0) return nullptr;
    if (container->kind() == Kind::kArray) {
        const auto& array = container->AsArray();
        return static_cast<std::size_t>(index) < array.size() ? &array[static_cast<std::size_t>(index)]
                                                              : nullptr;
    }
    // An object's element is its member named by the index's decimal digits: index 3 looks up "3".
    if (container->kind() == Kind::kObject) return container->AsObject().Find(std::to_string(index));
    return nullptr;
}
}  // namespace

ScriptJson ScriptJson::GetElementObject(int index, std::string_view path) const {
    return PreparedCopyOf(ElementOf(Read(path, false, true), index));
}

std::string ScriptJson::GetElement(int index, std::string_view path, bool asJson) const {
    const Value* element = ElementOf(Read(path, false, true), index);
    if (!element) return {};
    return asJson ? scriptjson::ToJsonText(*element) : scriptjson::PlainText(*element);
}

void ScriptJson::SetElement(int index, std::string_view value, bool isJson) {
    auto incoming = IncomingValue(value, isJson);
    if (!incoming || !document_) return;
    if (Value* slot = scriptjson::PrepareElementSlot(document_->root, index)) *slot = std::move(*incoming);
}

void ScriptJson::RemoveAt(int index) {
    if (!document_ || document_->root.kind() != Kind::kArray) return;
    auto& array = document_->root.AsArray();
    const long long size = static_cast<long long>(array.size());
    // A negative index counts back from the end: with three elements, -1 gives 2.
    const long long at = index < 0 ? size + index : index;
    // An index before the first element (say -5 of three) removes nothing rather than the first.
    if (at < 0 || at >= size) return;
    array.erase(array.begin() + at);
}

void ScriptJson::RemoveElement(std::string_view path) {
    const std::size_t open = path.find('[');
    // Nothing changes when the member path would be empty ("[2]" alone) or the path has no
    // bracket.
    if (open == std::string_view::npos || open == 0) return;
    const std::size_t close = path.find(']', open + 1);
    // A path cut off before its closing bracket names no element: rather than element 0, nothing goes.
    if (close == std::string_view::npos) return;
    const std::string_view memberPath = path.substr(0, open);
    // For "list.items[2]", open is 10 and close is 12, so the member path is "list.items" and the
    // index text is "2".
    const int index = text::ParseLeadingInt(path.substr(open + 1, close - open - 1));
    auto* target = const_cast<Value*>(Read(memberPath, false, false));
    if (!target || target->kind() != Kind::kArray) return;
    // The array is moved into a temporary prepared instance so that RemoveAt's root-only index
    // rules apply to it; it is then moved back into its place.
    ScriptJson temporary;
    InitScriptJson(temporary);
    temporary.document_->root = std::move(*target);
    temporary.RemoveAt(index);
    *target = std::move(temporary.document_->root);
}

void ScriptJson::Reset(int typeCode) {
    if (!document_) return;
    // Null and object codes both give an empty object. Only the root is replaced, so copies that
    // share the document see the change.
    if (typeCode == kTypeNull || typeCode == kTypeObject) {
        document_->root = Value(scriptjson::Object());
    } else if (typeCode == kTypeArray) {
        document_->root = Value(scriptjson::Array());
    }
}

void ScriptJson::SetRoot(std::string_view value, bool isJson) {
    auto incoming = IncomingValue(value, isJson);
    if (incoming && document_) document_->root = std::move(*incoming);
}

bool ScriptJson::Exists(std::string_view path) const {
    const Value* value = Read(path, false, false);
    return value && value->IsPresent();
}

int ScriptJson::GetKeys(std::vector<std::string>& names, std::string_view path) const {
    // names is cleared first, so a path that reaches neither an object nor an array answers 0 with
    // an empty list.
    names.clear();
    const Value* value = Read(path, true, true);
    if (value && value->kind() == Kind::kObject) {
        for (const auto& [name, member] : value->AsObject().members()) {
            if (!member.IsNone()) names.push_back(name);
        }
    } else if (value && value->kind() == Kind::kArray) {
        for (std::size_t i = 0; i < value->AsArray().size(); ++i) names.push_back(std::to_string(i));
    }
    return static_cast<int>(names.size());
}

int ScriptJson::GetType(std::string_view path) const {
    bool evaluable = false;
    const Value* value = Read(path, false, true, &evaluable);
    // A path that evaluated but reached nothing, such as a missing member, counts as null, not as
    // unevaluable.
    if (!evaluable) return kTypeUnevaluable;
    if (!value) return kTypeNull;
    switch (value->kind()) {
        case Kind::kNone:
        case Kind::kNull:
            return kTypeNull;
        case Kind::kBool:
            return kTypeBool;
        case Kind::kNumber:
            return kTypeNumber;
        case Kind::kText:
            return kTypeText;
        case Kind::kArray:
            return kTypeArray;
        case Kind::kObject:
            return kTypeObject;
    }
    return kTypeUnevaluable;
}

void ScriptJson::Clear() {
    // Unlike Init, this keeps the document and empties its root, so copies that share it see the
    // empty object.
    if (document_) document_->root = Value(scriptjson::Object());
}

}  // namespace orvane
