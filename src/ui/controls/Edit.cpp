// The Edit's creation, its properties and its message handler.
#include "ui/controls/Edit.h"

#include "platform/winsys/Constants.h"
#include "platform/winsys/Input.h"
#include "runtime/textengine/TextHostAbi.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/Cursors.h"
#include "ui/core/Toolkit.h"
#include "ui/core/ToolkitText.h"
#include "ui/core/UiMenu.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace te = textengine;

namespace {

// The context menu's command ids: the key codes of the shortcuts.
constexpr std::uintptr_t kCommandSelectAll = 65;
constexpr std::uintptr_t kCommandCopy = 67;
constexpr std::uintptr_t kCommandPaste = 86;
constexpr std::uintptr_t kCommandCut = 88;

}  // namespace

// Five item flags start as {1, 1, 0, 0, 0}; a selection clears the second and, unless read-only,
// the first; the third is 1 when read-only or nothing can be pasted; the fifth is 1 for empty
// text, else 0x80. A read-only edit with a selection, 5 characters long, with a paste available,
// gives {1, 0, 1, 0, 0x80}.
std::array<std::uint32_t, 5> EditContextMenuFlags(std::int32_t style, bool hasSelection, bool canPaste,
                                                  std::int32_t textLength) {
    std::array<std::uint32_t, 5> flags{1, 1, 0, 0, 0};
    if (hasSelection) {
        if (style != kEditStyleReadOnly) flags[0] = 0;
        flags[1] = 0;
    }
    flags[2] = (style == kEditStyleReadOnly || !canPaste) ? 1 : 0;
    flags[4] = textLength == 0 ? 1 : 0x80;
    return flags;
}

bool NumericCharAllowed(char32_t character) {
    // Backspace and Ctrl with a letter come as control characters: editing keys, not typed text.
    if (character < 32) return true;
    // Besides control characters, only code points 45 to 57 pass, with 47 excluded: 8 passes,
    // while 47 and 58 are refused.
    return character >= 45 && character <= 57 && character != 47;
}

// Runs the work at once when there is no host window or this thread owns it; otherwise the work is
// handed to CallOnControl for this control, and the fallback is answered if that callback never
// ran.
template <typename R, typename F>
R Edit::OnWindowThread(R fallback, F&& work) {
    const winsys::WindowId host = GetHwnd();
    if (!host || winsys::IsWindowOfCurrentThread(host)) return work();
    std::optional<R> result;
    CallOnControl(GetHandle(), [&](UiControl&) -> std::intptr_t {
        result.emplace(work());
        return 1;
    });
    return result ? std::move(*result) : fallback;
}

ControlHandle Edit::Create(ParentRef parent, int x, int y, int width, int height, std::string_view text,
                           const EditOptions& options) {
    // An already created Edit answers its handle and ignores every option given this time.
    if (IsCreated()) return GetHandle();
    // Only the first character of the password option is kept.
    if (options.passwordChar && !options.passwordChar->empty()) passwordChar_ = options.passwordChar->front();
    hideSelection_ = options.hideSelection.value_or(true);
    alignment_ = options.alignment;
    style_ = options.style;
    multiline_ = options.multiline;
    scrollBars_ = options.scrollBars;
    textColor_ = options.textColor.value_or(0xF0000000);
    borderColor_ = options.borderColor;
    backColor_ = options.backColor;
    richText_ = options.richText;
    // The fields are stored before CreateControl because it delivers WM_CREATE, whose HandleCreate
    // reads the alignment and password character.
    const ControlHandle handle = CreateControl(parent, x, y, width, height, kEditClassId, "Edit",
                                               ControlSettings{.visible = options.visible.value_or(true),
                                                               .focusable = true,
                                                               .mouseTrack = true,
                                                               .tabStop = true,
                                                               .tabStopIndex = 0,
                                                               .drawTabStop = true,
                                                               .cursorId = kCursorIBeam,
                                                               .downCursorId = kCursorIBeam,
                                                               .animationInterval = 0,
                                                               .animationFrames = 0});
    if (!handle) return handle;
    // The limit and the text go after creation: both are messages to the text services that
    // HandleCreate sets up.
    MaxLength(options.maxLength);
    // A font is made only when some font option is given; a missing face takes the toolkit font's
    // face and a missing size becomes 12.
    if (options.fontFace || options.fontSize || options.fontStyle) {
        const std::string face =
            options.fontFace ? *options.fontFace : GetFontFaceName(Toolkit().toolkitFont.Get());
        if (FontHandle font = CreateGdipFont(face, static_cast<float>(options.fontSize.value_or(12)),
                                             options.fontStyle.value_or(0)))
            Font(font);
    }
    if (!text.empty()) TextA(text);
    return handle;
}

