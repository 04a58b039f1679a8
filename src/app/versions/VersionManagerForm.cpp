/*
 * Builds and runs the version-manager form. Create makes a hidden direct-UI window, attaches the
 * UI layer and lays out the tab page, the list, the sliding panel and its buttons; each button's
 * click calls one of the form's handler methods. Most list operations go through OnList, which
 * reaches the list control by its handle. They translate between items counted from 0 and list
 * rows counted from 1. Destroy stops the panel tween and the music before removing the window, and
 * the destructor calls it.
 */
#include "app/versions/VersionManagerForm.h"

#include "app/dialogs/FileDialog.h"
#include "app/versions/FormPictures.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MessageLoop.h"

namespace orvane {

namespace {

// The page is twice the form's height: the panel parked at top 430 with height 430 ends at 860,
// inside the page but below the visible window.
constexpr int kTabsHeight = 860;
constexpr int kIconSize = 32;
constexpr gfx::Argb kFormBackground = 0xFFF4F6F8;
constexpr gfx::Argb kPanelBackground = 0xFFFFFFFF;
constexpr gfx::Argb kButtonFill = 0xFF2B7CD3;
constexpr gfx::Argb kCloseFill = 0xFF8A9199;

// Every picture button of the form: our drawn plates under a white caption.
void MakeButton(ImageButton& button, ParentRef parent, int x, int y, std::string_view caption,
                const ButtonFaces& faces) {
    // Each button is 100 x 40, the size DrawButtonFaces draws its plates at.
    button.Create(parent, x, y, 100, 40, caption, {.textColor = 0xFFFFFFFF});
    button.SetImages({.normal = faces.normal, .hover = faces.hover, .pressed = faces.pressed});
}

}  // namespace

// A given tween is used as is. Otherwise panelTween_ binds to ownTween_, which gets a timer
// routine that ticks it, so SlidePanel works the same either way.
VersionManagerForm::VersionManagerForm(Tween* panelTween)
    : panelTween_(panelTween ? *panelTween : ownTween_) {
    if (!panelTween) ownTween_.SetTimerRoutine(BuildMethodThunk<&Tween::Tick>(&ownTween_));
}

VersionManagerForm::~VersionManagerForm() {
    // Destroy returns at once when there is no window, so destroying after an explicit Destroy
    // does nothing further.
    Destroy();
}

bool VersionManagerForm::Create(std::span<const std::uint8_t> versionIcon) {
    // A second Create keeps the existing window and its components.
    if (IsCreated()) return true;
    hwnd_ = CreateDirectUiWindow({.title = "窗口",
                                  .x = kVersionFormX,
                                  .y = kVersionFormY,
                                  .width = kVersionFormWidth,
                                  .height = kVersionFormHeight,
                                  .resizable = false,
                                  .showInTaskbar = true});
    // On any failure hwnd_ is left empty, so IsCreated stays false and Create may be called again.
    if (!hwnd_) return false;
    // The form draws its own close button; the window's caption carries no buttons.
    if (!window_.Attach(hwnd_, {.backgroundColor = 0xF8F6F4, .captionFlags = 0, .alpha = 255})) {
        // Without the attached UI layer the window is discarded and hwnd_ cleared, so later
        // Destroy and IsCreated see no window.
        winsys::DestroyWindow(hwnd_);
        hwnd_ = {};
        return false;
    }
    window_.Record().background.Fill(kFormBackground);
    // Closing the form from the desktop hides it like its own close button: the program keeps the
    // form (its list is the launch's choice of version) until it ends.
    window_.OnClose([this](std::intptr_t) -> std::intptr_t {
        // Runs the form's own close handler, the same one the close button calls.
        OnVersionFormClose();
        return 1;
    });
    CreateComponents(versionIcon);
    // The components are built first; the form then stays invisible until Show.
    SetWindowVisible(hwnd_, false);
    return true;
}

void VersionManagerForm::CreateComponents(std::span<const std::uint8_t> versionIcon) {
    // Every list row shows this one icon, at 32 x 32.
    icons_.Create(kIconSize, kIconSize);
    icons_.AddFromBytesOnUse(versionIcon);

    tabs_.Create(hwnd_, 0, 0, kVersionFormWidth, kTabsHeight, false);
    // The close button sits at the page's top-left corner and uses the grey plate.
    MakeButton(closeButton_, tabs_, 0, 0, "关闭", DrawButtonFaces(kCloseFill));
    closeButton_.OnClick([this](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
        OnVersionFormClose();
        return 0;
    });

    // The list starts at y 48, below the 40-high close button, and takes its row pictures from
    // icons_, so icons_ must already exist.
    iconList_.Create(tabs_, 0, 48, 800, 380,
                     {.headerHidden = 1,
                      .rowImageList = icons_.GetHandle(),
                      .textColour = kNormalVersionColour,
                      .backgroundColour = 0x00FFFFFF,
                      .fontSize = 15,
                      .borderColour = 0});
    // A single 780-wide column holds the version titles; the header is hidden.
    iconList_.InsertColumnA(0, "", 780);
    iconList_.OnRowClicked([this](std::intptr_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
        OnVersionIconSelected();
        return std::intptr_t(0);
    });

    // The panel starts at kPanelHiddenTop, below the visible area. SlidePanel moves it up to
    // kPanelShownTop when a version is picked.
    panel_.Create(tabs_, 0, kPanelHiddenTop, 800, 430, "", {.backColor = kPanelBackground, .lineColor = 0});
    // The panel's four buttons share one set of faces.
    const ButtonFaces faces = DrawButtonFaces(kButtonFill);
    MakeButton(backButton_, panel_, 50, 150, "返回", faces);
    MakeButton(removeButton_, panel_, 250, 150, "删除", faces);
    MakeButton(refreshButton_, panel_, 450, 150, "刷新", faces);
    MakeButton(cancelButton_, panel_, 650, 152, "取消", faces);
    // Each entry pairs a button with a handler. The loop below captures the member pointer in that
    // button's click lambda and calls it on this form.
    const std::pair<ImageButton*, void (VersionManagerForm::*)()> bindings[] = {
        {&backButton_, &VersionManagerForm::OnVersionPanelBack},
        {&removeButton_, &VersionManagerForm::OnVersionEntryRemove},
        {&refreshButton_, &VersionManagerForm::OnVersionListRefresh},
        {&cancelButton_, &VersionManagerForm::OnVersionPanelCancel},
    };
    for (const auto& [button, handler] : bindings)
        button->OnClick([this, handler](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
            (this->*handler)();
            return 0;
        });
    // The label at the panel's foot shows the chosen version's title, set by
    // OnVersionIconSelected.
    editingLabel_.Create(panel_, 0, 402, 312, 32, "", {.fontSize = 15});
}

void VersionManagerForm::Destroy() {
    if (!hwnd_) return;
    // Interval 0 stops any slide; IsPanelSliding reads this same interval.
    panelTween_.SetInterval(0);
    music_.reset();
    // The window may already be gone, so it is destroyed only while it still exists.
    if (winsys::IsWindow(hwnd_)) winsys::DestroyWindow(hwnd_);
    hwnd_ = {};
}

bool VersionManagerForm::IsCreated() const {
    // A stored id whose window no longer exists counts as not created.
    return hwnd_ && winsys::IsWindow(hwnd_);
}

void VersionManagerForm::Show(int page) {
    if (!IsCreated()) return;
    // Page 1 makes the tab page visible; any other page keeps it hidden while the window shows.
    currentPage_ = page;
    tabs_.Visible(page == 1);
    // Showing through the window paints every control and lets the window compose from then on.
    window_.Show();
}

void VersionManagerForm::Hide() {
    if (!IsCreated()) return;
    // Hiding leaves currentPage_ and the tab page as they were; OnVersionFormClose resets them.
    SetWindowVisible(hwnd_, false);
}

bool VersionManagerForm::IsShown() const {
    return IsCreated() && SetWindowVisible(hwnd_);
}

std::intptr_t VersionManagerForm::OnList(std::function<std::intptr_t(ListBox&)> call) {
    // Before the list exists, every list call returns 0: ItemCount gives 0 and Selection gives
    // kNoVersionSelected.
    if (!iconList_.GetHandle()) return 0;
    return CallOnControl(iconList_.GetHandle(),
                         [&call](UiControl& control) { return call(static_cast<ListBox&>(control)); });
}

void VersionManagerForm::DeleteItems(int index, int count) {
    OnList([index, count](ListBox& list) -> std::intptr_t {
        if (index < 0) {
            list.Clear();
        } else {
            // Each pass deletes row index + 1 while later rows move up, and stops once index no
            // longer names an item. Example: with 5 items, index 3 and count 4, rows 4 and 5 go,
            // then 3 < 3 ends the loop.
            for (int i = 0; i < count && index < list.RowCount(); ++i) list.DeleteRow(index + 1);
        }
        // The list is redrawn after clearing as well as after deletion.
        list.Redraw();
        return 1;
    });
}

void VersionManagerForm::InsertItem(int position, std::string_view title) {
    OnList([position, title](ListBox& list) -> std::intptr_t {
        // Item p goes in at row p + 1. A negative or too-large position passes row 0 to
        // InsertRowA.
        const int row = position < 0 || position >= list.RowCount() ? 0 : position + 1;
        list.InsertRowA(row, title, {.value = 1, .textColour = kNormalVersionColour, .commit = true});
        return 1;
    });
}

void VersionManagerForm::ReplaceItems(const std::vector<std::string>& titles) {
    OnList([&titles](ListBox& list) -> std::intptr_t {
        list.Clear();
        for (const std::string& title : titles)
            list.InsertRowA(0, title, {.value = 1, .textColour = kNormalVersionColour});
        list.Redraw();
        return 1;
    });
}

int VersionManagerForm::ItemCount() {
    return int(OnList([](ListBox& list) -> std::intptr_t { return list.RowCount(); }));
}

std::string VersionManagerForm::ItemTitle(int index) {
    std::string title;
    OnList([&](ListBox& list) -> std::intptr_t {
        // An out-of-range index gives an empty title; item i is read from row i + 1.
        title = index >= 0 && index < list.RowCount() ? list.CellTextA(index + 1) : std::string();
        return 1;
    });
    return title;
}

// The list's current row, from 0; kNoVersionSelected when there is none.
int VersionManagerForm::Selection() {
    const std::intptr_t row = OnList([](ListBox& list) -> std::intptr_t { return list.CurrentRow(); });
    // Example: current row 3 gives item 2. Row 0, or no list at all, gives kNoVersionSelected,
    // which is -2.
    return row > 0 ? int(row) - 1 : kNoVersionSelected;
}

gfx::Argb VersionManagerForm::ItemColour(int index) {
    gfx::Argb colour = 0;
    OnList([&](ListBox& list) -> std::intptr_t {
        // An index with no row, a negative one included, leaves the colour 0.
        if (const ListRow* row = list.Row(index + 1)) colour = row->textColour;
        return 1;
    });
    return colour;
}

void VersionManagerForm::SetItemColour(int index, gfx::Argb colour) {
    // Out-of-range indices are ignored, so passing kNoVersionSelected from Selection changes
    // nothing.
    if (index >= 0 && index < iconList_.RowCount()) iconList_.RowColors(index + 1, colour);
}

shell::ChooseFileResult VersionManagerForm::OpenDialog(FormDialog dialog) {
    shell::ChooseFileRequest request;
    // Only the Java path dialog sets a title; every other request keeps the default.
    if (dialog == FormDialog::kJavaPath) request.title = std::string(kJavaPathDialogTitle);
    // Both the owner and the form are passed to ChooseFileWhilePumping, which keeps them from
    // taking input while the dialog is open.
    const winsys::WindowId owners[] = {dialogOwner_, hwnd_};
    return ChooseFileWhilePumping(request, owners);
}

audio::MusicResult VersionManagerForm::SetBackgroundMusic(std::string bytes) {
    // The player is made on first use; Destroy releases it.
    if (!music_) music_ = std::make_unique<audio::MusicPlayer>();
    const audio::MusicResult result = music_->Play(bytes);
    // Bytes refused as not audio make the kept bytes play again, if there are any. Any other
    // result keeps the new bytes, so they can be restored after a later refusal.
    if (result == audio::MusicResult::kNotAudio) {
        if (!musicBytes_.empty()) music_->Play(musicBytes_);
    } else {
        musicBytes_ = std::move(bytes);
    }
    return result;
}

}  // namespace orvane
