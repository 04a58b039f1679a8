// Node paths of XmlDocument: steps separated by "/".
//
// Spaces at both ends of a path (ordinary and full-width) are removed, a "/" at the end adds
// no step and an empty path addresses no node. A step "@n" (n decimal) selects a child by
// position; any other step is a location step handed to the node's single-node selection.
// The first step works on the document: "" selects its child node at index 1 and "@n" the one
// at index n, both counting from 0 (with a declaration, "@1" is the root element). Later steps
// work on the node reached: "@n" selects its n-th child node counting from 1, or the node after
// it when that child is a text node; "" selects nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/xml/Dom.h"

namespace orvane {

xml::Node ResolveNodePath(const xml::Document& document, std::string_view path);

// Removes ordinary and full-width spaces at both ends.
std::string_view TrimPathSpaces(std::string_view text);

}  // namespace orvane
