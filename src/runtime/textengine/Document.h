// The text of the engine: UTF-16 units with '\r' ending every paragraph but the last, the
// character style of every unit (as runs) and the paragraph style of every paragraph.
// Positions ("cp") count UTF-16 units; a paragraph mark counts as one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane::textengine {

struct RunStyle {
    std::u16string face;
    std::int32_t height = 180;  // twips
    std::uint32_t effects = 0;  // CFE_ bits, CFE_AUTOCOLOR among them
    std::int32_t offset = 0;    // twips
    std::uint32_t color = 0;    // COLORREF
    bool operator==(const RunStyle&) const = default;
};

struct ParaStyle {
    int alignment = 1;             // PFA_LEFT, PFA_RIGHT, PFA_CENTER
    std::int32_t startIndent = 0;  // twips
    std::int32_t rightIndent = 0;
    std::int32_t offset = 0;
    int numbering = 0;
    bool operator==(const ParaStyle&) const = default;
};

struct Run {
    std::int32_t length = 0;
    RunStyle style;
};

// A piece of rich text: its units, their runs, and the style of each paragraph mark in it.
struct Fragment {
    std::u16string text;
    std::vector<Run> runs;
    std::vector<ParaStyle> marks;

    static Fragment Plain(std::u16string text, const RunStyle& style, const ParaStyle& para);
};

// Which paragraphs a replacement touched: `first` and the counts before and after.
struct ParagraphChange {
    int first = 0;
    int removed = 0;   // paragraphs from `first` that no longer exist as they were
    int inserted = 0;  // paragraphs from `first` that now stand in their place
};

class Document {
  public:
    Document();

    const std::u16string& Text() const { return text_; }
    std::int32_t Length() const { return std::int32_t(text_.size()); }
    int ParagraphCount() const { return int(starts_.size()); }
    int ParagraphOf(std::int32_t cp) const;
    std::int32_t ParagraphStart(int paragraph) const { return starts_[paragraph]; }
    // The end of a paragraph's text, before its mark.
    std::int32_t ParagraphEnd(int paragraph) const;
    const ParaStyle& Para(int paragraph) const { return paras_[paragraph]; }
    const std::vector<Run>& Runs() const { return runs_; }
    // The index of the run holding cp and the position where that run starts.
    std::pair<std::size_t, std::int32_t> RunAt(std::int32_t cp) const;

    // The style of the unit at cp (of the last unit when cp is the end; `fallback` when empty).
    RunStyle StyleAt(std::int32_t cp, const RunStyle& fallback) const;
    Fragment Copy(std::int32_t cp, std::int32_t length) const;
    // Replaces `length` units at cp. The removed text comes back in `removed`.
    ParagraphChange Replace(std::int32_t cp, std::int32_t length, const Fragment& with, Fragment* removed);

    // Applies `change` to the styles of the units in the range.
    template <class Change>
    void ChangeStyles(std::int32_t cp, std::int32_t length, Change change) {
        runStarts_.clear();
        SplitAt(cp);
        SplitAt(cp + length);
        std::int32_t at = 0;
        for (Run& run : runs_) {
            if (at >= cp && at < cp + length) change(run.style);
            at += run.length;
        }
        MergeRuns();
    }
    template <class Change>
    void ChangeParas(int first, int last, Change change) {
        for (int p = first; p <= last && p < ParagraphCount(); ++p) change(paras_[p]);
    }
    // Every run and paragraph to one style (plain text).
    void Restyle(const RunStyle& style, const ParaStyle& para);

  private:
    void SplitAt(std::int32_t cp);
    void MergeRuns();

    std::u16string text_;
    std::vector<Run> runs_;
    mutable std::vector<std::int32_t> runStarts_;  // made on demand; empty after a change
    std::vector<std::int32_t> starts_;             // first unit of each paragraph
    std::vector<ParaStyle> paras_;
};

}  // namespace orvane::textengine
