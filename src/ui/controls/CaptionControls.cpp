/*
 * Registers with the caption system the factories and setters that build a window's caption from
 * real controls: a SysButton for each caption button, a Label with TitleOptions for the title, and
 * an ImageBox for the icon. Each factory answers null when its control's Create fails, so the
 * caption system never receives a control that was not made. The two setters find their control by
 * a dynamic cast and do nothing when handed a control of another kind.
 */
#include "ui/controls/CaptionControls.h"

#include <memory>

#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/SysButton.h"
#include "ui/core/Caption.h"

namespace orvane {
namespace {

// The title as every window host makes it: white, one line, ending in an ellipsis when it
// doesn't fit, glowing, and turning dark over a light background.
LabelOptions TitleOptions() {
    LabelOptions options;
    options.textColor = 0xFFFFFFFF;
    options.multiLine = false;
    options.autoContrast = true;
    options.trimming = 3;
    options.textEffect = 3;
    return options;
}

}  // namespace

void InstallCaptionControls() {
    CaptionKinds kinds;
    kinds.createButton = [](winsys::WindowId window, std::intptr_t theme, int x, int y,
                            std::uint32_t type) -> std::unique_ptr<UiControl> {
        auto button = std::make_unique<SysButton>();
        // The caption system's unsigned button type is passed on unchanged as SysButton's signed
        // kind.
        if (!button->Create(window, theme, x, y, static_cast<std::int32_t>(type))) return nullptr;
        return button;
    };
    kinds.createTitle = [](winsys::WindowId window, int x, int y, int width, int height,
                           std::string_view text) -> std::unique_ptr<UiControl> {
        auto title = std::make_unique<Label>();
        if (!title->Create(window, x, y, width, height, text, TitleOptions())) return nullptr;
        return title;
    };
    kinds.createIcon = [](winsys::WindowId window, int x, int y, int width, int height,
                          winsys::IconId icon) -> std::unique_ptr<UiControl> {
        auto box = std::make_unique<ImageBox>();
        if (!box->CreateFromIcon(window, x, y, width, height, icon)) return nullptr;
        return box;
    };
    kinds.setTitleText = [](UiControl& title, std::string_view text) {
        if (auto* label = dynamic_cast<Label*>(&title)) label->Text(text);
    };
    kinds.setIcon = [](UiControl& box, winsys::IconId icon) {
        if (auto* image = dynamic_cast<ImageBox*>(&box)) image->SetIcon(icon);
    };
    // The kinds are moved in with one call, so the caption system gets all five members together,
    // never a partial set.
    SetCaptionKinds(std::move(kinds));
}

}  // namespace orvane
