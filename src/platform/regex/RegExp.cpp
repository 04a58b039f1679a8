// Compiles the pattern with PCRE2 on first use and keeps the code and a match context until a
// setter that affects compilation clears them. Execute, Test and Replace all go through Run, which
// repeats pcre2_match from the end of each match and copies out the match and its groups. Besides
// PCRE2's per-call match, depth and heap limits, each run shares one step budget that automatic
// callouts count down. A failure returns nullopt and leaves its message in a thread-local string
// that LastError returns.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/regex/RegExp.h"

#include <pcre2.h>

namespace orvane::regex {
namespace {

// Per pcre2_match call, so each position of a global search gets the whole amount again.
constexpr std::uint32_t kMatchLimit = 5'000'000;
constexpr std::uint32_t kDepthLimit = 100'000;  // nested backtracking points (each takes a heap frame)
// The backtracking frames' memory, in KiB: a frame grows with the pattern's groups, so the
// depth limit alone lets a pattern of many groups take gigabytes.
constexpr std::uint32_t kHeapLimitKib = 64 * 1024;
// Steps (pattern items tried, counted by automatic callouts) one Execute, Replace or Test may
// take over all its matching calls: the per-call limit alone lets a global search of n
// positions take n times as long. A pattern too large to compile with the callouts in it is
// compiled without them and keeps the per-call limits only.
constexpr std::uint64_t kStepBudget = 10'000'000;

// The budget of one run, handed to the callout through the match context.
struct StepCount {
    // A fresh count per Run, because Run declares it as a local.
    std::uint64_t steps = 0;
};

// A callout returning a negative value stops pcre2_match with that value, so passing the budget
// makes the match fail with PCRE2's match-limit error and Run reports it.
int CountStep(pcre2_callout_block*, void* data) {
    auto* count = static_cast<StepCount*>(data);
    return ++count->steps > kStepBudget ? PCRE2_ERROR_MATCHLIMIT : 0;
}

// One per thread, so failures on different threads never overwrite each other's message.
thread_local std::string lastError;

void Fail(std::string message) {
    lastError = std::move(message);
}

// A negative length means PCRE2 had no text for the code or it did not fit the buffer; the number
// is reported instead.
std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    return length < 0 ? "unknown error " + std::to_string(code)
                      : std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// Skips the UTF-8 continuation bytes (10xxxxxx) after `at`: for "é" (C3 A9) at 0 it returns 2. At
// or past the end it returns at + 1, which ends Run's loop.
std::size_t NextCharacter(std::string_view subject, std::size_t at) {
    if (at >= subject.size()) return at + 1;
    std::size_t next = at + 1;
    while (next < subject.size() && (static_cast<unsigned char>(subject[next]) & 0xC0) == 0x80) ++next;
    return next;
}

}  // namespace

struct RegExp::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    // The context is freed before the code.
    ~Compiled() {
        if (context) pcre2_match_context_free(context);
        if (code) pcre2_code_free(code);
    }
};

RegExp::RegExp() = default;
RegExp::~RegExp() = default;
RegExp::RegExp(RegExp&&) noexcept = default;
RegExp& RegExp::operator=(RegExp&&) noexcept = default;

void RegExp::SetPattern(std::string pattern) {
    pattern_ = std::move(pattern);
    // Dropping the compiled form makes the next run compile the new pattern; SetGlobal has no such
    // step because Global only affects Run's loop.
    compiled_.reset();
}

void RegExp::SetIgnoreCase(bool value) {
    ignoreCase_ = value;
    compiled_.reset();
}

void RegExp::SetMultiLine(bool value) {
    multiLine_ = value;
    compiled_.reset();
}

bool RegExp::Compile() {
    // Cached: setters clear compiled_, so a non-null value always matches the current pattern and
    // flags.
    if (compiled_) return true;
    std::uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY;
    if (ignoreCase_) options |= PCRE2_CASELESS;
    // With MultiLine, "$" has to match before every line feed, so the end-only option is dropped.
    if (multiLine_) options = (options & ~PCRE2_DOLLAR_ENDONLY) | PCRE2_MULTILINE;
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto compiled = std::make_unique<Compiled>();
    // Automatic callouts put a callout before each pattern item, and CountStep counts those items
    // against the step budget.
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                                   options | PCRE2_AUTO_CALLOUT, &error, &offset, nullptr);
    // Only a pattern too large with the callouts is compiled again without them; any other error
    // is reported from the first attempt.
    if (!compiled->code && error == PCRE2_ERROR_PATTERN_TOO_LARGE)
        compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                                       options, &error, &offset, nullptr);
    // `offset` is a byte offset in the pattern, from whichever compile ran last.
    if (!compiled->code) {
        Fail("Syntax error in regular expression at offset " + std::to_string(offset) + ": " +
             ErrorText(error));
        return false;
    }
    compiled->context = pcre2_match_context_create(nullptr);
    if (!compiled->context) {
        Fail("out of memory");
        return false;
    }
    // The limits live in the match context, so every match call of this object gets them.
    pcre2_set_match_limit(compiled->context, kMatchLimit);
    pcre2_set_depth_limit(compiled->context, kDepthLimit);
    pcre2_set_heap_limit(compiled->context, kHeapLimitKib);
    compiled_ = std::move(compiled);
    return true;
}

