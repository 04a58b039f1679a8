/*
 * Keeps one registry for the whole process, holding control kinds by name and the elements made
 * from them. RegisterControlKind copies a kind's class record under its name. CreateElement calls
 * that record's create and remembers the record. DestroyObject hands the element back to that same
 * record's destroy.
 */
#include "runtime/ControlKinds.h"

#include <map>
#include <string>
#include <unordered_map>

namespace orvane::runtime {

namespace {

struct Kind {
    OrvWord id = 0;
    OrvControlKindClass factory{};
};

struct Registry {
    // std::less<> lets find look up the caller's text as a string_view without building a
    // std::string.
    std::map<std::string, Kind, std::less<>> kinds;
    // Which factory made each element, so its own factory destroys it.
    std::unordered_map<OrvWord, OrvControlKindClass> elements;
};

Registry& Kinds() {
    static Registry registry;
    return registry;
}

}  // namespace

bool RegisterControlKind(OrvWord kindReference, const char* kindName, OrvWord kindId) {
    if (!kindReference || !kindName || !*kindName) return false;
    // The reference is the address of an instance whose first word points at its class record;
    // only the record is copied, so the instance need not outlive this call.
    const auto* factory = *reinterpret_cast<const OrvControlKindClass* const*>(kindReference);
    if (!factory || !factory->create) return false;
    // Registering a name again replaces its id and record; elements already made keep their own
    // copy of the old record.
    Kinds().kinds[kindName] = Kind{kindId, *factory};
    return true;
}

OrvWord CreateElement(const char* kindName, int32_t* classId) {
    if (!kindName) return 0;
    auto it = Kinds().kinds.find(std::string_view(kindName));
    if (it == Kinds().kinds.end()) return 0;
    int32_t id = 0;
    const OrvWord element = it->second.factory.create(it->second.id, &id);
    if (!element) return 0;
    if (classId) *classId = id;
    // An element word the factory hands out twice overwrites the older entry.
    Kinds().elements[element] = it->second.factory;
    return element;
}

void DestroyObject(OrvWord element) {
    auto it = Kinds().elements.find(element);
    if (it == Kinds().elements.end()) return;
    const OrvControlKindClass factory = it->second;
    // The entry goes before destroy runs, so the map no longer names the element during the
    // callback, and a second DestroyObject of it does nothing.
    Kinds().elements.erase(it);
    if (factory.destroy) factory.destroy(element);
}

void ForgetControlKinds() {
    Kinds().kinds.clear();
    // Only the records are dropped: no destroy routine is called here.
    Kinds().elements.clear();
}

}  // namespace orvane::runtime
