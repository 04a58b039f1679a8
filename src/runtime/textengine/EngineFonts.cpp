#include "runtime/textengine/EngineFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include "platform/gfx/FontAliases.h"
#include "platform/gfx/FontConfiguration.h"

namespace orvane::textengine {

PangoFontMap* EngineFonts() {
    static PangoFontMap* map = [] {
        gfx::WaitForFontConfiguration();  // the program's early load, when it started one
        // The map is left on fontconfig's current configuration, which is the shared one with
        // the aliases: handing it over explicitly made Pango drop the new map's state, list every
        // family again and start one more thread.
        FcConfigDestroy(gfx::SharedFontConfiguration(gfx::FontAliasConfig()));
        PangoFontMap* m = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m), 96.0);
        return m;
    }();
    return map;
}

}  // namespace orvane::textengine
