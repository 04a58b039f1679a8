// The vector instruction sets this processor runs, for routines written once for each: the drawing
// layer's blends and the window system's flattening each take the widest one they have. Header
// only, for the drawing layer and the window system alike.
#pragma once

#if defined(__x86_64__)
#if defined(__clang__)
// glibc's header spells its results with C's _Bool, which GCC's C++ takes and clang's does not;
// the two types are the same one.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#endif

#include <vector>

namespace orvane::process {

// Narrowest first. kSse2 is part of every x86-64 processor.
enum class VectorUnit { kScalar, kSse2, kAvx2, kAvx512 };

// glibc's answer, from what its dynamic linker read before the program started (usable: the
// processor has the unit and the system keeps its registers). The compiler's own check would link
// a constructor that asks the processor again before main, a dozen CPUID instructions that each
// trap under a hypervisor.
inline bool Supports(VectorUnit unit) {
    switch (unit) {
#if defined(__x86_64__)
        case VectorUnit::kAvx512:
            return CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW);
        case VectorUnit::kAvx2:
            return CPU_FEATURE_ACTIVE(AVX2);
#else
        case VectorUnit::kAvx512:
        case VectorUnit::kAvx2:
            return false;
#endif
        case VectorUnit::kSse2:
#ifdef __SSE2__
            return true;
#else
            return false;
#endif
        case VectorUnit::kScalar:
            return true;
    }
    return false;
}

// The units this processor runs, up to `widest` (the widest a routine is written for), narrowest
// first: kScalar always.
inline std::vector<VectorUnit> AvailableVectorUnits(VectorUnit widest = VectorUnit::kAvx512) {
    std::vector<VectorUnit> units;
    for (int u = 0; u <= static_cast<int>(widest); ++u)
        if (Supports(static_cast<VectorUnit>(u))) units.push_back(static_cast<VectorUnit>(u));
    return units;
}

// The widest unit this processor runs, up to `widest`.
inline VectorUnit BestVectorUnit(VectorUnit widest = VectorUnit::kAvx512) {
    return AvailableVectorUnits(widest).back();
}

}  // namespace orvane::process