// ---- Properties ----

bool Edit::HideSelection(std::optional<bool> value) {
    // Only a differing value is stored and reported to the text engine, as that one property bit
    // set or cleared.
    if (value && *value != hideSelection_) {
        hideSelection_ = *value;
        OnPropertyBitsChange(te::TXTBIT_HIDESELECTION, hideSelection_ ? te::TXTBIT_HIDESELECTION : 0);
    }
    return hideSelection_;
}

std::int32_t Edit::Alignment(std::optional<std::int32_t> value) {
    if (value && *value != alignment_) {
        alignment_ = *value;
        SetDefaultParaFormat({.alignment = alignment_});
    }
    return alignment_;
}

std::int32_t Edit::Style(std::optional<std::int32_t> value) {
    return OnWindowThread(style_, [&] {
        if (value && *value != style_) {
            style_ = *value;
            // Both bits are in the mask, so moving from password to read-only clears the password
            // bit while setting the other, and any other style clears both.
            const std::uint32_t bits = style_ == kEditStylePassword   ? te::TXTBIT_USEPASSWORD
                                       : style_ == kEditStyleReadOnly ? te::TXTBIT_READONLY
                                                                      : 0;
            OnPropertyBitsChange(te::TXTBIT_USEPASSWORD | te::TXTBIT_READONLY, bits);
        }
        return style_;
    });
}

std::u16string Edit::PasswordChar(std::optional<std::u16string_view> value) {
    // A query answers the one stored character or empty. A new character is taken only in password
    // style and is otherwise dropped; setting always answers empty, and an empty value clears the
    // character and the engine's password bit.
    if (!value) return passwordChar_ ? std::u16string(1, passwordChar_) : std::u16string();
    if (style_ != kEditStylePassword) return {};
    passwordChar_ = value->empty() ? char16_t(0) : value->front();
    OnPropertyBitsChange(te::TXTBIT_USEPASSWORD, value->empty() ? 0 : te::TXTBIT_USEPASSWORD);
    return {};
}

bool Edit::Multiline(std::optional<bool> value) {
    if (value && *value != multiline_) {
        multiline_ = *value;
        OnPropertyBitsChange(te::TXTBIT_MULTILINE, multiline_ ? te::TXTBIT_MULTILINE : 0);
    }
    return multiline_;
}

void Edit::ScrollBars(std::int32_t value) {
    // Only stored; nothing here passes it to the engine or repaints.
    scrollBars_ = value;
}

std::int32_t Edit::MaxLength(std::optional<std::int32_t> value) {
    std::intptr_t result = 0;
    if (value)
        SendTextMessage(te::EM_LIMITTEXT, static_cast<std::uintptr_t>(*value), 0, &result);
    else
        SendTextMessage(te::EM_GETLIMITTEXT, 0, 0, &result);
    return static_cast<std::int32_t>(result);
}

std::int32_t Edit::CaretStyle(std::optional<gfx::Argb> color, std::optional<std::int32_t> width) {
    // Absent arguments reset to the defaults, a black caret 1 pixel wide, rather than keeping the
    // current ones; HandleCreate relies on that with its bare call.
    caretColor_ = color.value_or(0xFF000000);
    caretWidth_ = width.value_or(1);
    return caretWidth_;
}

std::string Edit::TextA(std::optional<std::string_view> text) {
    // Setting answers an empty string; only a query converts the engine's text.
    return OnWindowThread(std::string(), [&] {
        if (!text) return WideToAnsi(Text());
        Text(AnsiToWide(*text));
        return std::string();
    });
}

