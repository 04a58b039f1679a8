// A label that behaves like a hyperlink: underlined and recoloured while the mouse is over it,
// focusable, and on a click (or Enter) it opens its address with the desktop's program for it and
// takes the visited colour. Only http, https and mailto addresses are ever opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/controls/Label.h"

namespace orvane {

inline constexpr gfx::Argb kLinkHoverColour = 0xFF0060C0;
inline constexpr gfx::Argb kLinkVisitedColour = 0xFF800000;

class Link : public Label {
  public:
    std::string Url(std::optional<std::string_view> url = std::nullopt);
    // Given 1: the address is opened as it is; any other value puts "mailto:" in front.
    bool IsWebAddress(std::optional<std::int32_t> value = std::nullopt);
    gfx::Argb NormalColor(std::optional<gfx::Argb> color = std::nullopt);
    // Used from the next time the mouse enters.
    gfx::Argb HoverColor(std::optional<gfx::Argb> color = std::nullopt);
    gfx::Argb VisitedColor(std::optional<gfx::Argb> color = std::nullopt);
    bool Visited() const { return visited_; }

  protected:
    std::intptr_t MessageHook(const ControlMessage& message) override;

  private:
    void SetUnderline(bool on);

    std::string url_;
    gfx::Argb normalColor_ = 0xFF000000;
    gfx::Argb hoverColor_ = kLinkHoverColour;
    gfx::Argb visitedColor_ = kLinkVisitedColour;
    bool visited_ = false;
    bool webAddress_ = true;
};

}  // namespace orvane
