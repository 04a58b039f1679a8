// ScriptJson: a JSON document whose values are named by script-style paths
// (libraries[3].natives.linux, objects['<asset name>'].hash, [2].title).
//
// The document is our own value tree (see ScriptJsonValue.h) with a path evaluator of our own
// (ScriptJsonPath.h): JSON text is parsed as data, and a path is never run as script. Values
// follow a script language's JSON: numbers are doubles, booleans read as "-1"/"0" in plain
// text, an object reads as "[object Object]". Indexes inside paths and the element operations'
// index arguments count from 0. Texts are UTF-8.
//
// An instance is used on one thread. Build one, call InitScriptJson on it, then use it. No
// operation reports an error: a failed read gives its empty result ("", 0, false, type code
// -1 or 0), a failed write changes nothing. An instance that was not prepared (or was
// destroyed) answers every read with its empty result and Parse with false.
//
// Where a path may begin with a bracket step ("[2].title"): GetText, GetObject, GetCount and
// GetKeys; elsewhere such a path cannot be evaluated. An empty path names the root in
// GetCount, GetKeys, GetType, Push, GetElement and GetElementObject; elsewhere it cannot be
// evaluated.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ScriptJsonValue.h"

namespace orvane {

class ScriptJson {
  public:
    // Type codes of GetType and Reset.
    enum TypeCode : int {
        kTypeUnevaluable = -1,
        kTypeNull = 0,  // null, or no value at the path
        kTypeBool = 1,
        kTypeNumber = 2,
        kTypeObject = 4,
        kTypeArray = 5,
        kTypeText = 6,
    };

    ScriptJson() = default;

    // Ends this holder's share of the document and forgets the name.
    void DestroyInstance();
    // Another holder of the same document: a change through one shows through the other.
    ScriptJson CopyInstance() const;
    // Makes a fresh document whose root is an empty object.
    void Init();

    // Replaces the document (a fresh one: copies made before keep the old one). The first
    // value of a comma list is taken; a text that is not JSON leaves the root null; an empty
    // text leaves no root value. True when the root is a value other than null.
    bool Parse(std::string_view text);
    std::string ToText() const;

    // isJson false stores the text as given; isJson true reads it as JSON ("" means "{}") and a
    // text that is not JSON changes nothing.
    void SetValue(std::string_view path, std::string_view value, bool isJson = false);
    // As SetValue with isJson true, except that "" leaves the member without a value (it then
    // reads as missing and the text form leaves it out, but it keeps its place).
    void SetJson(std::string_view path, std::string_view jsonText);
    // Stores the number rounded to 13 significant digits; a number not finite changes nothing.
    void SetNumber(std::string_view path, double number);

    // A number's value, a boolean's -1/0, a text that reads as a decimal number; else 0.
    double GetNumber(std::string_view path) const;
    std::string GetJson(std::string_view path) const;
    std::string GetText(std::string_view path, bool asJson = false) const;
    // A new prepared instance holding an independent copy (no root value when nothing is there).
    ScriptJson GetObject(std::string_view path) const;
    int GetCount(std::string_view path = {}) const;

    // Appends to the array at the path (the root when empty), first making the target an empty
    // array when it is anything else or missing.
    void Push(std::string_view value, std::string_view path = {}, bool isJson = false);
    ScriptJson GetElementObject(int index, std::string_view path = {}) const;
    std::string GetElement(int index, std::string_view path = {}, bool asJson = false) const;
    // Element `index` of a root array, or the member named by its digits of a root object.
    void SetElement(int index, std::string_view value, bool isJson = false);
    // Removes element `index` of a root array; -1 is the last. Out of range changes nothing.
    void RemoveAt(int index);
    // The path has the form <member path>[<index>]: removes that element of that array.
    void RemoveElement(std::string_view path);
    // 0 or 4: empty object, 5: empty array; other codes change nothing.
    void Reset(int typeCode);
    void SetRoot(std::string_view value, bool isJson = false);
    // True for a value other than null (0, false and "" exist).
    bool Exists(std::string_view path) const;
    // Member names in document order, or an array's indexes "0", "1", ...; answers the count.
    int GetKeys(std::vector<std::string>& names, std::string_view path = {}) const;
    int GetType(std::string_view path = {}) const;
    void Clear();

    const std::string& name() const { return name_; }
    bool prepared() const { return document_ != nullptr; }

  private:
    friend void InitScriptJson(ScriptJson& instance);
    struct Document {
        scriptjson::Value root;
    };

    const scriptjson::Value* Read(std::string_view path, bool allowLeadingBracket, bool emptyIsRoot,
                                  bool* evaluable = nullptr) const;
    scriptjson::Value* WriteSlot(std::string_view path);
    ScriptJson PreparedCopyOf(const scriptjson::Value* value) const;

    std::string name_;
    std::shared_ptr<Document> document_;
};

// Names the root "da" and runs Init. Every user calls it before any other operation.
void InitScriptJson(ScriptJson& instance);

}  // namespace orvane
