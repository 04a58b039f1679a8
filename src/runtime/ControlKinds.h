// The control kinds the program registers, and the elements the runtime makes of them.
#pragma once

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

// Copies the kind's class record out of the instance; the instance is not kept. False for an
// empty name, a null reference or a class record without a factory.
bool RegisterControlKind(OrvWord kindReference, const char* kindName, OrvWord kindId);
// A new element of a registered kind (0 for an unknown kind or a failed factory).
OrvWord CreateElement(const char* kindName, int32_t* classId);
// Destroys an element this runtime created; anything else is left alone.
void DestroyObject(OrvWord element);
void ForgetControlKinds();

}  // namespace orvane::runtime
