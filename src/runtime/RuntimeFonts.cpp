#include "runtime/RuntimeFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include "platform/gfx/FontConfiguration.h"

namespace orvane::runtime {

const char* RuntimeFontAliases();  // generated from the program's alias file

std::recursive_mutex& FontLock() {
    static std::recursive_mutex lock;
    return lock;
}

PangoContext* TextContext() {
    static PangoContext* context = [] {
        // The map is left on fontconfig's current configuration, which is the shared one with
        // the aliases: handing it over explicitly made Pango drop the new map's state, list every
        // family again and start one more thread.
        FcConfigDestroy(gfx::SharedFontConfiguration(RuntimeFontAliases()));
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 96.0);
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);  // the context keeps the map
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
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        return c;
    }();
    return context;
}

}  // namespace orvane::runtime
