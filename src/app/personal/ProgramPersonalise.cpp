/*
 * Runs the personalise routines on the program's real window. ProgramPersonaliseView implements
 * PersonaliseView over the globals' controls and the version manager form. Each routine without
 * arguments builds a fresh view and runs the matching routine on it. Control changes go through
 * CallOnControl, so the worker-thread entries at the end can fill the theme radios and the source
 * combo box. A macro stamps out the ApplyTheme and OnTheme click routines for numbers 1 to 8. Each
 * thread entry marks its start-up step done once its work has returned.
 */
#include "app/personal/ProgramPersonalise.h"

#include <array>

#include "app/Globals.h"
#include "app/dialogs/MessageBox.h"
#include "app/personal/Personalise.h"
#include "app/personal/ThemePack.h"
#include "app/settings/StartupGates.h"
#include "app/versions/VersionForm.h"
#include "platform/winsys/Window.h"
#include "ui/core/MessageLoop.h"

namespace orvane {

namespace {

using ThemeHandler = void (*)();
// Entry theme - 1 is the handler of that theme, so this order must follow the numbers 1 to 8.
constexpr std::array<ThemeHandler, kThemeCount> kThemeClickHandlers = {
    OnTheme1Click, OnTheme2Click, OnTheme3Click, OnTheme4Click,
    OnTheme5Click, OnTheme6Click, OnTheme7Click, OnTheme8Click};

// Callers must pass 1 to 8. Theme 1 maps to radios[0], and there is no range check here.
RadioButton& ThemeRadio(int theme) {
    AppGlobals& g = Globals();
    RadioButton* radios[kThemeCount] = {&g.themeRadio1, &g.themeRadio2, &g.themeRadio3, &g.themeRadio4,
                                        &g.themeRadio5, &g.themeRadio6, &g.themeRadio7, &g.themeRadio8};
    return *radios[theme - 1];
}

// Every change reaches the control on the window's thread: the start-up routines run on workers.
template <typename Control, typename Work>
void OnControl(Control& control, Work work) {
    // CurrentSourceItem reads its result as soon as OnControl returns, which relies on the work
    // having run by then.
    CallOnControl(control.GetHandle(), [&work](UiControl& target) -> std::intptr_t {
        work(static_cast<Control&>(target));
        return 1;
    });
}

class ProgramPersonaliseView : public PersonaliseView {
  public:
    shell::ChooseFileResult ChooseFile(FormDialog dialog) override {
        // With no version manager form, ChosenPath receives a default-constructed result.
        if (VersionManagerForm* form = TheVersionManagerForm()) return form->OpenDialog(dialog);
        return {};
    }
    // Not once the window is gone (closed while a chooser was open): nobody would see it.
    void ShowMessage(std::string_view text) override {
        const winsys::WindowId owner = Globals().mainWindowHandle;
        if (winsys::IsWindow(owner)) ShowMessageBox(text, owner);
    }
    void SetBackground(std::span<const std::uint8_t> bytes) override {
        // The span is captured by reference, so its bytes must stay alive while the work runs.
        OnControl(Globals().backgroundImage, [&](ImageBox& image) { image.ImageBytes(bytes); });
    }
    void SetBuiltInBackground() override { SetBackground(BuiltInBackground()); }
    audio::MusicResult SetMusic(std::string bytes) override {
        VersionManagerForm* form = TheVersionManagerForm();
        // ChooseMusic rejects only kNotAudio. When there is no form, this kNoDevice result still
        // lets it store the path.
        return form ? form->SetBackgroundMusic(std::move(bytes)) : audio::MusicResult::kNoDevice;
    }
    void SetThemeCaption(int theme, std::string_view caption) override {
        OnControl(ThemeRadio(theme), [&](RadioButton& radio) { radio.Text(caption); });
    }
    void DisableTheme(int theme) override {
        OnControl(ThemeRadio(theme), [](RadioButton& radio) { radio.Disabled(true); });
    }
    void UncheckTheme(int theme) override {
        OnControl(ThemeRadio(theme), [](RadioButton& radio) { radio.Checked(false); });
    }
    void BindTheme(int theme) override {
        // The handler is picked once, at bind time. Each click then calls it and answers 0.
        OnControl(ThemeRadio(theme), [theme](RadioButton& radio) {
            radio.OnClick([handler = kThemeClickHandlers[std::size_t(theme - 1)]](
                              std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
                handler();
                return 0;
            });
        });
    }
    void InsertSourceItem(int position, std::string_view text) override {
        // FillDownloadSources passes positions 1, 2 and 3 in the order of kDownloadSourceItems.
        OnControl(Globals().downloadSourceCombo, [&](ComboBox& combo) { combo.InsertItemA(position, text); });
    }
    int CurrentSourceItem() override {
        int current = 0;
        // current stays 0 unless the combo box reports an index. ChooseDownloadSource treats 0 as
        // no item.
        OnControl(Globals().downloadSourceCombo, [&](ComboBox& combo) { current = combo.CurrentIndex(); });
        return current;
    }
    // This goes straight to globals.downloadSource, not through OnControl.
    void SelectSource(int source) override { Globals().downloadSource.SelectSource(source); }
    void PumpPending() override { PumpPendingInput(); }
};

}  // namespace

// ProgramPersonaliseView has no fields, so building a new one for each call loses no state.
void ChooseBackground() {
    ProgramPersonaliseView view;
    ChooseBackground(view);
}
void ChooseMusic() {
    ProgramPersonaliseView view;
    ChooseMusic(view);
}
void ChooseDownloadSource() {
    ProgramPersonaliseView view;
    ChooseDownloadSource(view);
}

// For example, ORVANE_THEME_ROUTINES(3) defines ApplyTheme3, which runs ApplyTheme(view, 3), and
// OnTheme3Click, which calls ApplyTheme3.
#define ORVANE_THEME_ROUTINES(n)     \
    void ApplyTheme##n() {           \
        ProgramPersonaliseView view; \
        ApplyTheme(view, n);         \
    }                                \
    void OnTheme##n##Click() {       \
        ApplyTheme##n();             \
    }
ORVANE_THEME_ROUTINES(1)
ORVANE_THEME_ROUTINES(2)
ORVANE_THEME_ROUTINES(3)
ORVANE_THEME_ROUTINES(4)
ORVANE_THEME_ROUTINES(5)
ORVANE_THEME_ROUTINES(6)
ORVANE_THEME_ROUTINES(7)
ORVANE_THEME_ROUTINES(8)
#undef ORVANE_THEME_ROUTINES

void LoadThemePack() {
    ProgramPersonaliseView view;
    LoadThemePack(view);
}
void FillDownloadSources() {
    ProgramPersonaliseView view;
    FillDownloadSources(view);
}

void OnChooseBackgroundClick() {
    ChooseBackground();
}
void OnChooseMusicClick() {
    ChooseMusic();
}
void OnDownloadSourceChanged() {
    ChooseDownloadSource();
}

// The settings loader waits for these two before it applies the stored theme and source.
void LoadThemePackThread() {
    // The step is marked only after LoadThemePack returns, so every caption, binding and disabled
    // radio has already been sent.
    LoadThemePack();
    MarkStartupStepDone(StartupStep::kThemeCaptions);
}
void FillDownloadSourcesThread() {
    // Marked after all three source items are inserted.
    FillDownloadSources();
    MarkStartupStepDone(StartupStep::kDownloadSources);
}

}  // namespace orvane
