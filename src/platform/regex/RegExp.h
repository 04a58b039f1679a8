// Regular expressions with the behaviour of the VBScript RegExp object (Pattern, IgnoreCase,
// Global, MultiLine, Execute, Replace, Test), on PCRE2.
//
// Subjects and patterns are UTF-8; positions are 0-based byte offsets. "." matches anything
// but a line feed; "^" and "$" match at line feeds only with MultiLine; "$" otherwise matches
// only at the very end; \w, \d and \s are ASCII. A global search steps one character past an
// empty match. Matching has step and depth limits, so a runaway pattern fails with an error
// instead of hanging. Failures leave their message in LastError() of the calling thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::regex {

struct SubMatch {
    std::optional<std::string> value;  // nullopt when the group took no part in the match
    std::size_t index = 0;             // byte offset in the subject (0 when it took no part)
};

struct Match {
    std::string value;
    std::size_t firstIndex = 0;  // byte offset in the subject
    std::vector<SubMatch> subMatches;
};

using MatchCollection = std::vector<Match>;

class RegExp {
  public:
    RegExp();
    ~RegExp();
    RegExp(const RegExp&) = delete;
    RegExp& operator=(const RegExp&) = delete;
    RegExp(RegExp&&) noexcept;
    RegExp& operator=(RegExp&&) noexcept;

    void SetPattern(std::string pattern);
    const std::string& Pattern() const { return pattern_; }
    void SetIgnoreCase(bool value);
    bool IgnoreCase() const { return ignoreCase_; }
    void SetGlobal(bool value) { global_ = value; }
    bool Global() const { return global_; }
    void SetMultiLine(bool value);
    bool MultiLine() const { return multiLine_; }

    // nullopt when the pattern is not valid or a limit was reached.
    std::optional<MatchCollection> Execute(std::string_view subject);
    // The subject with the matches (only the first unless Global) replaced; in the replacement
    // $1..$99 stand for groups, $& for the match, $` and $' for the text before and after it,
    // $$ for "$". nullopt on failure.
    std::optional<std::string> Replace(std::string_view subject, std::string_view replacement);
    // nullopt on failure.
    std::optional<bool> Test(std::string_view subject);

  private:
    struct Compiled;
    bool Compile();
    std::optional<MatchCollection> Run(std::string_view subject, bool global);

    std::string pattern_;
    bool ignoreCase_ = false;
    bool global_ = false;
    bool multiLine_ = false;
    std::unique_ptr<Compiled> compiled_;
};

// The message of the last failure on the calling thread ("" when none yet).
const std::string& LastError();

}  // namespace orvane::regex
