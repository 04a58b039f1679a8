// Text measuring and layout on Pango with fontconfig. Fonts are sized in pixels. The program's
// own alias file maps the Windows Chinese fonts ("微软雅黑", "Microsoft YaHei", "宋体", "SimSun")
// to WenQuanYi Micro Hei.
//
// Pango's font map is shared: every routine here, and Painter::DrawText, takes one lock.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/Geometry.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace orvane::gfx {

struct FontSpec {
    std::string family = "微软雅黑";
    float pixelSize = 12.0f;  // em size in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// True when `family`, after the aliases, names an installed family: the family fontconfig picks
// for it is the family itself or one that an alias put in its place (not a general fallback).
bool FontFamilyExists(std::string_view family);
// The installed family that text of `family` is drawn with.
std::string ResolvedFamily(std::string_view family);

struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;  // distance between the baselines of two lines
};
FontMetrics MeasureFont(const FontSpec& font);

enum class TextAlign { kNear, kCenter, kFar };
// How "&" marks a mnemonic: kNone draws it, kShow underlines the next character and drops the
// "&", kHide drops it; "&&" is a plain "&" in both.
enum class HotkeyPrefix { kNone, kShow, kHide };
enum class TextAntialias { kNone, kGray };

struct TextFormat {
    TextAlign align = TextAlign::kNear;      // horizontal, within the layout box
    TextAlign lineAlign = TextAlign::kNear;  // vertical, within the layout box
    bool noWrap = false;
    bool ellipsis = false;  // trim what does not fit with "…"
    HotkeyPrefix hotkey = HotkeyPrefix::kNone;
    TextAntialias antialias = TextAntialias::kGray;
};

// One laid-out text in a box (width or height 0 or less: unbounded in that direction).
class TextLayout {
  public:
    TextLayout(const FontSpec& font, std::string_view utf8, const TextFormat& format = {}, SizeF box = {});
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    // The logical size of the text (its lines' widths and heights).
    SizeF Extents() const;
    // Where the text's logical rectangle lies in the box (alignment applied).
    RectF TextRect() const;
    int LineCount() const;
    // The text shown (mnemonic marks removed).
    const std::string& text() const { return shown_; }
    // The box-relative rectangle of the character at a byte index of text().
    RectF CharRect(std::size_t byteIndex) const;
    // The byte index of text() under a box-relative point (the nearest character).
    std::size_t IndexAt(PointF p) const;

    // Draws into a Cairo context with the box's top-left corner at (x, y); the source colour must
    // be set. Painter::DrawText is the usual way in.
    void Show(cairo_t* cr, double x, double y) const;

  private:
    PangoLayout* layout_ = nullptr;
    std::string shown_;
    SizeF box_;
    TextFormat format_;
};

}  // namespace orvane::gfx
