// The drawing layer's Pango font map, lent to the runtime's text drawing in the same process, and
// the options both sides set on their contexts. The program measures a label's text through the
// drawing layer and the runtime draws it: with a map each, every font was loaded, sorted by
// fontconfig and measured twice before the first frame.
// The map goes with its lock (Pango's maps are not thread-safe), and it is lent through Pango's
// default map of the thread that made it, the only state both modules share without linking
// each other; another thread, or a runtime loaded without the drawing layer, finds none and keeps
// a map of its own. Header only: the runtime's shared object takes it without linking the
// drawing layer.
#pragma once

#include <pango/pangocairo.h>

#include <mutex>

namespace orvane::gfx {

namespace detail {

inline constexpr char kFontMapLock[] = "orvane-font-map-lock";

}  // namespace detail

struct LentFontMap {
    PangoFontMap* map = nullptr;
    std::recursive_mutex* lock = nullptr;
};

// Makes `map`, guarded by `lock`, the calling thread's default Cairo font map. Both live as long
// as the process.
inline void LendFontMap(PangoFontMap* map, std::recursive_mutex& lock) {
    g_object_set_data(G_OBJECT(map), detail::kFontMapLock, &lock);
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
}

// Sets the options text is measured and drawn with on `context`: an image surface's own options
// (text is drawn on image surfaces, and Pango merges a surface's options in when it shows a
// layout), with `antialias` and hinted metrics. Kept the same from measuring to showing, and on
// both sides of a lent map, Pango loads, resolves and lays out each font once.
// The surface's options are read on every call and freed at its end: a copy kept for the process
// was left behind, unfreed, whenever the program unloaded the runtime that held it.
inline void SetTextFontOptions(PangoContext* context, cairo_antialias_t antialias) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(surface, options);
    cairo_surface_destroy(surface);
    cairo_font_options_set_antialias(options, antialias);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

// The map lent on the calling thread, or none.
inline LentFontMap BorrowFontMap() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    auto* lock = static_cast<std::recursive_mutex*>(g_object_get_data(G_OBJECT(map), detail::kFontMapLock));
    return lock ? LentFontMap{map, lock} : LentFontMap{};
}

}  // namespace orvane::gfx
