#include "runtime/RuntimeFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include "platform/gfx/FontConfiguration.h"
#include "platform/gfx/TextFontMap.h"

namespace orvane::runtime {

const char* RuntimeFontAliases();  // generated from the program's alias file

namespace {

struct TextFonts {
    std::recursive_mutex* lock = nullptr;
    PangoContext* context = nullptr;
};

const TextFonts& Fonts() {
    static const TextFonts fonts = [] {
        FcConfigDestroy(gfx::SharedFontConfiguration(RuntimeFontAliases()));
        // The program measures the texts drawn here through its drawing layer, with the same fonts
        // and options: drawing through its map loads and measures each font once for both.
        const gfx::LentFontMap lent = gfx::BorrowFontMap();
        static std::recursive_mutex ownLock;
        TextFonts f{lent.lock ? lent.lock : &ownLock, nullptr};
        std::lock_guard guard(*f.lock);
        // A map of its own is left on fontconfig's current configuration, which is the shared one
        // with the aliases: handing it over explicitly made Pango drop the new map's state, list
        // every family again and start one more thread.
        PangoFontMap* map = lent.map ? lent.map : pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!lent.map) pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 96.0);
        f.context = pango_font_map_create_context(map);
        if (!lent.map) g_object_unref(map);  // the context keeps the map
        // Text lands on transparent canvases too: subpixel colour would show as fringes there.
        // Starting from an image surface's options (what text is drawn on), which Pango merges in
        // when it shows a layout, keeps them the same from measuring to showing: Pango then
        // neither loads every font again nor lays the text out again for the first show.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_get_font_options(surface, options);
        cairo_surface_destroy(surface);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(f.context, options);
        cairo_font_options_destroy(options);
        return f;
    }();
    return fonts;
}

}  // namespace

std::recursive_mutex& FontLock() {
    return *Fonts().lock;
}

PangoContext* TextContext() {
    return Fonts().context;
}

}  // namespace orvane::runtime
