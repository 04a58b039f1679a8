// Stand-ins for the caption's controls until the control library installs its own kinds: a
// caption button that draws its theme part and does its action, a title that draws its text,
// an icon box that draws the icon.
#include <charconv>

#include "platform/gfx/Painter.h"
#include "platform/gfx/Text.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/core/Caption.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/SkinSource.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

constexpr std::int32_t kSysButtonKind = 1;
constexpr std::int32_t kLabelKind = 2;
constexpr std::int32_t kImageBoxKind = 3;

// A caption button of one type. It is sized from its theme part's "size" rectangle, repaints on
// paint, hover and press messages, and acts on a click.
class StandInButton : public UiControl {
  public:
    explicit StandInButton(std::uint32_t type) : type_(type) {}

    // Creates nothing and answers false when the theme gives no positive size for this type.
    bool Create(WindowId window, std::intptr_t theme, int x, int y) {
        const auto size = SizeOf(theme);
        if (!size) return false;
        return static_cast<bool>(
            CreateControl(window, x, y, size->width, size->height, kSysButtonKind, "SysButton"));
    }

  protected:
    // Paint, hover and button messages only trigger a redraw; the face drawn follows
    // Fields().state at paint time. Messages not listed are answered 0 with no other handling.
    std::intptr_t HandleMessage(const ControlMessage& m) override {
        switch (m.id) {
            case WM_PAINT:
            case UIM_REPAINT:
            case UIM_MOUSE_ENTER:
            case UIM_MOUSE_LEAVE:
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
                Paint();
                return 0;
            // On a skin change the button takes the new theme's size and keeps its position.
            // Without a window or a size it keeps its old size.
            case UIM_SKIN_CHANGED:
                if (UiWindow* window = Window())
                    if (const auto size = SizeOf(window->Theme()))
                        Move(std::nullopt, std::nullopt, size->width, size->height);
                return 0;
            case UIM_CLICK:
                Act();
                return 0;
            default:
                return 0;
        }
    }

  private:
    // While the window is maximised or minimised, the Max button draws and acts as Restore.
    bool Restore() const { return IsZoomed(GetHwnd()) || IsIconic(GetHwnd()); }

    // Always reads the non-restore part, so Max and Restore share one size.
    std::optional<gfx::Size> SizeOf(std::intptr_t theme) const {
        const SkinSource* skin = SkinFor(theme);
        const auto rect = skin ? skin->Rect(CaptionButtonPart(type_, false), "size") : std::nullopt;
        // The four numbers of "size": left, top, right, bottom.
        if (!rect || rect->width <= 0 || rect->height <= 0) return std::nullopt;
        return gfx::Size{rect->width, rect->height};
    }

    // Draws the theme part for this type and the current restore state over the whole control.
    void Paint() {
        if (!IsCreated()) return;
        PaintBlock block = BeginControlPaint(gfx::RectF{0, 0, float(Fields().width), float(Fields().height)});
        DrawSkinPartState(SkinFor(block.theme), CaptionButtonPart(type_, Restore()), *block.canvas,
                          block.boundsRect, Fields().state);
        EndControlPaint(block);
    }

    // The command is posted, so the window handles it later from its queue. Types other than
    // Close, Max and Min do nothing here.
    void Act() {
        const WindowId window = GetHwnd();
        switch (type_) {
            case kCaptionClose:
                winsys::PostMessage(window, WM_CLOSE, 0, 0);
                break;
            case kCaptionMax:
                winsys::PostMessage(window, WM_SYSCOMMAND, Restore() ? SC_RESTORE : SC_MAXIMIZE, 0);
                break;
            case kCaptionMin:
                winsys::PostMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                break;
            default:
                break;
        }
    }

    std::uint32_t type_;
};

class StandInTitle : public UiControl {
  public:
    bool Create(WindowId window, int x, int y, int width, int height, std::string_view text) {
        text_ = text;
        return static_cast<bool>(CreateControl(window, x, y, width, height, kLabelKind, "Label",
                                               {.focusable = false, .mouseTrack = false, .tabStop = false}));
    }
    // Unchanged text causes no repaint.
    void SetText(std::string_view text) {
        if (text_ == text) return;
        text_ = text;
        Paint();
    }

  protected:
    std::intptr_t HandleMessage(const ControlMessage& m) override {
        if (m.id == WM_PAINT || m.id == UIM_REPAINT) Paint();
        return 0;
    }

