// The engine's view of its document: one Pango layout per paragraph, stacked in content
// coordinates (pixels, (0, 0) at the top-left of the first paragraph), with hit testing, caret
// boxes, display lines and drawing.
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

    int ContentWidth() const { return contentWidth_; }
    int ContentHeight() const { return contentHeight_; }

    CaretBox CaretAt(const Document& doc, std::int32_t cp) const;
    // The position nearest to a content point.
    std::int32_t HitTest(const Document& doc, int x, int y) const;
    // Link ranges (document positions) of the paragraph holding cp, when link detection is on.
    bool LinkAt(const Document& doc, std::int32_t cp, CharRange* range) const;

    int LineCount() const { return lineTotal_; }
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
    struct Paragraph;
    Paragraph MakeParagraph(const Document& doc, const ViewConfig& config, int index) const;
    void Measure();
    int ParagraphAtY(int y) const;
    int ByteOf(const Paragraph& p, std::int32_t offset) const;
    std::int32_t OffsetOf(const Paragraph& p, int byte) const;

    PangoContext* context_ = nullptr;
    std::vector<Paragraph> paragraphs_;
    int wrapWidth_ = 0;
    int alignWidth_ = 0;
    int contentWidth_ = 0;
    int contentHeight_ = 0;
    int lineTotal_ = 0;
};

}  // namespace orvane::textengine
