// A module with two imports: one the test's resolver answers, one its system module answers
// unless the resolver does.
#include "runtime/OrvaneRuntime.h"

namespace {

OrvWord programValue = 0;
OrvWord systemStrlen = 0;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) OrvImport OrvaneImports[] = {
    {"orvane-program", "ProgramValue", &programValue},
    {"libc.so.6", "strlen", &systemStrlen},
    {nullptr, nullptr, nullptr},
};

__attribute__((visibility("default"))) OrvWord ImportedProgramValue() {
    return programValue;
}
__attribute__((visibility("default"))) OrvWord ImportedStrlen() {
    return systemStrlen;
}
// An export whose name is a prefix of another name the test asks for.
__attribute__((visibility("default"))) int Export() {
    return 6;
}

extern __attribute__((visibility("default"))) const OrvOrdinalTable OrvaneOrdinalTable = {
    5,
    2,
    {reinterpret_cast<const void*>(&ImportedProgramValue), reinterpret_cast<const void*>(&ImportedStrlen)}};
}
