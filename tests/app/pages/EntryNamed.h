// The catalogue's row of a name, for the page tests; a missing name fails the test and gives an
// empty row.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "app/pages/ControlCatalogue.h"

namespace orvane {

inline const ControlEntry& EntryNamed(std::string_view name) {
    const ControlEntry* entry = FindControlEntry(name);
    EXPECT_NE(entry, nullptr) << name;
    static const ControlEntry kNone{};
    return entry ? *entry : kNone;
}

}  // namespace orvane
