#include "app/pages/MainControls.h"

#include <string>

#include "ProgramPictures.h"
#include "app/Globals.h"
#include "platform/fs/Files.h"
#include "platform/registry/Registry.h"

namespace orvane {

namespace {

constexpr std::string_view kSettingsKey = "Software\\Quorrel";
constexpr std::string_view kBackgroundValue = "zdybj";

std::optional<std::string> FontFace(const FontSpec& font) {
    if (font.size == 0) {
        return std::nullopt;
    }
    return std::string(font.face);
}
std::optional<std::int32_t> FontSize(const FontSpec& font) {
    return font.size == 0 ? std::nullopt : std::optional<std::int32_t>(font.size);
}
std::optional<std::int32_t> FontStyle(const FontSpec& font) {
    return font.size == 0 ? std::nullopt : std::optional<std::int32_t>(font.bold ? 1 : 0);
}

ByteArray FirstPicture(const ControlSpec& spec) {
    switch (spec.pictureSource) {
        case PictureSource::kEmbedded: {
            std::span<const std::uint8_t> bytes = pictures::PictureBytes(spec.picture);
            return ByteArray(bytes.begin(), bytes.end());
        }
        case PictureSource::kStoredBackground:
            return ReadStoredBackground();
        case PictureSource::kNone:
            break;
    }
    return {};
}

ButtonOptions ButtonOptionsOf(const ControlSpec& spec) {
    ButtonOptions options;
    options.textColor = spec.colours.text;
    options.fontFace = FontFace(spec.font);
    if (spec.font.size != 0) {
        options.fontSize = static_cast<float>(spec.font.size);
    }
    options.fontStyle = FontStyle(spec.font);
    options.visible = spec.visible;
    return options;
}

FlatButtonText FlatTextOf(const ControlSpec& spec) {
    return {.text = std::string(spec.text),
            .fontName = std::string(spec.font.face),
            .fontSize = spec.font.size,
            .textColor = spec.colours.text.value_or(0)};
}

void CreateLabel(Label& label, ParentRef parent, const ControlSpec& spec) {
    LabelOptions options;
    options.textColor = spec.colours.text;
    options.gradientMode = spec.gradientMode;
    options.gradientColor1 = spec.colours.gradient1;
    options.gradientColor2 = spec.colours.gradient2;
    options.multiLine = spec.multiLine;
    options.fontFace = FontFace(spec.font);
    options.fontSize = FontSize(spec.font);
    options.fontStyle = FontStyle(spec.font);
    options.align = spec.align;
    options.visible = spec.visible;
    const gfx::Rect& r = spec.rect;
    label.Create(parent, r.x, r.y, r.width, r.height, spec.text, options);
}

void CreateImageBox(ImageBox& box, ParentRef parent, const ControlSpec& spec) {
    ImageBoxOptions options;
    if (spec.animate) {
        options.animate = true;
    }
    options.backColor = spec.colours.back;
    options.visible = spec.visible;
    const ByteArray picture = FirstPicture(spec);
    const gfx::Rect& r = spec.rect;
    box.Create(parent, r.x, r.y, r.width, r.height, picture, options);
}

void CreateGroupBox(GroupBox& box, ParentRef parent, const ControlSpec& spec) {
    GroupBoxOptions options;
    options.backColor = spec.colours.back.value_or(options.backColor);
    options.lineColor = spec.colours.line.value_or(options.lineColor);
    options.lineWidth = spec.lineWidth.value_or(options.lineWidth);
    options.visible = spec.visible;
    const gfx::Rect& r = spec.rect;
    box.Create(parent, r.x, r.y, r.width, r.height, spec.text, options);
}

void CreateListBox(ListBox& list, ParentRef parent, const ControlSpec& spec, const AppGlobals& globals) {
    ListBoxOptions options;
    options.fixedExtent = false;
    options.headerHidden = 1;
    options.headerActive = false;
    options.singleSelect = true;
    if (spec.rowImages) {
        options.rowImageList = globals.mainImageList.GetHandle();
    }
    options.textColour = spec.colours.text.value_or(options.textColour);
    options.backgroundColour = spec.colours.back.value_or(options.backgroundColour);
    options.borderColour = spec.colours.border.value_or(options.borderColour);
    options.fontFace = FontFace(spec.font);
    options.fontSize = FontSize(spec.font);
    options.fontStyle = FontStyle(spec.font);
    options.visible = spec.visible;
    const gfx::Rect& r = spec.rect;
    list.Create(parent, r.x, r.y, r.width, r.height, options);
}

void CreateImageButton(ImageButton& button, ParentRef parent, const ControlSpec& spec) {
    const gfx::Rect& r = spec.rect;
    button.Create(parent, r.x, r.y, r.width, r.height, spec.text, ButtonOptionsOf(spec));
    const std::span<const std::uint8_t> normal = pictures::PictureBytes(spec.picture);
    button.NormalImage(normal);
    button.HoverImage(pictures::PictureBytes(spec.hoverPicture));
    button.PressedImage(normal);
}

void CreateTextField(BackdropEdit& field, ParentRef parent, const ControlSpec& spec) {
    EditOptions options;
    options.textColor = spec.colours.text;
    options.backColor = spec.colours.back.value_or(options.backColor);
    options.borderColor = spec.colours.border.value_or(options.borderColor);
    options.fontFace = FontFace(spec.font);
    options.fontSize = FontSize(spec.font);
    options.fontStyle = FontStyle(spec.font);
    options.multiline = spec.multiLine.value_or(false);
    options.alignment = spec.align.value_or(options.alignment);
    options.style = spec.editStyle.value_or(options.style);
    options.visible = spec.visible;
    const gfx::Rect& r = spec.rect;
    field.Create(parent, r.x, r.y, r.width, r.height, spec.text, options);
}

// One row: the control in its kind's own creation. Answers false for a row without a control.
bool CreateControl(AppGlobals& globals, ParentRef parent, const ControlSpec& spec) {
    if (!spec.control) {
        return false;
    }
    UiControl& control = *spec.control(globals);
    const gfx::Rect& r = spec.rect;
    switch (spec.kind) {
        case ControlKind::kImageBox:
            CreateImageBox(static_cast<ImageBox&>(control), parent, spec);
            break;
        case ControlKind::kLabel:
            CreateLabel(static_cast<Label&>(control), parent, spec);
            break;
        case ControlKind::kRippleButton:
            static_cast<RippleButton&>(control).Create(parent, r.x, r.y, r.width, r.height,
                                                       {.backColor = spec.colours.back.value_or(0),
                                                        .rippleColor = spec.colours.ripple.value_or(0),
                                                        .text = FlatTextOf(spec)});
            break;
        case ControlKind::kGroupBox:
            CreateGroupBox(static_cast<GroupBox&>(control), parent, spec);
            break;
        case ControlKind::kTileButton:
            static_cast<TileButton&>(control).Create(parent, r.x, r.y, r.width, r.height,
                                                     spec.colours.hover.value_or(0),
                                                     {.normalColor = spec.colours.normal.value_or(0),
                                                      .pressedColor = spec.colours.pressed.value_or(0),
                                                      .text = FlatTextOf(spec)});
            break;
        case ControlKind::kImageButton:
            CreateImageButton(static_cast<ImageButton&>(control), parent, spec);
            break;
        case ControlKind::kListBox:
            CreateListBox(static_cast<ListBox&>(control), parent, spec, globals);
            break;
        case ControlKind::kCheckButton:
        case ControlKind::kRadioButton:
        case ControlKind::kTiltButton:
            static_cast<Button&>(control).Create(parent, r.x, r.y, r.width, r.height, spec.text,
                                                 ButtonOptionsOf(spec));
            break;
        case ControlKind::kComboBox:
            static_cast<ComboBox&>(control).Create(parent, r.x, r.y, r.width, r.height,
                                                   {.text = std::string(spec.text),
                                                    .editable = false,
                                                    .textColor = spec.colours.text,
                                                    .visible = spec.visible});
            break;
        case ControlKind::kBackdropEdit:
            CreateTextField(static_cast<BackdropEdit&>(control), parent, spec);
            break;
    }
    if (spec.checked) {
        static_cast<MarkButton&>(control).Checked(true);
    }
    if (spec.enableAfter) {
        control.Disabled(false);
    }
    return true;
}

}  // namespace

void CreateMainControls(AppGlobals& globals, winsys::WindowId window, const ControlCreationHooks& hooks) {
    for (const ControlSpec& spec : MainControlCatalogue()) {
        ParentRef parent(window);
        if (!spec.parent.empty()) {
            const ControlSpec* parentSpec = FindControlSpec(spec.parent);
            if (!parentSpec || !parentSpec->control) {
                continue;
            }
            parent = ParentRef(parentSpec->control(globals)->GetHandle());
        }
        if (CreateControl(globals, parent, spec) && hooks.afterControl) {
            hooks.afterControl(spec);
        }
    }
}

ByteArray ReadStoredBackground() {
    const std::string path =
        registry::ReadString(registry::Root::CurrentUser, kSettingsKey, kBackgroundValue);
    if (path.empty()) {
        return {};
    }
    std::optional<std::string> bytes = files::ReadFile(path);
    if (!bytes) {
        return {};
    }
    return ToBytes(*bytes);
}

}  // namespace orvane
