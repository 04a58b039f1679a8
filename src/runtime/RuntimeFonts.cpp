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
        // The program may still be loading the configuration on a thread: this would load another.
        gfx::WaitForFontConfiguration();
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
        // The options are the drawing layer's, so a lent map serves both with the same fonts.
        gfx::SetTextFontOptions(f.context, CAIRO_ANTIALIAS_GRAY);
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
