/*
 * Services live in a function-local static; each wrapper calls a service only when it is set, so
 * unset services do nothing or answer false.
 */
#include "app/behaviour/Services.h"

namespace orvane {

BehaviourServices& Services() {
    static BehaviourServices services;
    return services;
}

void ShowProgramMessage(std::string_view text) {
    if (Services().showMessage) Services().showMessage(text);
}

bool StartBehaviourThread(std::function<void()> routine) {
    return Services().startThread && Services().startThread(std::move(routine));
}

}  // namespace orvane
