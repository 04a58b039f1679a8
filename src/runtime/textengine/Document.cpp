/*
 * Keeps the text, its style runs, the paragraph starts and one paragraph style per start in step.
 * Run lengths are kept adding up to the text's length, starts_[0] is 0, and each later start
 * follows a '\r'. Replace edits all of them for one change: first the paragraph styles, then the
 * runs, split at both ends of the range and replaced, then the text and the starts. runStarts_ is
 * an offset cache that edits clear and RunAt rebuilds.
 */
#include "runtime/textengine/Document.h"

#include <algorithm>

namespace orvane::textengine {

// Empty text gets no run, and there is one mark style per '\r': "a\rb" gives one run of 3 and one
// mark.
Fragment Fragment::Plain(std::u16string text, const RunStyle& style, const ParaStyle& para) {
    Fragment f;
    f.text = std::move(text);
    if (!f.text.empty()) f.runs.push_back({std::int32_t(f.text.size()), style});
    f.marks.assign(std::count(f.text.begin(), f.text.end(), u'\r'), para);
    return f;
}

Document::Document() : starts_{0}, paras_{ParaStyle{}} {}

// The last start not after cp. With starts {0, 3}, cp 2 gives 0 and cp 3 gives 1; a negative cp
// gives -1.
int Document::ParagraphOf(std::int32_t cp) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), cp);
    return int(it - starts_.begin()) - 1;
}

// The last paragraph ends at the text's end; any other ends one unit before the next start, where
// its mark stands.
std::int32_t Document::ParagraphEnd(int paragraph) const {
    return paragraph + 1 < ParagraphCount() ? starts_[paragraph + 1] - 1 : Length();
}

std::pair<std::size_t, std::int32_t> Document::RunAt(std::int32_t cp) const {
    // The cache is rebuilt whenever its size differs from the runs', as it does after an edit
    // clears it.
    if (runStarts_.size() != runs_.size()) {
        runStarts_.clear();
        std::int32_t at = 0;
        for (const Run& run : runs_) {
            runStarts_.push_back(at);
            at += run.length;
        }
    }
    auto it = std::upper_bound(runStarts_.begin(), runStarts_.end(), cp);
    // A cp past the last run gets the last run; with no runs the answer is {0, 0}.
    std::size_t index = it == runStarts_.begin() ? 0 : std::size_t(it - runStarts_.begin()) - 1;
    return {index, runStarts_.empty() ? 0 : runStarts_[index]};
}

RunStyle Document::StyleAt(std::int32_t cp, const RunStyle& fallback) const {
    if (runs_.empty()) return fallback;
    cp = std::clamp(cp, 0, Length() - 1);
    std::int32_t at = 0;
    for (const Run& run : runs_) {
        if (cp < at + run.length) return run.style;
        at += run.length;
    }
    return runs_.back().style;
}

// The range must lie within the text; Replace clamps it before calling.
Fragment Document::Copy(std::int32_t cp, std::int32_t length) const {
    Fragment f;
    f.text = text_.substr(cp, length);
    std::int32_t at = 0;
    for (const Run& run : runs_) {
        std::int32_t from = std::max(at, cp), to = std::min(at + run.length, cp + length);
        if (from < to) f.runs.push_back({to - from, run.style});
        at += run.length;
        if (at >= cp + length) break;
    }
    int first = ParagraphOf(cp);
    for (std::int32_t i = 0; i < length; ++i) {
        // Mark styles come from paras_ in order, starting at cp's paragraph. The first '\r' copied
        // ends that paragraph, so it carries that paragraph's style.
        if (f.text[i] == u'\r') f.marks.push_back(paras_[first + int(f.marks.size())]);
    }
    return f;
}

// Makes cp a run boundary: runs {5, 3} split at 2 become {2, 3, 3}. At an existing boundary, or at
// or past the end, nothing changes.
void Document::SplitAt(std::int32_t cp) {
    std::int32_t at = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (cp == at) return;
        if (cp < at + runs_[i].length) {
            Run tail{at + runs_[i].length - cp, runs_[i].style};
            runs_[i].length = cp - at;
            runs_.insert(runs_.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
            return;
        }
        at += runs_[i].length;
    }
}

