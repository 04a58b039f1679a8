/*
 * Runs the hyperlink behaviour inside the label's message hook. On creation it resets its own
 * state and turns the label into a single focusable, mouse-tracked line. Mouse enter and leave
 * toggle the underline and fade the text colour to the hover colour, then back to the visited or
 * normal colour. A click marks the link visited and opens the address. The colour setters repaint
 * only when their colour is the one in use.
 */
#include "ui/controls/Link.h"

#include "platform/shell/OpenUrl.h"
#include "platform/winsys/Message.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/Fonts.h"

namespace orvane {

namespace {

// Passed to AnimationInterval on creation; together with kLinkFadeFrames it sets how each colour
// change is stepped.
constexpr std::int32_t kLinkFadeInterval = 25;
constexpr std::int32_t kLinkFadeFrames = 8;

}  // namespace

std::string Link::Url(std::optional<std::string_view> url) {
    if (url) url_ = *url;
    return url_;
}

bool Link::IsWebAddress(std::optional<std::int32_t> value) {
    if (value) webAddress_ = *value == 1;
    return webAddress_;
}

gfx::Argb Link::NormalColor(std::optional<gfx::Argb> color) {
    if (color) {
        normalColor_ = *color;
        // Shown at once, even while hovered or visited; the next mouse leave sets the proper
        // colour again.
        TextColor(normalColor_);
    }
    return normalColor_;
}

gfx::Argb Link::HoverColor(std::optional<gfx::Argb> color) {
    if (color) hoverColor_ = *color;
    return hoverColor_;
}

gfx::Argb Link::VisitedColor(std::optional<gfx::Argb> color) {
    if (color) {
        visitedColor_ = *color;
        // Repaints only an already visited link; otherwise the colour first shows after a click.
        if (visited_) TextColor(visitedColor_);
    }
    return visitedColor_;
}

void Link::SetUnderline(bool on) {
    // Changed while composition is off, so the underline arrives with the colour's fade.
    Composited(false);
    const std::int32_t style = FontStyle();
    FontStyle(on ? (style | kFontStyleUnderline) : (style & ~kFontStyleUnderline));
    Composited(true);
}

std::intptr_t Link::MessageHook(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE: {
            // Whatever text colour the label has at creation becomes the normal colour.
            normalColor_ = TextColor();
            url_.clear();
            webAddress_ = true;
            visitedColor_ = kLinkVisitedColour;
            hoverColor_ = kLinkHoverColour;
            MultiLine(false);
            VAlign(1);
            // StringFormat returns the format by value, so the copy is changed and then handed
            // back.
            orvane::StringFormat format = StringFormat();
            format.trimming = 0;
            format.hotkeyPrefix = 0;
            format.flags = kFormatNoWrap;
            StringFormat(format);
            Focusable(true);
            TabStop(true);
            DrawTabStop(true);
            MouseTrack(true);
            AnimationInterval(kLinkFadeInterval);
            Record().kindId = kLinkClassId;
            Record().kindName = "Link";
            return 0;
        }
        case winsys::WM_DESTROY:
            visited_ = false;
            url_.clear();
            return 0;
        case UIM_MOUSE_ENTER:
            SetUnderline(true);
            // Frames are set before the colour so this change is stepped over kLinkFadeFrames.
            AnimationFrames(kLinkFadeFrames);
            TextColor(hoverColor_);
            return 0;
        case UIM_MOUSE_LEAVE:
            SetUnderline(false);
            AnimationFrames(kLinkFadeFrames);
            TextColor(visited_ ? visitedColor_ : normalColor_);
            // Nonzero ends the handling here, so the label's own leave handling is skipped.
            return 1;
        case UIM_CLICK:
            visited_ = true;
            // An empty address still marks the link visited, but the colour stays until the mouse
            // leaves.
            if (url_.empty()) return 0;
            // A failed open is not reported: the link counts as visited all the same.
            shell::OpenUrl(webAddress_ ? url_ : "mailto:" + url_);
            TextColor(visitedColor_);
            return 1;
        case UIM_ANIMATION_END:
            // Clears the frame count after each fade; enter and leave set it again before they
            // recolour.
            AnimationFrames(0);
            return 0;
        default:
            return 0;
    }
}

}  // namespace orvane
