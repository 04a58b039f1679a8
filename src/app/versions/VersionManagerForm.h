// The version-manager form: a top-level window of its own (800 x 430 at 50, 50, hidden until
// asked for) whose main content is the list of installed versions. Picking a version marks it in
// the chosen colour and slides up an action panel: back (the version stays chosen), remove the
// entry from the list (its folder stays on disk), refresh the list, or cancel the choice. The
// form also carries the file dialogs the main window's pages open and plays the background music.
//
// Items are numbered from 0 as the form's list numbers them; a selection below 0 means no version
// is chosen. The list operations may be called from any thread: a worker's call reaches the list
// on the form's thread (and does nothing once the form is gone).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/personal/PersonaliseView.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/gfx/Color.h"
#include "platform/shell/FileChooser.h"
#include "platform/winsys/Ids.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageButton.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Page.h"
#include "ui/core/Tween.h"
#include "ui/core/UiImageList.h"
#include "ui/core/UiWindow.h"

namespace orvane {

inline constexpr int kVersionFormX = 50;
inline constexpr int kVersionFormY = 50;
inline constexpr int kVersionFormWidth = 800;
inline constexpr int kVersionFormHeight = 430;
inline constexpr gfx::Argb kChosenVersionColour = 0xC80088FF;
inline constexpr gfx::Argb kNormalVersionColour = 0xFF000000;
inline constexpr int kPanelHiddenTop = 430;
inline constexpr int kPanelShownTop = 0;
inline constexpr int kNoVersionSelected = -2;
inline constexpr std::string_view kEditingPrefix = "当前编辑：";
inline constexpr std::string_view kJavaPathDialogTitle = "请选择JAVA路径";

class VersionManagerForm {
  public:
    // `panelTween` drives every slide of the panel (one set up with its timer routine); left out,
    // the form uses a tween of its own.
    explicit VersionManagerForm(Tween* panelTween = nullptr);
    ~VersionManagerForm();
    VersionManagerForm(const VersionManagerForm&) = delete;
    VersionManagerForm& operator=(const VersionManagerForm&) = delete;

    // Builds the hidden window and its components; `versionIcon` is the picture of every item.
    bool Create(std::span<const std::uint8_t> versionIcon);
    void Destroy();
    bool IsCreated() const;
    winsys::WindowId Hwnd() const { return hwnd_; }
    UiWindow& Window() { return window_; }

    // Shows the form with page `page` of its tab control (1: the version page); hiding selects
    // page 0 again.
    void Show(int page = 1);
    void Hide();
    bool IsShown() const;
    int CurrentPage() const { return currentPage_; }

    // The installed-version list (any thread).
    void DeleteItems(int index, int count);                 // index -1: every item
    void InsertItem(int position, std::string_view title);  // position -1: at the end
    // Replaces every item by `titles`, in order.
    void ReplaceItems(const std::vector<std::string>& titles);
    int ItemCount();
    std::string ItemTitle(int index);
    int Selection();
    gfx::Argb ItemColour(int index);

    // The routine the refresh button starts (it refills the list on a thread of its own).
    void SetRefillRoutine(std::function<void()> routine) { refill_ = std::move(routine); }

    // The form's file dialogs; the Java path dialog carries its title, the others none. The
    // owner (the window whose pages open them) and the form take no input while one is open;
    // their messages are handled meanwhile.
    shell::ChooseFileResult OpenDialog(FormDialog dialog);
    void SetDialogOwner(winsys::WindowId owner) { dialogOwner_ = owner; }
    // Plays `bytes` as the background music over and over; bytes that are no music leave the
    // music that played before playing.
    audio::MusicResult SetBackgroundMusic(std::string bytes);

    // The handlers of the form's components.
    void OnVersionIconSelected();
    void OnVersionPanelCancel();
    void OnVersionPanelBack();
    void OnVersionListRefresh();
    void OnVersionEntryRemove();
    void OnVersionFormClose();
    // The panel tween's tick.
    void VersionPanelAnimationStep(double value);
    void SetVersionPanelTop(double value);

    // What tests and the control dump read.
    int highlightedVersionIndex = 0;
    bool hasHighlightedVersion = false;
    int PanelTop() const;
    bool IsPanelSliding() const;
    bool ListEnabled() const;
    std::string EditingText();
    gfx::Argb EditingColour();
    ListBox& IconList() { return iconList_; }
    ImageButton& CloseButton() { return closeButton_; }
    ImageButton& BackButton() { return backButton_; }
    ImageButton& RemoveButton() { return removeButton_; }
    ImageButton& RefreshButton() { return refreshButton_; }
    ImageButton& CancelButton() { return cancelButton_; }
    GroupBox& Panel() { return panel_; }
    Label& EditingLabel() { return editingLabel_; }

  private:
    void CreateComponents(std::span<const std::uint8_t> versionIcon);
    void SlidePanel(int target);
    void SetItemColour(int index, gfx::Argb colour);
    std::intptr_t OnList(std::function<std::intptr_t(ListBox&)> call);

    winsys::WindowId hwnd_;
    UiWindow window_;
    UiImageList icons_;
    Page tabs_;
    ImageButton closeButton_;
    ListBox iconList_;
    GroupBox panel_;
    ImageButton backButton_, removeButton_, refreshButton_, cancelButton_;
    Label editingLabel_;
    Tween ownTween_;
    Tween& panelTween_;
    int currentPage_ = 0;
    winsys::WindowId dialogOwner_;
    std::function<void()> refill_;
    std::unique_ptr<audio::MusicPlayer> music_;
    std::string musicBytes_;  // what plays, so a refused file can give it back
};

}  // namespace orvane