std::u16string Edit::Text(std::optional<std::u16string_view> text) {
    return OnWindowThread(std::u16string(), [&] {
        if (text) {
            // The view is copied into a string so the engine receives a terminated buffer.
            const std::u16string terminated(*text);
            SendTextMessage(winsys::WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(terminated.c_str()));
            return std::u16string();
        }
        // The engine's own count: it may write line breaks wider than the precise length counts them.
        std::intptr_t length = 0;
        SendTextMessage(winsys::WM_GETTEXTLENGTH, 0, 0, &length);
        length = std::max<std::intptr_t>(length, TextLength());
        if (length <= 0) return std::u16string();
        // One more unit than the length leaves room for the terminator; the answer is cut to the
        // copied count, clamped to the range 0 through length.
        std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
        std::intptr_t copied = 0;
        SendTextMessage(winsys::WM_GETTEXT, buffer.size(), reinterpret_cast<std::intptr_t>(buffer.data()),
                        &copied);
        buffer.resize(static_cast<std::size_t>(std::clamp<std::intptr_t>(copied, 0, length)));
        return buffer;
    });
}

// A range of 0 to -1 selects all, as the Select All command uses; the answer is whether the
// engine's result was nonzero.
bool Edit::SetSelection(std::int32_t start, std::int32_t end) {
    te::CharRange range{start, end};
    std::intptr_t result = 0;
    SendTextMessage(te::EM_EXSETSEL, 0, reinterpret_cast<std::intptr_t>(&range), &result);
    return result != 0;
}

gfx::Argb Edit::TextColor(std::optional<gfx::Argb> value) {
    if (value && *value != textColor_) {
        textColor_ = *value;
        // Text the colour of the window would not show: the window takes the opposite colour.
        if ((windowColor_ & 0xFFFFFF) == (textColor_ & 0xFFFFFF)) windowColor_ = ~textColor_ & 0xFFFFFF;
        Redraw();
    }
    return textColor_;
}

gfx::Argb Edit::SelectedTextColor(std::optional<gfx::Argb> value) {
    if (value) selectedTextColor_ = *value;
    return selectedTextColor_;
}

gfx::Argb Edit::BackColor(std::optional<gfx::Argb> value) {
    // UpdateProperty repaints only on a change, whereas BorderColor repaints on every given value
    // and the selection colours never repaint.
    return UpdateProperty(*this, backColor_, value);
}

gfx::Argb Edit::SelectionBackColor(std::optional<gfx::Argb> value) {
    if (value) selectionBackColor_ = *value;
    return selectionBackColor_;
}

gfx::Argb Edit::BorderColor(std::optional<gfx::Argb> value) {
    if (value) {
        borderColor_ = *value;
        Redraw();
    }
    return borderColor_;
}

bool Edit::RichText(std::optional<bool> value) {
    if (value && *value != richText_) {
        richText_ = *value;
        OnPropertyBitsChange(te::TXTBIT_RICHTEXT, richText_ ? te::TXTBIT_RICHTEXT : 0);
    }
    return richText_;
}

void Edit::ContentRect(gfx::RectF& rect) const {
    rect = {float(clientRect_.left), float(clientRect_.top), float(clientRect_.right - clientRect_.left),
            float(clientRect_.bottom - clientRect_.top)};
}

// ---- The message handler ----

std::intptr_t Edit::Forward(const ControlMessage& message) {
    std::intptr_t result = 0;
    // Answers the engine's result only when the call returns S_OK, otherwise 0.
    return SendTextMessage(message.id, message.wParam, message.lParam, &result) == te::S_OK ? result : 0;
}

