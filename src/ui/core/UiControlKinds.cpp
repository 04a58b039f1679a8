/*
 * Keeps the registry of control kinds that the runtime uses. It maps each kind id to the class
 * record the runtime makes elements with. An id with no class falls back to a class that only
 * allocates an element tagged with its kind. Controls made from property lists get their
 * properties here: font properties go to the base control, and all others go to the single setter
 * the kinds install. RegisterControlKinds looks up each kind's class at the moment it runs, so a
 * kind whose class is not yet set is registered with the fallback class.
 */
#include "ui/core/UiControlKinds.h"

#include <map>
#include <memory>
#include <vector>

#include "ui/core/RuntimeCallbacks.h"
#include "ui/core/UiControl.h"

namespace orvane {

namespace {

// A stand-in element: it remembers its kind, nothing more.
struct StandInElement {
    std::int32_t kindId;
};

// When the caller passes somewhere to put it, the kind id is also written as the class id. The
// element is heap-allocated, and only DestroyStandIn may free it.
OrvWord CreateStandIn(OrvWord kindId, int32_t* classId) {
    if (classId) *classId = static_cast<int32_t>(kindId);
    return reinterpret_cast<OrvWord>(new StandInElement{static_cast<std::int32_t>(kindId)});
}

void DestroyStandIn(OrvWord element) {
    delete reinterpret_cast<StandInElement*>(element);
}

constexpr OrvControlKindClass kStandInClass = {&CreateStandIn, &DestroyStandIn};

// The map is built on first call, so a lookup from another static initialiser never meets an
// unconstructed map.
std::map<std::int32_t, const OrvControlKindClass*>& Classes() {
    static std::map<std::int32_t, const OrvControlKindClass*> classes;
    return classes;
}

KindPropertySetter& KindSetter() {
    static KindPropertySetter setter = nullptr;
    return setter;
}

}  // namespace

void SetKindPropertySetter(KindPropertySetter setter) {
    KindSetter() = setter;
}

bool SetControlProperty(UiControl& control, std::int32_t property, OrvWord value) {
    switch (property) {
        case ORV_PROPERTY_FONT_NAME:
            control.FontName(CopyCString(reinterpret_cast<const char*>(value)));
            return true;
        case ORV_PROPERTY_FONT_SIZE:
            control.FontSize(static_cast<std::int32_t>(value));
            return true;
        case ORV_PROPERTY_FONT_STYLE:
            control.FontStyle(static_cast<std::int32_t>(value));
            return true;
        default:
            return KindSetter() && KindSetter()(control, property, value);
    }
}

const OrvControlKindClass* ControlKindClass(std::int32_t kindId) {
    auto it = Classes().find(kindId);
    // An unregistered id answers the fallback class, never null; an id registered with a null
    // class answers null.
    return it == Classes().end() ? &kStandInClass : it->second;
}

void SetControlKindClass(std::int32_t kindId, const OrvControlKindClass* kindClass) {
    Classes()[kindId] = kindClass;
}

void RegisterControlKinds() {
    std::vector<std::unique_ptr<ControlKindInstance>> instances;
    for (const ControlKind& kind : kControlKinds)
        instances.push_back(
            std::make_unique<ControlKindInstance>(ControlKindInstance{ControlKindClass(kind.id), kind.id}));
    for (std::size_t i = 0; i < kControlKinds.size(); ++i)
        RegisterControlKind(kControlKinds[i].name, kControlKinds[i].id,
                            reinterpret_cast<OrvWord>(instances[i].get()));
    // The instances go now: the runtime kept their classes, never them.
}

}  // namespace orvane
