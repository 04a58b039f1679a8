#include "app/personal/Personalise.h"

#include "app/personal/ThemePack.h"
#include "platform/registry/Registry.h"

namespace orvane {

namespace {

void WriteSetting(std::string_view name, std::string_view value) {
    registry::WriteString(registry::Root::CurrentUser, kSettingsKey, name, value);
}

// The chooser's answer when it gave a path; otherwise tells the user (the choice's own message
// for a cancel) and answers nothing.
std::optional<std::string> ChosenPath(PersonaliseView& view, FormDialog dialog,
                                      std::string_view cancelMessage) {
    shell::ChooseFileResult result = view.ChooseFile(dialog);
    if (result.kind == shell::ChooseFileResult::Kind::kChosen && !result.path.empty()) return result.path;
    if (result.kind == shell::ChooseFileResult::Kind::kNoChooser)
        view.ShowMessage(kNoChooserMessage);
    else if (result.kind == shell::ChooseFileResult::Kind::kFailed && !result.message.empty())
        view.ShowMessage(result.message);
    else
        view.ShowMessage(cancelMessage);
    return std::nullopt;
}

}  // namespace

// A cancelled dialog keeps the stored path: the choice made before still stands, and the next
// start shows it again.
void ChooseBackground(PersonaliseView& view) {
    std::optional<std::string> path = ChosenPath(view, FormDialog::kBackground, kChooseBackgroundMessage);
    if (!path) return;
    std::optional<ByteArray> picture = ReadBackgroundPicture(*path);
    if (!picture) {
        view.ShowMessage(kNotAPictureMessage);
        return;
    }
    view.SetBackground(*picture);
    WriteSetting("zdybj", *path);
    WriteSetting("zt", "");
    for (int n = 1; n <= kThemeCount; ++n) view.UncheckTheme(n);
    view.PumpPending();
}

void ChooseMusic(PersonaliseView& view) {
    std::optional<std::string> path = ChosenPath(view, FormDialog::kMusic, kChooseMusicMessage);
    if (!path) return;
    std::optional<std::string> bytes = ReadMediaFile(*path);
    if (!bytes) {
        view.ShowMessage(kUnreadableMusicMessage);
        return;
    }
    if (view.SetMusic(std::move(*bytes)) == audio::MusicResult::kNotAudio) {
        view.ShowMessage(kNotMusicMessage);
        return;
    }
    WriteSetting("zdyyy", *path);
    view.PumpPending();
}

void ChooseDownloadSource(PersonaliseView& view) {
    const int item = view.CurrentSourceItem();
    if (item >= 1 && item <= int(std::size(kDownloadSourceItems))) {
        const DownloadSourceItem& chosen = kDownloadSourceItems[item - 1];
        view.SelectSource(chosen.source);
        WriteSetting("xzy", chosen.stored);
    }
    view.PumpPending();
}

// A theme whose picture is missing or cannot be shown gets the built-in background rather than
// an empty page; the theme is still the chosen one.
void ApplyTheme(PersonaliseView& view, int theme) {
    if (theme < 1 || theme > kThemeCount) return;
    const std::string file = ThemePictureFile(ReadThemePack(), theme);
    std::optional<ByteArray> picture = file.empty() ? std::nullopt : ReadBackgroundPicture(file);
    if (picture)
        view.SetBackground(*picture);
    else
        view.SetBuiltInBackground();
    WriteSetting("zt", kThemeBuiltInCaptions[std::size_t(theme - 1)]);
    WriteSetting("zdybj", "");
    view.PumpPending();
}

void LoadThemePack(PersonaliseView& view) {
    const std::optional<ProfileFile> pack = ReadThemePack();
    const ThemeSlots slots = ThemeSlotsOf(pack);
    for (int n = 1; n <= kThemeCount; ++n) {
        const ThemeSlot& slot = slots[std::size_t(n - 1)];
        view.SetThemeCaption(n, slot.caption);
        if (slot.present)
            view.BindTheme(n);
        else
            view.DisableTheme(n);
    }
    if (!HasAnySection(pack)) view.SetBuiltInBackground();
    view.PumpPending();
}

void FillDownloadSources(PersonaliseView& view) {
    int position = 1;
    for (const DownloadSourceItem& item : kDownloadSourceItems) view.InsertSourceItem(position++, item.text);
    view.PumpPending();
}

}  // namespace orvane
