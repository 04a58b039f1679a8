// The text field: a windowless control that hosts the runtime's text engine and plays the
// engine's host itself. The engine draws into a surface the Edit owns; the Edit copies it into
// its canvas, forwards keys and mouse to the engine, keeps two member scroll bars in step with
// it and draws a blinking caret of its own straight into the window's back buffer. Password
// fields detach the input method while they hold the focus.
//
// Texts: operations ending in A take and give the program's narrow text (UTF-8); the others
// UTF-16. The operations run on the UI thread; TextA, Text and Style may be called from any
// thread (they are carried to the window's thread).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Surface.h"
#include "runtime/textengine/Records.h"
#include "ui/controls/ScrollBar.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/UiControl.h"

struct OrvTextServicesClass;

namespace orvane {

class UiMenu;

inline constexpr std::uint32_t UIN_EDIT_CHANGE = 20701;
inline constexpr std::uint32_t UIN_EDIT_LINK = 20703;
inline constexpr std::uint32_t UIN_EDIT_SELCHANGE = 20704;

// Edit::Style values.
inline constexpr std::int32_t kEditStylePlain = 0;
inline constexpr std::int32_t kEditStylePassword = 32;
inline constexpr std::int32_t kEditStyleReadOnly = 2048;
inline constexpr std::int32_t kEditStyleNumeric = 8192;

// The caret blinks at this tick: drawn for one, hidden for the next.
inline constexpr std::uint32_t kCaretTickMs = 500;
inline constexpr char16_t kDefaultPasswordChar = u'\u25CF';

// What Edit::Create leaves to its defaults when not given.
struct EditOptions {
    std::optional<gfx::Argb> textColor;   // 0xF0000000
    gfx::Argb backColor = 0;              // 0: the theme's "Edit" part
    std::optional<std::string> fontFace;  // any of face, size, style given: a font of the field's own
    std::optional<std::int32_t> fontSize;
    std::optional<std::int32_t> fontStyle;
    bool multiline = false;
    std::int32_t scrollBars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
    std::int32_t maxLength = 0;
    std::optional<bool> hideSelection;  // true
    std::int32_t alignment = 0;         // 0 left, 1 centre, 2 right
    std::int32_t style = kEditStylePlain;
    std::optional<std::u16string> passwordChar;  // U+25CF
    bool richText = false;
    gfx::Argb borderColor = 0;
    std::optional<bool> visible;  // true
};

// A character format as the Edit's operations take and give it: whole pixels, the font style
// bits (1 bold, 2 italic, 4 underline, 8 strikeout) and ARGB.
struct EditCharFormat {
    std::string face;
    std::int32_t size = 0;
    std::int32_t style = 0;
    gfx::Argb color = 0;
    std::int32_t offset = 0;
};

// A paragraph format: alignment 0 left, 1 centre, 2 right; indents in twips.
struct EditParaFormat {
    std::optional<std::int32_t> alignment;
    std::optional<std::int32_t> startIndent;
    std::optional<std::int32_t> offset;
    std::optional<std::int32_t> rightIndent;
    std::int32_t numbering = 0;
};

// The context menu's five entries' flags: 1 disabled, 0 enabled, 0x80 (select all) enabled.
std::array<std::uint32_t, 5> EditContextMenuFlags(std::int32_t style, bool hasSelection, bool canPaste,
                                                  std::int32_t textLength);
// The engine's property bits for the field's settings.
std::uint32_t EditPropertyBits(bool richText, bool multiline, std::int32_t scrollBars, std::int32_t style,
                               bool hideSelection);
// Whether a numeric field lets a character through: the minus sign, the full stop, the digits and
// the control characters of the editing keys (Backspace, Ctrl+C ...).
bool NumericCharAllowed(char32_t character);
textengine::CharFormat BuildCharFormat(std::string_view face, std::int32_t size, std::int32_t style,
                                       gfx::Argb color, std::int32_t offset);
textengine::ParaFormat BuildParaFormat(const EditParaFormat& format);

class Edit : public UiControl {
  public:
    using NotifyHandler = std::function<std::intptr_t(std::intptr_t edit)>;
    using LinkHandler =
        std::function<std::intptr_t(std::intptr_t edit, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam, std::int32_t cpMin, std::int32_t cpMax)>;

    Edit();
    ~Edit() override;

    ControlHandle Create(ParentRef parent, int x, int y, int width, int height, std::string_view text = {},
                         const EditOptions& options = {});