std::optional<MatchCollection> RegExp::Run(std::string_view subject, bool global) {
    if (!Compile()) return std::nullopt;
    // Sized from the pattern so the ovector has room for every group.
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(compiled_->code, nullptr), &pcre2_match_data_free);
    if (!data) {
        Fail("out of memory");
        return std::nullopt;
    }
    StepCount budget;
    // Set again on each run because the data pointer is this run's local count; the context is
    // shared by all of this object's runs.
    pcre2_set_callout(compiled_->context, &CountStep, &budget);
    MatchCollection matches;
    std::size_t start = 0;
    // `<=` lets an empty match at the very end be found, e.g. "$" on "ab" at position 2.
    while (start <= subject.size()) {
        int found = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                                start, 0, data.get(), compiled_->context);
        if (found == PCRE2_ERROR_NOMATCH) break;
        if (found < 0) {
            Fail("Regular expression matching failed: " + ErrorText(found));
            return std::nullopt;
        }
        PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
        std::uint32_t groups = pcre2_get_ovector_count(data.get());
        Match match;
        match.firstIndex = vector[0];
        match.value = std::string(subject.substr(vector[0], vector[1] - vector[0]));
        std::uint32_t captureCount = 0;
        // A group outside the ovector or one left unset keeps a nullopt value and index 0.
        pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
        for (std::uint32_t g = 1; g <= captureCount; ++g) {
            SubMatch sub;
            if (g < groups && vector[2 * g] != PCRE2_UNSET) {
                sub.index = vector[2 * g];
                sub.value = std::string(subject.substr(vector[2 * g], vector[2 * g + 1] - vector[2 * g]));
            }
            match.subMatches.push_back(std::move(sub));
        }
        std::size_t end = vector[1];
        matches.push_back(std::move(match));
        if (!global) break;
        // After an empty match the search moves on one whole character, so it never repeats and
        // never starts inside a UTF-8 sequence: "x*" on "ab" gives empty matches at 0, 1 and 2,
        // then NextCharacter(2) is 3 and the loop ends.
        start = end > vector[0] ? end : NextCharacter(subject, end);
    }
    return matches;
}

std::optional<MatchCollection> RegExp::Execute(std::string_view subject) {
    return Run(subject, global_);
}

std::optional<bool> RegExp::Test(std::string_view subject) {
    // Non-global: the first match settles the answer, whatever Global is set to.
    auto matches = Run(subject, false);
    if (!matches) return std::nullopt;
    return !matches->empty();
}

std::optional<std::string> RegExp::Replace(std::string_view subject, std::string_view replacement) {
    auto matches = Run(subject, global_);
    if (!matches) return std::nullopt;
    std::string out;
    // End of the text already handled; the text between matches is copied as it is.
    std::size_t copied = 0;
    for (const auto& match : *matches) {
        out.append(subject.substr(copied, match.firstIndex - copied));
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
            // A "$" at the very end of the replacement is kept as a literal.
            if (c != '$' || next == '\0') {
                out += c;
            } else if (next == '$') {
                out += '$';
                ++i;
            } else if (next == '&') {
                out += match.value;
                ++i;
            } else if (next == '`') {
                out.append(subject.substr(0, match.firstIndex));
                ++i;
            } else if (next == '\'') {
                out.append(subject.substr(match.firstIndex + match.value.size()));
                ++i;
            } else if (next >= '0' && next <= '9') {
                // Two digits when that group exists, else one; a group that does not exist stays literal.
                std::size_t count = match.subMatches.size();
                std::size_t one = static_cast<std::size_t>(next - '0');
                char third = i + 2 < replacement.size() ? replacement[i + 2] : '\0';
                std::size_t two =
                    third >= '0' && third <= '9' ? one * 10 + static_cast<std::size_t>(third - '0') : 0;
                // With 12 groups, "$12" is group 12; with 3 groups it is group 1 followed by a
                // literal "2". "$0" on its own stays literal, and an unset group inserts nothing.
                if (two >= 1 && two <= count) {
                    out.append(match.subMatches[two - 1].value.value_or(""));
                    i += 2;
                } else if (one >= 1 && one <= count) {
                    out.append(match.subMatches[one - 1].value.value_or(""));
                    ++i;
                } else {
                    out += c;
                }
            } else {
                out += c;
            }
        }
        // The match's value has the bytes it spans in the subject, so this is the offset just past
        // it.
        copied = match.firstIndex + match.value.size();
    }
    // Text after the last match, or the whole subject when nothing matched.
    out.append(subject.substr(copied));
    return out;
}

const std::string& LastError() {
    return lastError;
}

}  // namespace orvane::regex