// Drops empty runs and joins neighbours of equal style, undoing the extra boundaries that SplitAt
// leaves.
void Document::MergeRuns() {
    std::vector<Run> merged;
    merged.reserve(runs_.size());
    for (Run& run : runs_) {
        if (run.length <= 0) continue;
        if (!merged.empty() && merged.back().style == run.style) {
            merged.back().length += run.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    runs_ = std::move(merged);
}

ParagraphChange Document::Replace(std::int32_t cp, std::int32_t length, const Fragment& with,
                                  Fragment* removed) {
    cp = std::clamp(cp, 0, Length());
    length = std::clamp(length, 0, Length() - cp);
    if (removed) *removed = Copy(cp, length);

    ParagraphChange change;
    change.first = ParagraphOf(cp);
    // In "ab\rcd\ref" (starts 0, 3, 6), cp 2 with length 5 spans paragraphs 0 to 2, so removed is
    // 3; inserted is always one more than the fragment's marks.
    int lastOld = ParagraphOf(cp + length);
    change.removed = lastOld - change.first + 1;
    int marksIn = int(with.marks.size());
    change.inserted = marksIn + 1;

    // Paragraph styles: a style belongs to the mark ending its paragraph, so the joined paragraph
    // keeps the style of the last old paragraph, and each inserted mark brings its own.
    std::vector<ParaStyle> styles(with.marks.begin(), with.marks.end());
    styles.push_back(paras_[lastOld]);
    paras_.erase(paras_.begin() + change.first, paras_.begin() + lastOld + 1);
    paras_.insert(paras_.begin() + change.first, styles.begin(), styles.end());

    // Runs.
    runStarts_.clear();
    SplitAt(cp);
    SplitAt(cp + length);
    std::int32_t at = 0;
    std::size_t firstRun = runs_.size(), endRun = runs_.size();
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // With length 0, both bounds match in the same pass, so firstRun equals endRun. A range
        // that reaches the text's end never breaks the loop, which leaves endRun at runs_.size().
        if (at == cp && firstRun == runs_.size()) firstRun = i;
        if (at == cp + length) {
            endRun = i;
            break;
        }
        at += runs_[i].length;
    }
    if (firstRun > endRun) firstRun = endRun;
    runs_.erase(runs_.begin() + std::ptrdiff_t(firstRun), runs_.begin() + std::ptrdiff_t(endRun));
    std::vector<Run> fresh = with.runs;
    std::int32_t covered = 0;
    for (const Run& r : fresh) covered += r.length;
    if (covered < std::int32_t(with.text.size())) {
        // A fragment without runs for all its units: the rest takes the style around it.
        RunStyle around = firstRun > 0 ? runs_[firstRun - 1].style
                                       : (firstRun < runs_.size() ? runs_[firstRun].style : RunStyle{});
        // The run before the range wins, then the one after, then the default style.
        fresh.push_back({std::int32_t(with.text.size()) - covered, around});
    } else if (covered > std::int32_t(with.text.size())) {
        // Excess run length is trimmed from the end, so the run lengths still add up to the text's
        // length.
        std::int32_t excess = covered - std::int32_t(with.text.size());
        while (excess > 0 && !fresh.empty()) {
            std::int32_t cut = std::min(excess, fresh.back().length);
            fresh.back().length -= cut;
            excess -= cut;
            if (fresh.back().length == 0) fresh.pop_back();
        }
    }
    runs_.insert(runs_.begin() + std::ptrdiff_t(firstRun), fresh.begin(), fresh.end());
    MergeRuns();

    // Text and paragraph starts.
    text_.replace(cp, length, with.text);
    std::int32_t delta = std::int32_t(with.text.size()) - length;
    std::vector<std::int32_t> newStarts;
    for (std::size_t i = 0; i < with.text.size(); ++i) {
        if (with.text[i] == u'\r') newStarts.push_back(cp + std::int32_t(i) + 1);
    }
    // The starts of the paragraphs whose marks were removed go first. The later starts shift by
    // delta before the new ones, already at their final positions, are inserted, so those are not
    // shifted twice. In the example above, {0, 3, 6} becomes {0}.
    starts_.erase(starts_.begin() + change.first + 1, starts_.begin() + lastOld + 1);
    for (std::size_t i = change.first + 1; i < starts_.size(); ++i) starts_[i] += delta;
    starts_.insert(starts_.begin() + change.first + 1, newStarts.begin(), newStarts.end());
    return change;
}

// The paragraph count is unchanged; an empty text keeps no run.
void Document::Restyle(const RunStyle& style, const ParaStyle& para) {
    runs_.clear();
    runStarts_.clear();
    if (!text_.empty()) runs_.push_back({Length(), style});
    std::fill(paras_.begin(), paras_.end(), para);
}

}  // namespace orvane::textengine
