// One regular expression run over one subject, with questions about the matches: how many,
// their texts, their groups and where they lie, and the subject with the matches replaced.
// The syntax and matching rules are those of platform/regex (VBScript RegExp semantics).
//
// Match and group numbers count from 1; positions are 0-based byte offsets in the subject.
// A copy shares the expression and the matches and copies the subject.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/regex/RegExp.h"

namespace orvane {

class RegexMatcher {
  public:
    // Runs the expression (letter case ignored unless caseSensitive) over the subject; with
    // quoteMarker every "#引号" in the pattern stands for a double quote. False when the
    // pattern is not valid or matching failed (see LastComponentError); true also when
    // nothing matched.
    bool Create(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
                bool multiline = true, bool global = true, bool quoteMarker = false);
    void Reserved() {}
    std::string GetPattern() const;
    std::string Replace(std::string_view replacement = {}) const;
    int GetMatchCount() const;
    // Empty when there is no such match; `position` (when given) receives its offset.
    std::string GetMatch(int match, int* position = nullptr) const;
    // Empty when there is no such match or group or the group took no part; `position`
    // receives the group's own offset (-1 when it took no part).
    std::string GetSubMatch(int match, int group, int* position = nullptr) const;
    int GetSubMatchCount() const;
    void Shutdown();
    void DestroyInstance() { Shutdown(); }

    // The message of the last failed Create on the calling thread.
    static std::string LastComponentError();

  private:
    const regex::Match* MatchAt(int match) const;

    std::shared_ptr<regex::RegExp> expression_;
    std::shared_ptr<const regex::MatchCollection> matches_;
    std::string subject_;
};

// The matcher needs no per-thread set-up here; kept for the callers' calling order.
inline void CoInitializeWrapper2(RegexMatcher&) {}
inline void CoInitializeWrapper3(RegexMatcher&) {}

}  // namespace orvane
