/*
 * Builds the main window's controls from catalogue rows. For each row, the parent name is first
 * resolved to a control handle. The row then goes to a creator for its kind, which turns the row's
 * optional colours, font and flags into that kind's options struct and calls its Create. The hooks
 * let a caller hand image boxes a picture it has already decoded, and learn of each control once
 * it exists. The custom background is the file named by a string in the current user's registry;
 * it is read and decoded here, only when a stored-background image box is created without a hook
 * picture.
 */
#include "app/pages/MainControls.h"

#include <string>
#include <utility>

#include "ProgramPictures.h"
#include "app/Globals.h"
#include "app/personal/MediaFiles.h"
#include "platform/registry/Registry.h"

namespace orvane {

namespace {

// The registry key and value whose string is the path of the custom background file.
constexpr std::string_view kSettingsKey = "Software\\Quorrel";
constexpr std::string_view kBackgroundValue = "zdybj";

// A size of 0 means the row chose no font, so face, size and style all stay unset together and the
// control keeps its default; a row with a face but size 0 still passes no face.
std::optional<std::string> FontFace(const FontChoice& font) {
    if (font.size == 0) {
        return std::nullopt;
    }
    return std::string(font.face);
}
std::optional<std::int32_t> FontSize(const FontChoice& font) {
    return font.size == 0 ? std::nullopt : std::optional<std::int32_t>(font.size);
}
std::optional<std::int32_t> FontStyle(const FontChoice& font) {
    return font.size == 0 ? std::nullopt : std::optional<std::int32_t>(font.bold ? 1 : 0);
}

// The raw bytes an image box decodes itself when it was given no decoded picture; kNone yields an
// empty span. Reaching the stored-background case means that file gave no picture, so the built-in
// background bytes are used instead.
std::span<const std::uint8_t> FirstPicture(const ControlEntry& entry) {
    switch (entry.pictureSource) {
        case PictureSource::kEmbedded:
            return pictures::PictureBytes(entry.picture);
        case PictureSource::kStoredBackground:
            // A stored picture that can be shown came decoded (StoredBackgroundPicture).
            return BuiltInBackground();
        case PictureSource::kNone:
            break;
    }
    return {};
}

// Buttons take the font size as a float, so it is converted here; size 0 leaves it unset, the same
// as face and style.
ButtonOptions ButtonOptionsOf(const ControlEntry& entry) {
    ButtonOptions options;
    options.textColor = entry.colours.text;
    options.fontFace = FontFace(entry.font);
    if (entry.font.size != 0) {
        options.fontSize = static_cast<float>(entry.font.size);
    }
    options.fontStyle = FontStyle(entry.font);
    options.visible = entry.visible;
    return options;
}

// Unlike the option helpers, this passes the face and size even when the size is 0. A missing text
// colour becomes 0.
FlatButtonText FlatTextOf(const ControlEntry& entry) {
    return {.text = std::string(entry.text),
            .fontName = std::string(entry.font.face),
            .fontSize = entry.font.size,
            .textColor = entry.colours.text.value_or(0)};
}

void CreateLabel(Label& label, ParentRef parent, const ControlEntry& entry) {
    LabelOptions options;
    options.textColor = entry.colours.text;
    options.gradientMode = entry.gradientMode;
    options.gradientColor1 = entry.colours.gradient1;
    options.gradientColor2 = entry.colours.gradient2;
    options.multiLine = entry.multiLine;
    options.fontFace = FontFace(entry.font);
    options.fontSize = FontSize(entry.font);
    options.fontStyle = FontStyle(entry.font);
    options.align = entry.align;
    options.visible = entry.visible;
    const gfx::Rect& r = entry.rect;
    label.Create(parent, r.x, r.y, r.width, r.height, entry.text, options);
}

void CreateImageBox(ImageBox& box, ParentRef parent, const ControlEntry& entry,
                    const ControlCreationHooks& hooks) {
    ImageBoxOptions options;
    // Only a true flag is written, so an unset row keeps the option struct's own default.
    if (entry.animate) {
        options.animate = true;
    }
    options.backColor = entry.colours.back;
    options.visible = entry.visible;
    const gfx::Rect& r = entry.rect;
    // Order of preference: the hook's ahead-decoded picture, then, for a stored background, the
    // file decoded now, and last the bytes from FirstPicture decoded by the box.
    std::optional<Picture> decoded = hooks.decodedPicture ? hooks.decodedPicture(entry) : std::nullopt;
    if (!decoded && entry.pictureSource == PictureSource::kStoredBackground)
        decoded = StoredBackgroundPicture();
    if (decoded) {
        box.CreateDecoded(parent, r.x, r.y, r.width, r.height, std::move(decoded), options);
        return;
    }
    box.Create(parent, r.x, r.y, r.width, r.height, FirstPicture(entry), options);
}

void CreateGroupBox(GroupBox& box, ParentRef parent, const ControlEntry& entry) {
    GroupBoxOptions options;
    // value_or keeps the struct's default for every value the row leaves unset; the same holds in
    // the list and text field creators.
    options.backColor = entry.colours.back.value_or(options.backColor);
    options.lineColor = entry.colours.line.value_or(options.lineColor);
    options.lineWidth = entry.lineWidth.value_or(options.lineWidth);
    options.visible = entry.visible;
    const gfx::Rect& r = entry.rect;
    box.Create(parent, r.x, r.y, r.width, r.height, entry.text, options);
}

void CreateListBox(ListBox& list, ParentRef parent, const ControlEntry& entry, const AppGlobals& globals) {
    ListBoxOptions options;
    // Every list gets the same fixed settings: no fixed extent, a hidden and inactive header, and
    // single selection.
    options.fixedExtent = false;
    options.headerHidden = 1;
    options.headerActive = false;
    options.singleSelect = true;
    // The shared image list's handle is read at this moment and given to the list for its row
    // icons.
    if (entry.rowImages) {
        options.rowImageList = globals.mainImageList.GetHandle();
    }
    options.textColour = entry.colours.text.value_or(options.textColour);
    options.backgroundColour = entry.colours.back.value_or(options.backgroundColour);
    options.borderColour = entry.colours.border.value_or(options.borderColour);
    options.fontFace = FontFace(entry.font);
    options.fontSize = FontSize(entry.font);
    options.fontStyle = FontStyle(entry.font);
    options.visible = entry.visible;
    const gfx::Rect& r = entry.rect;
    list.Create(parent, r.x, r.y, r.width, r.height, options);
}

void CreateImageButton(ImageButton& button, ParentRef parent, const ControlEntry& entry) {
    const gfx::Rect& r = entry.rect;
    button.Create(parent, r.x, r.y, r.width, r.height, entry.text, ButtonOptionsOf(entry));
    // The pressed face reuses the normal picture's bytes; only hover has a picture of its own.
    const std::span<const std::uint8_t> normal = pictures::PictureBytes(entry.picture);
    button.SetImages(
        {.normal = normal, .hover = pictures::PictureBytes(entry.hoverPicture), .pressed = normal});
}

void CreateTextField(BackdropEdit& field, ParentRef parent, const ControlEntry& entry) {
    EditOptions options;
    options.textColor = entry.colours.text;
    options.backColor = entry.colours.back.value_or(options.backColor);
    options.borderColor = entry.colours.border.value_or(options.borderColor);
    options.fontFace = FontFace(entry.font);
    options.fontSize = FontSize(entry.font);
    options.fontStyle = FontStyle(entry.font);
    // A row that does not say falls back to a single-line field.
    options.multiline = entry.multiLine.value_or(false);
    options.alignment = entry.align.value_or(options.alignment);
    options.style = entry.editStyle.value_or(options.style);
    options.visible = entry.visible;
    const gfx::Rect& r = entry.rect;
    field.Create(parent, r.x, r.y, r.width, r.height, entry.text, options);
}

// One row: the control in its kind's own creation. Answers false for a row without a control.
bool CreateControl(AppGlobals& globals, ParentRef parent, const ControlEntry& entry,
                   const ControlCreationHooks& hooks) {
    // A row whose kind has no class yet creates nothing and returns false, so the caller skips its
    // afterControl hook.
    if (!entry.control) {
        return false;
    }
    UiControl& control = *entry.control(globals);
    const gfx::Rect& r = entry.rect;
    switch (entry.kind) {
        case ControlKind::kImageBox:
            CreateImageBox(static_cast<ImageBox&>(control), parent, entry, hooks);
            break;
        case ControlKind::kLabel:
            CreateLabel(static_cast<Label&>(control), parent, entry);
            break;
        case ControlKind::kRippleButton:
            // Ripple button colours that the row leaves unset become 0, not a kind default.
            static_cast<RippleButton&>(control).Create(parent, r.x, r.y, r.width, r.height,
                                                       {.backColor = entry.colours.back.value_or(0),
                                                        .rippleColor = entry.colours.ripple.value_or(0),
                                                        .text = FlatTextOf(entry)});
            break;
        case ControlKind::kGroupBox:
            CreateGroupBox(static_cast<GroupBox&>(control), parent, entry);
            break;
        case ControlKind::kTileButton:
            // The hover colour is its own argument, separate from the normal and pressed colours
            // in the struct.
            static_cast<TileButton&>(control).Create(parent, r.x, r.y, r.width, r.height,
                                                     entry.colours.hover.value_or(0),
                                                     {.normalColor = entry.colours.normal.value_or(0),
                                                      .pressedColor = entry.colours.pressed.value_or(0),
                                                      .text = FlatTextOf(entry)});
            break;
        case ControlKind::kImageButton:
            CreateImageButton(static_cast<ImageButton&>(control), parent, entry);
            break;
        case ControlKind::kListBox:
            CreateListBox(static_cast<ListBox&>(control), parent, entry, globals);
            break;
        // Check, radio and tilt buttons are all created through Button's Create with the same
        // button options.
        case ControlKind::kCheckButton:
        case ControlKind::kRadioButton:
        case ControlKind::kTiltButton:
            static_cast<Button&>(control).Create(parent, r.x, r.y, r.width, r.height, entry.text,
                                                 ButtonOptionsOf(entry));
            break;
        case ControlKind::kComboBox:
            static_cast<ComboBox&>(control).Create(parent, r.x, r.y, r.width, r.height,
                                                   {.text = std::string(entry.text),
                                                    .editable = false,
                                                    .textColor = entry.colours.text,
                                                    .visible = entry.visible});
            break;
        case ControlKind::kBackdropEdit:
            CreateTextField(static_cast<BackdropEdit&>(control), parent, entry);
            break;
    }
    // Ticking and enabling come after Create, so they act on the control that now exists.
    if (entry.checked) {
        static_cast<MarkButton&>(control).Checked(true);
    }
    if (entry.enableAfter) {
        control.Disabled(false);
    }
    return true;
}

}  // namespace

// Creates the whole catalogue in one pass; CreateControlRows can also take a slice, such as
// FirstFrameControls or LaterControls.
void CreateMainControls(AppGlobals& globals, winsys::WindowId window, const ControlCreationHooks& hooks) {
    CreateControlRows(globals, window, MainControlCatalogue(), hooks);
}

void CreateControlRows(AppGlobals& globals, winsys::WindowId window, std::span<const ControlEntry> rows,
                       const ControlCreationHooks& hooks) {
    for (const ControlEntry& entry : rows) {
        // Each row starts with the main window as its parent. A named parent is looked up by its
        // catalogue name, and its handle is read as that control holds it when the child row is
        // reached.
        ParentRef parent(window);
        if (!entry.parent.empty()) {
            const ControlEntry* parentEntry = FindControlEntry(entry.parent);
            // A row whose parent is not in the catalogue, or has no control, is skipped alone. For
            // example, a label on a group box with no class gets neither a control nor a hook
            // call.
            if (!parentEntry || !parentEntry->control) {
                continue;
            }
            parent = ParentRef(parentEntry->control(globals)->GetHandle());
        }
        // afterControl fires only for rows that actually made a control.
        if (CreateControl(globals, parent, entry, hooks) && hooks.afterControl) {
            hooks.afterControl(entry);
        }
    }
}

// Returns empty when the registry value is missing or empty, or when the media file cannot be
// read; otherwise it returns the file's bytes as they are.
ByteArray ReadStoredBackground() {
    const std::string path =
        registry::ReadString(registry::Root::CurrentUser, kSettingsKey, kBackgroundValue);
    if (path.empty()) {
        return {};
    }
    std::optional<std::string> bytes = ReadMediaFile(path);
    if (!bytes) {
        return {};
    }
    return ToBytes(*bytes);
}

std::optional<Picture> StoredBackgroundPicture() {
    const ByteArray bytes = ReadStoredBackground();
    // An empty byte array gives no picture without trying to decode; non-empty bytes may still
    // give none if Picture::FromBytes fails.
    return bytes.empty() ? std::nullopt : Picture::FromBytes(bytes);
}

}  // namespace orvane