std::intptr_t Edit::HandleMessage(const ControlMessage& message) {
    // A nonzero hook answer ends handling; a hook answering 0 cannot stop the switch below.
    if (const std::intptr_t answer = MessageHook(message)) return answer;
    using namespace winsys;
    switch (message.id) {
        case UIM_INIT_CLASS:
            // Class defaults for a control made from a property list: back colour 0 and the same
            // text colour Create defaults to.
            backColor_ = 0;
            textColor_ = 0xF0000000;
            Focusable(true);
            DrawTabStop(true);
            SetCursorById(kCursorIBeam);
            return 0;
        case WM_CREATE:
            return HandleCreate(message);
        case WM_DESTROY:
            HandleDestroy();
            return 0;
        case WM_SIZE:
            Layout(message.PackedSize().width, message.PackedSize().height);
            return 0;
        case WM_SETFOCUS:
            HandleSetFocus();
            return 0;
        case WM_KILLFOCUS:
            HandleKillFocus();
            return 0;
        case WM_PAINT:
        case UIM_MOUSE_LEAVE:
        case UIM_REPAINT:
            Paint(0);
            return 0;
        case UIM_MOUSE_ENTER:
            Paint(kStateHover);
            return 0;
        case WM_SETFONT:
            FontChanged(message.Font());
            return 0;
        case WM_KEYDOWN:
            return HandleKeyDown(message);
        case WM_CHAR:
            return HandleChar(message);
        case WM_COMMAND:
            switch (message.wParam) {
                case kCommandSelectAll:
                    SetSelection(0, -1);
                    return 0;
                case kCommandCopy:
                    Copy();
                    return 0;
                case kCommandPaste:
                    Paste();
                    return 0;
                case kCommandCut:
                    Cut();
                    return 0;
                default:
                    return Forward(message);
            }
        // Every timer is taken as the caret tick; HandleSetFocus starts the repeating one.
        case WM_TIMER:
            OnCaretTick();
            return 0;
        case WM_MOUSEMOVE: {
            ControlMessage moved = message;
            // A drag with only the left button down that goes below the text area is pinned to
            // that area's bottom edge before the engine sees it.
            if (message.wParam == MK_LBUTTON && message.Position().y > clientRect_.bottom)
                moved.lParam = PackWords(message.Position().x, clientRect_.bottom);
            Forward(moved);
            return 0;
        }
        case WM_LBUTTONUP:
            HandleLButtonUp(message);
            return 0;
        case WM_RBUTTONUP:
            HandleContextMenu();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
            Forward(message);
            return 0;
        case WM_MOUSEWHEEL:
            HandleWheel(message);
            return 0;
        // Dropped files are swallowed and never reach the engine.
        case WM_DROPFILES:
            return 0;
        case UIM_PARENT_MOVED:
            caretX_ += message.Shift().x;
            caretY_ += message.Shift().y;
            return 0;
        default:
            return Forward(message);
    }
}

std::intptr_t Edit::HandleCreate(const ControlMessage& message) {
    // Font, paragraph format and layout are set before MakeHost, while the events and caret style
    // are set only once the host exists; a failed host answers 0 with no services.
    windowColor_ = 0xFFFFFFFF;
    selectionBackColor_ = 0xFF3399FF;
    selectedTextColor_ = 0xFFFFFFFF;
    caretImage_.reset();
    FontChanged(Fields().font);
    SetDefaultParaFormat({.alignment = alignment_});
    clientRect_ = {};
    viewInset_ = {};
    extent_ = {};
    // A password character given at creation wins; otherwise the default one is filled in,
    // whatever the style.
    if (!passwordChar_) passwordChar_ = kDefaultPasswordChar;
    Layout(message.PackedSize().width, message.PackedSize().height);
    if (!MakeHost()) return 0;
    const auto& services = ServicesClass();
    services.OnTxInPlaceActivate(textServices_.textServices, nullptr);
    SendTextMessage(te::EM_SETLANGOPTIONS, 0, 0);
    SendTextMessage(te::EM_SETEVENTMASK, 0, te::ENM_CHANGE | te::ENM_SELCHANGE | te::ENM_LINK);
    CaretStyle();
    return 0;
}

void Edit::HandleDestroy() {
    if (HasTextServices()) {
        // The text is emptied through the engine while it still exists, before the host is
        // released.
        const std::u16string empty;
        SendTextMessage(winsys::WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(empty.c_str()));
    }
    ReleaseHost();
    textSurface_ = gfx::Surface();
    caretImage_.reset();
    clientRect_ = {};
    viewInset_ = {};
    extent_ = {};
    caretX_ = caretY_ = 0;
    if (inputMethodDetached_) RestoreInputMethod();
}

std::intptr_t Edit::HandleKeyDown(const ControlMessage& message) {
    // Return and key code 32 are passed on and answered 1; Tab is not passed on and only repaints;
    // every other key is passed on and answered 0. The message's lParam is dropped in each case.
    switch (message.KeyCode()) {
        case te::VK_RETURN:
        case 32:
            SendTextMessage(message.id, message.wParam, 0);
            return 1;
        case te::VK_TAB:
            Paint(0);
            return 0;
        default:
            SendTextMessage(message.id, message.wParam, 0);
            return 0;
    }
}

std::intptr_t Edit::HandleChar(const ControlMessage& message) {
    // A refused character is answered 1 and never reaches the engine; Tab is answered 0 and is not
    // forwarded either.
    if (style_ == kEditStyleNumeric && !NumericCharAllowed(message.Character())) return 1;
    if (message.Character() == U'\t') return 0;
    Forward(message);
    UiWindow* window = Window();
    const UiControl* hot = window ? window->Fields().hotControl : nullptr;
    // After typing, the cursor becomes the hot control's own or, failing one, the arrow.
    winsys::SetCursor(hot && hot->Fields().cursor ? hot->Fields().cursor : LoadCursorById(kCursorArrow));
    return 0;
}

