// Every page and control of the main window as one table: what kind each is, the global that
// holds it, its parent, place, texts, colours, font, pictures and options, in the order the
// window creates them. CreateMainControls (MainControls.h) makes the window from this table; the
// control dump and the tests read it too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

namespace orvane {

struct AppGlobals;
class UiControl;

enum class ControlKind : std::uint8_t {
    kImageBox,
    kLabel,
    kRippleButton,
    kGroupBox,
    kTileButton,
    kImageButton,
    kComboBox,
    kBackdropEdit,
    kCheckButton,
    kListBox,
    kTiltButton,
    kRadioButton,
};

// The kind's class name ("ImageBox", "TileButton" ...).
std::string_view ControlKindName(ControlKind kind);

// A size of 0: no font argument, the control keeps the toolkit's default font.
struct FontChoice {
    std::string_view face;
    std::int32_t size = 0;
    bool bold = false;
};

// Only the colours a control is given; the rest keep the kind's defaults. `text` is the text
// colour, `back` the background (a ripple button's face), `border` a text field's border, `line`
// a group box's line, `normal`/`hover`/`pressed` a tile's three faces, `ripple` a ripple
// button's disc, `gradient1`/`gradient2` a label's gradient.
struct ControlColours {
    std::optional<gfx::Argb> text;
    std::optional<gfx::Argb> back;
    std::optional<gfx::Argb> border;
    std::optional<gfx::Argb> line;
    std::optional<gfx::Argb> ripple;
    std::optional<gfx::Argb> normal;
    std::optional<gfx::Argb> hover;
    std::optional<gfx::Argb> pressed;
    std::optional<gfx::Argb> gradient1;
    std::optional<gfx::Argb> gradient2;
};

// Where an image box takes its first picture from.
enum class PictureSource : std::uint8_t {
    kNone,
    kEmbedded,          // the program's picture named by `picture`
    kStoredBackground,  // the file the settings name as the custom background
};

struct ControlEntry {
    ControlKind kind = ControlKind::kLabel;
    std::string_view name;  // the field of AppGlobals that holds the control
    // The control in the program's globals; none for a kind whose class is not built yet.
    UiControl* (*control)(AppGlobals&) = nullptr;
    std::string_view parent;  // empty: the main window itself
    gfx::Rect rect;           // relative to the parent's client area
    std::string_view text;    // UTF-8; a combo box's shown text
    ControlColours colours;
    FontChoice font;
    PictureSource pictureSource = PictureSource::kNone;
    std::string_view picture;               // an image box's picture; an image button's normal and pressed
    std::string_view hoverPicture;          // an image button's hover picture
    std::optional<std::int32_t> align;      // a label's align, a text field's alignment
    std::optional<std::int32_t> editStyle;  // a text field's style (8192 digits, 32 password)
    std::optional<std::int32_t> lineWidth;  // a group box's line width
    std::optional<std::int32_t> gradientMode;
    std::optional<bool> multiLine;
    bool visible = true;
    bool animate = false;
    bool checked = false;      // ticked right after creation
    bool enableAfter = false;  // enabled (Disabled := 0) right after creation
    bool rowImages = false;    // a list whose rows take their icons from mainImageList
};

// The whole catalogue in creation order: the window's own controls and the welcome view, the
// feature square, the launch-settings, user-settings and add-account pages, the dependency
// check, then the download, version-actions, download-status, personalise, more and about pages
// and the update notice.
std::span<const ControlEntry> MainControlCatalogue();

// The catalogue split where the window's first frame ends: the rows before the first hidden page
// make everything that frame shows; every later row is hidden itself or on a hidden page.
std::span<const ControlEntry> FirstFrameControls();
std::span<const ControlEntry> LaterControls();

// The row of a global; none for a name not in the catalogue.
const ControlEntry* FindControlEntry(std::string_view name);

}  // namespace orvane
