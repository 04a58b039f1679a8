/*
 * Wraps one run of the platform regex::RegExp. Create sets up and runs the expression over its own
 * copy of the subject, and keeps the expression and the match collection in shared pointers that
 * copies share. Each later query reads those pointers and answers an empty result when they are
 * unset: before Create, after a failed match or after Shutdown. Match and group numbers pass
 * through MatchAt, which turns 1-based numbers into vector positions.
 */
#include "data/RegexMatcher.h"

namespace orvane {
namespace {

// Each marker occurrence, taken left to right, becomes one double quote, with the text between
// copied as is. A pattern holding the marker twice joins three pieces with two quotes, and a
// pattern without it comes back unchanged.
std::string ReplaceQuoteMarker(std::string_view pattern) {
    constexpr std::string_view kMarker = "#引号";
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = pattern.find(kMarker, start)) != std::string_view::npos;
         start = at + kMarker.size())
        out.append(pattern.substr(start, at - start)).append("\"");
    return out.append(pattern.substr(start));
}

}  // namespace

bool RegexMatcher::Create(std::string_view pattern, std::string_view subject, bool caseSensitive,
                          bool multiline, bool global, bool quoteMarker) {
    // Clearing first means a failed call leaves no matches from an earlier run. The new expression
    // is kept even when Execute fails, so GetPattern and Replace still use it while the match
    // count is 0.
    expression_.reset();
    matches_.reset();
    auto expression = std::make_shared<regex::RegExp>();
    expression->SetIgnoreCase(!caseSensitive);
    expression->SetMultiLine(multiline);
    expression->SetGlobal(global);
    expression->SetPattern(quoteMarker ? ReplaceQuoteMarker(pattern) : std::string(pattern));
    expression_ = expression;
    subject_ = std::string(subject);
    auto matches = expression->Execute(subject_);
    if (!matches) return false;
    matches_ = std::make_shared<const regex::MatchCollection>(std::move(*matches));
    return true;
}

std::string RegexMatcher::GetPattern() const {
    return expression_ ? expression_->Pattern() : std::string();
}

std::string RegexMatcher::Replace(std::string_view replacement) const {
    if (!expression_) return {};
    return expression_->Replace(subject_, replacement).value_or(std::string());
}

int RegexMatcher::GetMatchCount() const {
    return matches_ ? static_cast<int>(matches_->size()) : 0;
}

const regex::Match* RegexMatcher::MatchAt(int match) const {
    // Rejects 0, negatives and numbers past the count; match 1 is element 0.
    if (!matches_ || match < 1 || static_cast<std::size_t>(match) > matches_->size()) return nullptr;
    return &(*matches_)[static_cast<std::size_t>(match) - 1];
}

std::string RegexMatcher::GetMatch(int match, int* position) const {
    const regex::Match* found = MatchAt(match);
    if (!found) return {};
    if (position) *position = static_cast<int>(found->firstIndex);
    return found->value;
}

std::string RegexMatcher::GetSubMatch(int match, int group, int* position) const {
    const regex::Match* found = MatchAt(match);
    if (!found || group < 1 || static_cast<std::size_t>(group) > found->subMatches.size()) return {};
    const regex::SubMatch& sub = found->subMatches[static_cast<std::size_t>(group) - 1];
    // A group that took no part has no value, so its position is -1 and its text is empty.
    if (position) *position = sub.value ? static_cast<int>(sub.index) : -1;
    return sub.value.value_or(std::string());
}

int RegexMatcher::GetSubMatchCount() const {
    const regex::Match* first = MatchAt(1);
    return first ? static_cast<int>(first->subMatches.size()) : 0;
}

void RegexMatcher::Shutdown() {
    expression_.reset();
    matches_.reset();
    subject_.clear();
}

std::string RegexMatcher::LastComponentError() {
    return regex::LastError();
}

}  // namespace orvane
