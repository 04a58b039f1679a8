#include "runtime/textengine/EngineFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "platform/gfx/FontAliases.h"
#include "platform/gfx/FontConfiguration.h"

namespace orvane::textengine {

PangoFontMap* EngineFonts() {
    static PangoFontMap* map = [] {
        FcConfig* config = gfx::SharedFontConfiguration(gfx::FontAliasConfig());
        PangoFontMap* m = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m), config);
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m), 96.0);
        return m;
    }();
    return map;
}

}  // namespace orvane::textengine
