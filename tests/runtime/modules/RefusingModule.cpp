// A module whose entry refuses the load; it counts the calls in the environment so the test can
// see the detach that follows.
#include <cstdlib>
#include <string>

#include "runtime/OrvaneRuntime.h"

extern "C" __attribute__((visibility("default"))) int32_t OrvaneDllMain(int32_t reason) {
    const char* seen = std::getenv("ORVANE_TEST_MODULE_CALLS");
    std::string calls = seen ? seen : "";
    calls += std::to_string(reason);
    setenv("ORVANE_TEST_MODULE_CALLS", calls.c_str(), 1);
    return 0;
}
