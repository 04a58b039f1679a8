// A caption button of a toolkit window: close, maximise/restore, minimise/restore, and the
// menu, skin, report and setting buttons. Look and size come from the theme; close, maximise
// and minimise act on the host window, the others only raise their click.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/core/UiControl.h"

namespace orvane {

inline constexpr std::int32_t kSysButtonClose = 4;
inline constexpr std::int32_t kSysButtonMax = 8;
inline constexpr std::int32_t kSysButtonMin = 16;
inline constexpr std::int32_t kSysButtonMenu = 32;
inline constexpr std::int32_t kSysButtonSkin = 64;
inline constexpr std::int32_t kSysButtonReport = 128;
inline constexpr std::int32_t kSysButtonSetting = 256;

// "SysButton." and the type's name ("SysButton." alone for an unknown type).
std::string SysButtonPartName(std::int32_t type);
// The part a button paints: maximise and minimise show "SysButton.Restore" while the window is
// maximised or minimised respectively.
std::string SysButtonPaintPart(std::int32_t type, bool maximised, bool minimised);

// What a click posts to the host window; none for the buttons that only raise their click.
struct WindowCommand {
    std::uint32_t message;
    std::uintptr_t wParam;
    friend bool operator==(const WindowCommand&, const WindowCommand&) = default;
};
std::optional<WindowCommand> SysButtonCommand(std::int32_t type, bool maximised, bool minimised);

class SysButton : public UiControl {
  public:
    // Sized by the part's "size" rect in `theme` (0 x 0 without one); visible, not focusable,
    // no tab stop, hover fades of 8 frames at 25 ms.
    ControlHandle Create(ParentRef parent, std::intptr_t theme, int x, int y, std::int32_t type);
    std::int32_t Type() const { return type_; }
    // Takes the size of the window's current theme, keeping the position.
    void SizeFromSkin();

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;

  private:
    void Paint(std::uint32_t message);

    std::int32_t type_ = 0;
};

}  // namespace orvane