  private:
    // A control with zero width or height draws nothing.
    void Paint() {
        if (!IsCreated() || Fields().width <= 0 || Fields().height <= 0) return;
        PaintBlock block = BeginControlPaint(gfx::RectF{0, 0, float(Fields().width), float(Fields().height)});
        gfx::TextFormat format;
        format.noWrap = true;
        format.ellipsis = true;
        format.lineAlign = gfx::TextAlign::kCenter;
        gfx::FontSpec font;
        font.pixelSize = 13;
        const gfx::TextLayout layout(font, text_, format, {block.boundsRect.width, block.boundsRect.height});
        // The real title picks its colour against the background; the stand-in assumes a light one.
        block.painter->DrawText(layout, {0, 0}, 0xFF303030);
        EndControlPaint(block);
    }

    std::string text_;
};

class StandInIcon : public UiControl {
  public:
    bool Create(WindowId window, int x, int y, int width, int height, IconId icon) {
        icon_ = icon;
        return static_cast<bool>(CreateControl(window, x, y, width, height, kImageBoxKind, "ImageBox",
                                               {.focusable = false, .tabStop = false}));
    }
    // Repaints every time, even when the icon is the same, unlike SetText.
    void SetIcon(IconId icon) {
        icon_ = icon;
        Paint();
    }

  protected:
    std::intptr_t HandleMessage(const ControlMessage& m) override {
        if (m.id == WM_PAINT || m.id == UIM_REPAINT) Paint();
        return 0;
    }

  private:
    void Paint() {
        if (!IsCreated()) return;
        PaintBlock block = BeginControlPaint(gfx::RectF{0, 0, float(Fields().width), float(Fields().height)});
        // On each paint it copies the picture into a fresh surface pixel by pixel, row by row,
        // then stretches it from its own size to the bounds. Without a picture or a surface, only
        // the paint block is begun and ended.
        if (auto picture = GetIconPicture(icon_)) {
            auto surface = gfx::Surface::Create(picture->width, picture->height);
            if (surface) {
                for (int y = 0; y < picture->height; ++y)
                    for (int x = 0; x < picture->width; ++x)
                        surface->SetPixel(x, y, picture->pixels[std::size_t(y) * picture->width + x]);
                surface->MarkDirty();
                block.painter->DrawSurface(*surface,
                                           gfx::RectF{0, 0, float(picture->width), float(picture->height)},
                                           block.boundsRect);
            }
        }
        EndControlPaint(block);
    }

    IconId icon_;
};

CaptionKinds StandIns() {
    CaptionKinds kinds;
    kinds.createButton = [](WindowId window, std::intptr_t theme, int x, int y,
                            std::uint32_t type) -> std::unique_ptr<UiControl> {
        auto button = std::make_unique<StandInButton>(type);
        if (!button->Create(window, theme, x, y)) return nullptr;
        return button;
    };
    kinds.createTitle = [](WindowId window, int x, int y, int width, int height,
                           std::string_view text) -> std::unique_ptr<UiControl> {
        auto title = std::make_unique<StandInTitle>();
        if (!title->Create(window, x, y, width, height, text)) return nullptr;
        return title;
    };
    kinds.createIcon = [](WindowId window, int x, int y, int width, int height,
                          IconId icon) -> std::unique_ptr<UiControl> {
        auto box = std::make_unique<StandInIcon>();
        if (!box->Create(window, x, y, width, height, icon)) return nullptr;
        return box;
    };
    kinds.setTitleText = [](UiControl& title, std::string_view text) {
        if (auto* standIn = dynamic_cast<StandInTitle*>(&title)) standIn->SetText(text);
    };
    kinds.setIcon = [](UiControl& box, IconId icon) {
        if (auto* standIn = dynamic_cast<StandInIcon*>(&box)) standIn->SetIcon(icon);
    };
    return kinds;
}

CaptionKinds& InUse() {
    static CaptionKinds kinds = StandIns();
    return kinds;
}

}  // namespace

// Members are replaced one at a time; an empty member keeps the one in use, so no call can clear a
// kind.
void SetCaptionKinds(CaptionKinds kinds) {
    CaptionKinds& current = InUse();
    if (kinds.createButton) current.createButton = std::move(kinds.createButton);
    if (kinds.createTitle) current.createTitle = std::move(kinds.createTitle);
    if (kinds.createIcon) current.createIcon = std::move(kinds.createIcon);
    if (kinds.setTitleText) current.setTitleText = std::move(kinds.setTitleText);
    if (kinds.setIcon) current.setIcon = std::move(kinds.setIcon);
}

const CaptionKinds& CaptionKindsInUse() {
    return InUse();
}

}  // namespace orvane