    // ---- Properties: a given value is set, the answer is the current one ----
    bool HideSelection(std::optional<bool> value = std::nullopt);
    std::int32_t Alignment(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t Style(std::optional<std::int32_t> value = std::nullopt);
    // Only a password field changes its character; empty shows the text in clear. Setting answers
    // an empty text.
    std::u16string PasswordChar(std::optional<std::u16string_view> value = std::nullopt);
    bool Multiline(std::optional<bool> value = std::nullopt);
    // Takes effect at the next layout.
    void ScrollBars(std::int32_t value);
    std::int32_t MaxLength(std::optional<std::int32_t> value = std::nullopt);
    // Every call sets: none gives opaque black and width 1. Answers the width.
    std::int32_t CaretStyle(std::optional<gfx::Argb> color = std::nullopt,
                            std::optional<std::int32_t> width = std::nullopt);
    // Setting answers an empty text.
    std::string TextA(std::optional<std::string_view> text = std::nullopt);
    std::u16string Text(std::optional<std::u16string_view> text = std::nullopt);
    bool SetSelection(std::int32_t start, std::int32_t end = -1);
    gfx::Argb TextColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb SelectedTextColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb BackColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb SelectionBackColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb BorderColor(std::optional<gfx::Argb> value = std::nullopt);
    bool RichText(std::optional<bool> value = std::nullopt);

    // ---- Text operations ----
    std::intptr_t AppendTextA(std::string_view text);
    std::intptr_t AppendText(std::u16string_view text);
    std::int32_t TextLength();
    std::string SelectedTextA();
    std::u16string SelectedText();
    std::intptr_t AppendFormattedTextA(std::string_view text, const EditCharFormat& format, bool atEnd = true,
                                       bool undoable = true);
    std::intptr_t AppendFormattedText(std::u16string_view text, const EditCharFormat& format,
                                      bool atEnd = true, bool undoable = true);
    std::intptr_t SetRtf(std::span<const std::uint8_t> rtf);
    std::vector<std::uint8_t> GetRtf();
    std::int32_t FindText(std::string_view text, std::int32_t start = 0, bool matchCase = false,
                          bool wholeWord = false);
    void SetDefaultCharFormat(const EditCharFormat& format);
    void SetDefaultParaFormat(const EditParaFormat& format);
    EditCharFormat GetSelectionCharFormat();
    bool SetSelectionCharFormat(const EditCharFormat& format);
    // None when the engine has no answer.
    std::optional<EditParaFormat> GetParaFormat();
    bool SetParaFormat(const EditParaFormat& format);
    std::string TextRangeA(std::int32_t start, std::int32_t end);
    std::u16string TextRange(std::int32_t start, std::int32_t end);
    void AutoUrlDetect(bool on);
    std::intptr_t Cut();
    std::intptr_t Copy();
    std::intptr_t Paste();
    bool CanPaste();
    std::intptr_t Clear();
    std::intptr_t Undo();
    bool CanUndo();
    std::intptr_t SetUndoLimit(std::int32_t limit);
    std::intptr_t EmptyUndoBuffer();
    std::intptr_t Redo();
    bool LineScroll(std::int32_t lines);
    struct ScrollResult {
        bool scrolled = false;
        std::int32_t lines = 0;
    };
    ScrollResult Scroll(bool pageUp);
    std::int32_t LineCount();
    std::string LineText(std::int32_t line);
    std::int32_t LineLength(std::int32_t line);
    bool GetModified();
    std::intptr_t SetModified(bool on);
    struct CaretPosition {
        std::int32_t line = 0;
        std::int32_t column = 0;
    };
    CaretPosition CaretColumn();
    std::int32_t LineFromChar(std::int32_t character = -1);
    std::int32_t FirstVisibleLine();
    textengine::CharRange SelectionRange();
    std::intptr_t ReplaceSelection(std::string_view text);

    // ---- Notifications ----
    void OnTextChanged(NotifyHandler handler);
    void OnSelectionChanged(NotifyHandler handler);
    void OnLinkClicked(LinkHandler handler);

    // ---- The engine's host (called by the engine through the host object) ----
    bool TxShowScrollBar(int bar, bool show);
    bool TxEnableScrollBar(int which, int arrows);
    bool TxSetScrollRange(int bar, int minimum, int maximum, bool redraw);
    bool TxSetScrollPos(int bar, int position, bool redraw);
    void TxInvalidateRect(const textengine::Rect* rect, bool mode);
    void TxViewChange(bool update);
    bool TxCreateCaret(int width, int height);
    bool TxShowCaret(bool show);
    bool TxSetCaretPos(int x, int y);
    textengine::Rect TxGetClientRect() const { return clientRect_; }
    textengine::Rect TxGetViewInset() const { return viewInset_; }
    textengine::Size TxGetExtent() const { return extent_; }
    const textengine::CharFormat& TxGetCharFormat() const { return defaultCharFormat_; }
    const textengine::ParaFormat& TxGetParaFormat() const { return defaultParaFormat_; }
    std::uint32_t TxGetSysColor(int index) const;
    std::uint32_t TxGetScrollBars() const;
    char16_t TxGetPasswordChar() const { return passwordChar_; }
    std::uint32_t TxGetPropertyBits(std::uint32_t mask) const;
    std::int32_t TxNotify(std::uint32_t code, void* data);

    // ---- Read-only views for the window and tests ----
    const textengine::Rect& ClientRect() const { return clientRect_; }
    bool HasTextServices() const { return textServices_.textServices != 0; }
    ScrollBar& VerticalBar() { return verticalBar_; }
    ScrollBar& HorizontalBar() { return horizontalBar_; }
    std::int32_t CaretPhase() const { return caretPhase_; }
    bool CaretSuppressed() const { return caretSuppressed_; }
    gfx::Point CaretPoint() const { return {caretX_, caretY_}; }
    std::int32_t LineHeight() const { return lineHeight_; }

    void ContentRect(gfx::RectF& rect) const override;

    // The engine's HRESULT; -1 without text services (result left alone).
    std::int32_t SendTextMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                 std::intptr_t* result = nullptr);
    void OnPropertyBitsChange(std::uint32_t mask, std::uint32_t bits);

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;
    // Nonzero ends the handling with that answer before the Edit looks at the message.
    virtual std::intptr_t MessageHook(const ControlMessage& message) { return 0; }
    // The text rectangle before it is used (x, y, width, height).
    virtual void TextRectHook(gfx::RectF& rect) {}
    // Draws over the background, before the text.
    virtual void BackgroundHook(PaintBlock& block) {}

