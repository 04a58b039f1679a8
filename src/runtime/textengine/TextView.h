// The engine's view of its document: paragraphs stacked in content coordinates (pixels, (0, 0)
// at the top-left of the first paragraph), with hit testing, caret boxes, display lines and
// drawing.
//
// A paragraph is laid out with Pango only when it is shown or asked about; until then its
// height is estimated from its font and length. Pixel answers (caret, hit test, content size)
// lay out just the paragraphs they touch; line-number answers lay out every paragraph before
// the line, so they are exact. A long line that does not wrap is laid out in pieces placed side
// by side, so that an edit shapes one piece again and drawing shapes nothing outside the clip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/textengine/Document.h"
#include "runtime/textengine/Records.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace orvane::textengine {

struct ViewConfig {
    bool rich = false;
    bool multiline = false;
    bool wordWrap = false;
    char16_t passwordChar = 0;  // 0: text shown as it is
    bool detectUrls = false;
    RunStyle plainStyle;  // every unit's style in plain text
    ParaStyle plainPara;
    double zoom = 1;  // client rectangle to extent: sizes and indents scale by it
    bool operator==(const ViewConfig&) const = default;
};

struct CaretBox {
    int x = 0, y = 0, height = 0;
};

struct DrawColors {
    std::uint32_t text = 0;  // COLORREF
    std::uint32_t selection = 0;
    std::uint32_t selectedText = 0;
};

class TextView {
  public:
    explicit TextView(PangoFontMap* fonts);
    ~TextView();
    TextView(const TextView&) = delete;
    TextView& operator=(const TextView&) = delete;

    // The width lines wrap at (pixels), or 0 for no wrapping.
    void SetWrapWidth(int width) { wrapWidth_ = width; }
    // The width alignment works in when lines do not wrap.
    void SetAlignWidth(int width) { alignWidth_ = width; }
    void Rebuild(const Document& doc, const ViewConfig& config);
    void Splice(const Document& doc, const ViewConfig& config, const ParagraphChange& change);

    int ContentWidth() const;
    int ContentHeight() const;

    CaretBox CaretAt(const Document& doc, std::int32_t cp) const;
    // The position nearest to a content point.
    std::int32_t HitTest(const Document& doc, int x, int y) const;
    // Link ranges (document positions) of the paragraph holding cp, when link detection is on.
    bool LinkAt(const Document& doc, std::int32_t cp, CharRange* range) const;

    // Every paragraph is laid out to count the lines.
    int LineCount() const;
    // Whether display line `line` exists, laying out no more than the paragraphs up to it.
    bool HasLine(int line) const;
    // The height of a line as laid out so far (the average over the laid-out paragraphs).
    int LineHeight() const;
    // The top of the display line at content height y.
    int LineTopAtY(int y) const;
    int LineOf(const Document& doc, std::int32_t cp) const;
    std::int32_t LineStart(const Document& doc, int line) const;
    // Units of a display line, without its paragraph mark.
    std::int32_t LineLength(const Document& doc, int line) const;
    int LineTop(int line) const;
    int LineAtY(int y) const;
    // The content rectangle (x, y, right, bottom) of the paragraphs from `first` to the end of
    // `last` (last < 0: to the end of the content).
    Rect ParagraphBand(int first, int last) const;

    struct DrawState {
        int originX = 0, originY = 0;  // where content (0, 0) lands on the target
        Rect clip;                     // target pixels to draw in
        CharRange selection;           // drawn when not empty
        DrawColors colors;
    };
    void Draw(cairo_t* cr, const Document& doc, const DrawState& state) const;

  private:
    struct Piece;
    struct Paragraph;
    struct Metrics {
        int lineHeight = 0;
        int charWidth = 0;
    };
    // Twips to pixels at the zoom.
    int Px(std::int32_t twips) const;
    // Where a paragraph's text starts, in pixels from the content's left edge.
    int TextIndent(const ParaStyle& para) const;
    bool Wraps() const { return config_.multiline && config_.wordWrap && wrapWidth_ > 0; }
    Paragraph Unlaid(int index) const;
    // Lays out paragraph `index`, reusing the pieces of `old` (the same paragraph before an
    // edit) whose text and styles did not change.
    void LayOut(int index, Paragraph* old) const;
    void Ensure(int index) const;
    // Lays out paragraphs in order from `first` until `units` units are laid out (at least one).
    void LayOutEagerly(int first, int count, std::int32_t units) const;
    void Place() const;
    const Paragraph& At(int index) const;
    int ParagraphAtY(int y) const;
    // The paragraph at content height y, laid out.
    int LaidOutParagraphAtY(int y) const;
    // Lays out every paragraph up to `index`.
    void LayOutThrough(int index) const;
    int ParagraphOfLineOrLast(int* line) const;
    // The paragraph holding display line `line`, laying out every paragraph up to it.
    int ParagraphOfLine(int line) const;
    Metrics MetricsOf(const RunStyle& style) const;

    PangoContext* context_ = nullptr;
    const Document* doc_ = nullptr;
    ViewConfig config_;
    mutable std::vector<Paragraph> paragraphs_;
    mutable std::vector<std::pair<RunStyle, Metrics>> metrics_;
    mutable bool placed_ = false;
    mutable int laidPrefix_ = 0;  // leading paragraphs all laid out
    int wrapWidth_ = 0;
    int alignWidth_ = 0;
    mutable int contentWidth_ = 0;
    mutable int contentHeight_ = 0;
    mutable int lineTotal_ = 0;
};

}  // namespace orvane::textengine
