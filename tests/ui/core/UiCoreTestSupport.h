// The toolkit started once per test program on a display-less window system.
#pragma once

#include <memory>

#include "platform/winsys/Headless.h"
#include "platform/winsys/WindowSystem.h"
#include "ui/core/Toolkit.h"

namespace orvane::testing {

inline winsys::HeadlessBackend& StartHeadlessToolkit() {
    static std::shared_ptr<winsys::HeadlessBackend> backend = [] {
        auto made = std::make_shared<winsys::HeadlessBackend>();
        winsys::InstallBackend(made);
        StartUiToolkit();
        return made;
    }();
    return *backend;
}

}  // namespace orvane::testing