    // The engine made for a host object and how it is released again.
    struct EngineBinding {
        TextHost host;
        std::function<void(const TextHost&)> release;
    };
    // The runtime's ordinals 11 and 12; none when the engine cannot be made.
    virtual std::optional<EngineBinding> MakeTextServices(std::intptr_t hostObject);
    // Shows the context menu for the field; the choice comes back as WM_COMMAND.
    virtual void PopupContextMenu(UiMenu& menu);

    void Paint(std::uint32_t state);
    void Layout(std::int32_t width, std::int32_t height);
    void DrawCaret(bool show, bool restart);

  private:
    struct HostObject;

    // Edit.cpp
    std::intptr_t HandleCreate(const ControlMessage& message);
    void HandleDestroy();
    std::intptr_t HandleKeyDown(const ControlMessage& message);
    std::intptr_t HandleChar(const ControlMessage& message);
    std::intptr_t Forward(const ControlMessage& message);
    void HandleSetFocus();
    void HandleKillFocus();
    void HandleLButtonUp(const ControlMessage& message);
    void HandleContextMenu();
    void HandleWheel(const ControlMessage& message);
    void DetachInputMethod();
    void RestoreInputMethod();
    template <typename R, typename F>
    R OnWindowThread(R fallback, F&& work);

    // EditHost.cpp
    bool MakeHost();
    void ReleaseHost();
    const OrvTextServicesClass& ServicesClass() const;
    void OnCaretTick();
    void SetCaretSuppressed(bool suppressed);
    gfx::Rect CaretRect() const;
    void OnBarChanged(bool vertical, std::int32_t position);
    ScrollBar& BarFor(int bar) { return bar == textengine::SB_HORZ ? horizontalBar_ : verticalBar_; }

    // EditPaint.cpp
    void PlaceBar(ScrollBar& bar, bool vertical, const gfx::Rect& at);
    void FontChanged(const FontHandle& font);

    // EditText.cpp
    static std::uint32_t StreamCallback(std::uintptr_t cookie, std::uint8_t* buffer, std::int32_t count,
                                        std::int32_t* transferred);

    // The RTF stream in flight.
    std::int32_t streamDirection_ = 0;
    std::vector<std::uint8_t> streamBuffer_;
    std::int32_t streamPosition_ = 0;
    std::int32_t streamLength_ = 0;

    ScrollBar horizontalBar_;
    ScrollBar verticalBar_;
    // The surface the engine draws into, the control's size.
    gfx::Surface textSurface_;
    std::unique_ptr<HostObject> hostObject_;
    TextHost textServices_;
    std::function<void(const TextHost&)> releaseTextServices_;
    textengine::Rect clientRect_;
    textengine::Rect viewInset_;  // HIMETRIC
    textengine::Size extent_;     // HIMETRIC
    std::int32_t dpiX_ = 96;
    std::int32_t dpiY_ = 96;
    std::int32_t lineHeight_ = 0;
    bool richText_ = false;
    char16_t passwordChar_ = 0;
    bool hideSelection_ = true;
    std::int32_t alignment_ = 0;
    std::int32_t style_ = kEditStylePlain;
    bool multiline_ = false;
    std::int32_t scrollBars_ = 0;
    gfx::Argb windowColor_ = 0xFFFFFFFF;
    gfx::Argb backColor_ = 0;
    gfx::Argb selectionBackColor_ = 0xFF3399FF;
    gfx::Argb textColor_ = 0xF0000000;
    gfx::Argb selectedTextColor_ = 0xFFFFFFFF;
    gfx::Argb borderColor_ = 0;
    std::optional<gfx::Surface> caretImage_;
    // The window's input method while a password field holds the focus.
    bool inputMethodDetached_ = false;
    textengine::CharFormat defaultCharFormat_;
    textengine::ParaFormat defaultParaFormat_;
    bool scrollGuard_ = false;
    std::int32_t caretPhase_ = 0;
    bool caretSuppressed_ = true;
    gfx::Argb caretColor_ = 0xFF000000;
    std::int32_t caretWidth_ = 1;
    std::int32_t caretX_ = 0;
    std::int32_t caretY_ = 0;
};

}  // namespace orvane
