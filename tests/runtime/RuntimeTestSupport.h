// The runtime loaded from the program's embedded bytes once per test program, on a display-less
// toolkit, and initialised as the program's start does.
#pragma once

#include "runtime/EmbeddedData.h"
#include "ui/core/MemoryDll.h"
#include "ui/core/UiCoreTestSupport.h"
#include "ui/core/UiToolkitInit.h"

namespace orvane::testing {

inline UiToolkitOptions StartOptions(ModuleValue module) {
    UiToolkitOptions options;
    options.module = module;
    options.inMemory = true;
    options.themeBytes = DefaultTheme();
    options.fontName = "微软雅黑";
    options.fontSize = 15;
    options.textRenderingHint = 5;
    return options;
}

inline ModuleValue StartRuntime() {
    static const ModuleValue module = [] {
        StartHeadlessToolkit();
        const ModuleValue loaded = LoadDllFromMemory(RuntimeImage());
        InitUiToolkit(StartOptions(loaded));
        return loaded;
    }();
    return module;
}

}  // namespace orvane::testing
