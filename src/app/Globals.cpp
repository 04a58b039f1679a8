/*
 * Holds the single AppGlobals instance in a function-local pointer, creating it on the first
 * Globals() call and destroying it in ReleaseGlobals().
 */
#include "app/Globals.h"

#include <memory>

namespace orvane {

namespace {

std::unique_ptr<AppGlobals>& Instance() {
    static std::unique_ptr<AppGlobals> instance;
    return instance;
}

}  // namespace

// Each of the two tweens gets its timer routine bound at construction.
AppGlobals::AppGlobals() {
    for (Tween& tween : formTweens) {
        InitTween(tween);
    }
}

AppGlobals& Globals() {
    std::unique_ptr<AppGlobals>& instance = Instance();
    if (!instance) {
        instance = std::make_unique<AppGlobals>();
    }
    return *instance;
}

bool GlobalsExist() {
    return Instance() != nullptr;
}

void ReleaseGlobals() {
    Instance().reset();
}

void InitTween(Tween& tween) {
    tween.SetTimerRoutine(BuildMethodThunk<&Tween::Tick>(&tween));
}

}  // namespace orvane
