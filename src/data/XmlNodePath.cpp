/*
 * Resolves XmlDocument node paths. The path is trimmed and split at '/', and its steps are applied
 * in order: the first to the document through FirstStep, each later one to the node reached
 * through LaterStep. Resolution stops at the first step that selects nothing, and the empty node
 * is returned.
 */
#include "data/XmlNodePath.h"

#include <optional>
#include <vector>

namespace orvane {
namespace {

// The full-width space that TrimPathSpaces removes, as its UTF-8 bytes.
constexpr std::string_view kFullWidthSpace = "\xE3\x80\x80";

// The number of a step "@n"; nullopt for any other step. A number too large to count is no
// position of any node.
std::optional<std::size_t> PositionStep(std::string_view step) {
    if (step.size() < 2 || step[0] != '@') return std::nullopt;
    std::size_t n = 0;
    for (char c : step.substr(1)) {
        // A step such as "@a" or "@1b" is not a position, so it is passed to the node's selection
        // instead.
        if (c < '0' || c > '9') return std::nullopt;
        // Larger numbers jump to SIZE_MAX, which no child index reaches, so the step selects
        // nothing instead of overflowing.
        if (n > 100000000) return SIZE_MAX;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

std::vector<std::string_view> SplitSteps(std::string_view path) {
    std::vector<std::string_view> steps;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        steps.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // A trailing '/' adds no step: "a/b/" gives {"a","b"}. "a//b" keeps its empty middle step,
    // which LaterStep resolves to nothing, and "/" alone leaves the single step "".
    if (steps.size() > 1 && steps.back().empty()) steps.pop_back();
    return steps;
}

xml::Node FirstStep(const xml::Document& document, std::string_view step) {
    // Indexes count from 0 on the document node; with a declaration at index 0, index 1 is the
    // root element.
    if (step.empty()) return document.Root().Child(1);
    if (auto n = PositionStep(step)) return document.Root().Child(*n);
    return document.Root().SelectSingle(step);
}

xml::Node LaterStep(const xml::Node& node, std::string_view step) {
    if (step.empty()) return {};
    if (auto n = PositionStep(step)) {
        if (*n == 0) return {};
        xml::Node child = node.Child(*n - 1);
        // A text child, such as whitespace between elements, is skipped for the node after it. In
        // "<a>\n<b/></a>", "@1" on a gives b.
        return child.Kind() == xml::NodeKind::Text ? child.NextSibling() : child;
    }
    return node.SelectSingle(step);
}

}  // namespace

std::string_view TrimPathSpaces(std::string_view text) {
    for (;;) {
        // Each pass removes one space, from the front first, until neither end has either kind.
        if (text.starts_with(' ')) {
            text.remove_prefix(1);
        } else if (text.starts_with(kFullWidthSpace)) {
            text.remove_prefix(kFullWidthSpace.size());
        } else if (text.ends_with(' ')) {
            text.remove_suffix(1);
        } else if (text.ends_with(kFullWidthSpace)) {
            text.remove_suffix(kFullWidthSpace.size());
        } else {
            return text;
        }
    }
}

xml::Node ResolveNodePath(const xml::Document& document, std::string_view path) {
    path = TrimPathSpaces(path);
    if (path.empty()) return {};
    const std::vector<std::string_view> steps = SplitSteps(path);
    xml::Node node = FirstStep(document, steps.front());
    // The loop stops as soon as a step gives an empty node.
    for (std::size_t i = 1; i < steps.size() && node; ++i) node = LaterStep(node, steps[i]);
    return node;
}

}  // namespace orvane
