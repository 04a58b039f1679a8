// The launching operations object: a class without fields with one global instance. Each
// operation is declared here and defined in the module of its topic.
#pragma once

namespace orvane {

class LauncherUtils {
public:
};

}  // namespace orvane