void Edit::HandleSetFocus() {
    Paint(kStateHover);
    if (HasTextServices()) ServicesClass().OnTxUIActivate(textServices_.textServices);
    SendTextMessage(winsys::WM_SETFOCUS, 0, 0);
    // The repeating caret timer drives OnCaretTick; the system caret is made caretWidth_ wide and
    // 12 high.
    SetTimer(kCaretTickMs, {}, true);
    winsys::CreateCaret(GetHwnd(), {caretWidth_, 12});
    caretSuppressed_ = false;
    // Password style turns the input method off; HandleKillFocus and HandleDestroy turn it back
    // on.
    if (style_ == kEditStylePassword) DetachInputMethod();
}

void Edit::HandleKillFocus() {
    if (HasTextServices()) ServicesClass().OnTxUIDeactivate(textServices_.textServices);
    SendTextMessage(winsys::WM_KILLFOCUS, 0, 0);
    // Restored when leaving a password field or whenever it was detached.
    if (style_ == kEditStylePassword || inputMethodDetached_) RestoreInputMethod();
    // With the selection hidden, the next caret tick finds the focus gone and does the rest.
    if (hideSelection_) return;
    Paint(0);
    SetTimer(0);
    caretSuppressed_ = true;
    DrawCaret(false, false);
    winsys::DestroyCaret();
}

void Edit::DetachInputMethod() {
    // The flag is set only when disabling succeeded, so RestoreInputMethod re-enables only what
    // this edit turned off.
    if (winsys::SetInputMethodEnabled(GetHwnd(), false)) inputMethodDetached_ = true;
}

void Edit::RestoreInputMethod() {
    if (!inputMethodDetached_) return;
    winsys::SetInputMethodEnabled(GetHwnd(), true);
    inputMethodDetached_ = false;
}

void Edit::HandleLButtonUp(const ControlMessage& message) {
    Forward(message);
    UiWindow* window = Window();
    if (!window) return;
    const gfx::Point offset = WindowOffset();
    // The release point is moved into window coordinates for the hit test against the last
    // control.
    const gfx::Point point{message.Position().x + offset.x, message.Position().y + offset.y};
    // Released over the last control, capture and pressed state are left as they are; anywhere
    // else, capture is released, the arrow shown, and the window's pressed and captured controls
    // cleared.
    if (HitTest(window->Fields().lastControl, point)) return;
    winsys::ReleaseCapture();
    winsys::SetCursor(LoadCursorById(kCursorArrow));
    window->Record().pressedControl = nullptr;
    window->Record().capturedControl = nullptr;
}

void Edit::HandleContextMenu() {
    // The edit takes focus even in password style, which then gets no menu.
    if (!IsFocused()) SetFocus();
    if (style_ == kEditStylePassword) return;
    UiMenu& menu = EditContextMenu();
    const std::array<std::uint32_t, 5> flags =
        EditContextMenuFlags(style_, !SelectedText().empty(), CanPaste(), TextLength());
    // Items 1, 2, 3 and 5 take their flags; item 4 keeps its own, so flags[3] goes unused.
    for (std::int32_t item = 1; item <= 5; ++item)
        if (item != 4) menu.ItemFlags(item, flags[static_cast<std::size_t>(item - 1)]);
    PopupContextMenu(menu);
}

void Edit::PopupContextMenu(UiMenu& menu) {
    PopupMenu(*this, menu);
}

void Edit::HandleWheel(const ControlMessage& message) {
    // Ignored while scrollGuard_ is set and for a point outside the text area.
    if (scrollGuard_) return;
    const gfx::Point point = message.Position();
    if (point.x < clientRect_.left || point.x >= clientRect_.right || point.y < clientRect_.top ||
        point.y >= clientRect_.bottom)
        return;
    // The vertical bar takes the wheel when it is created and visible; otherwise the horizontal
    // bar does, if created.
    ScrollBar& bar = verticalBar_.IsCreated() && verticalBar_.Visible() ? verticalBar_ : horizontalBar_;
    if (bar.IsCreated())
        SendToControl(bar.GetHandle(), winsys::WM_MOUSEWHEEL, message.wParam, message.lParam);
}

}  // namespace orvane
