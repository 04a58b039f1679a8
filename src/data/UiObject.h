// The root of the toolkit's object classes. It is here, below the toolkit, because classes of
// the data layer (XmlDocument) derive from it too; the toolkit (ui/core) builds on this class
// and extends it here.
#pragma once

#include <cstdint>

namespace orvane {

class UiObject {
  public:
    // The object's own reference, by which it is named across interfaces; given back as is.
    UiObject* GetRef() { return this; }
    const UiObject* GetRef() const { return this; }

    // The one word every toolkit object carries. It is copied with the object as a plain
    // integer; a derived class that doesn't use it keeps it at 0.
    std::int32_t objectWord = 0;
};

}  // namespace orvane
