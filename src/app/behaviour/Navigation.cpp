/*
 * Switches pages by flipping Visible on panels of the globals, setting the title label and then
 * pumping pending input. The feature square and the welcome view instead move the home panel
 * between two tops with a tween. They jump straight to the target when ORVANE_NO_ANIMATIONS is
 * "1". Web links read configured endpoints with an empty default and open only non-empty ones.
 */
#include "app/behaviour/Navigation.h"

#include <cstdlib>

#include "app/Globals.h"
#include "platform/config/Endpoints.h"
#include "platform/shell/OpenUrl.h"
#include "ui/core/MessageLoop.h"

namespace orvane {
namespace {

void SetTitle(std::string_view title) {
    Globals().titleLabel.Text(title);
}

// One page covered by another: the page hidden, the other shown, the title set, input let in.
void SwitchPage(UiControl& hide, UiControl& show, std::string_view title) {
    hide.Visible(false);
    show.Visible(true);
    SetTitle(title);
    PumpPendingInput();
}

// Only the exact value "1" turns animations off; "true" or "0" leaves them on.
bool AnimationsOff() {
    const char* off = std::getenv("ORVANE_NO_ANIMATIONS");
    return off && std::string_view(off) == "1";
}

// The slide keeps the slide it is making when one runs: the tween refuses a second start.
void SlideHomePanel(int target) {
    AppGlobals& g = Globals();
    if (AnimationsOff()) {
        SetHomePanelTop(target);
        return;
    }
    // The tween runs from the panel's current top, and each step truncates the value through
    // SetHomePanelTop.
    g.formTweens[kHomePanelTween].Start(
        g.HomePanel.Top(), target, kHomePanelEasing,
        [](double value, double) { HomePanelAnimationStep(value); }, {}, 10, kHomePanelSlideMs);
}

void Open(const std::string& url) {
    // An unset endpoint gives "" and opens nothing, but input is still pumped.
    if (!url.empty()) shell::OpenUrl(url);
    PumpPendingInput();
}

}  // namespace

// The buttons hide and the title changes at once, while the panel is still sliding up from 400 to
// 30.
void ShowFeatureSquare() {
    AppGlobals& g = Globals();
    SlideHomePanel(kHomePanelUpTop);
    g.openFeatureSquareButton.Visible(false);
    g.startGameButton.Visible(false);
    SetTitle(kTitleFeatureSquare);
}

void ShowWelcome() {
    AppGlobals& g = Globals();
    SlideHomePanel(kHomePanelDownTop);
    g.openFeatureSquareButton.Visible(true);
    g.startGameButton.Visible(true);
    SetTitle(kTitleWelcome);
}

void ShowLaunchSettings() {
    SwitchPage(Globals().HomePanel, Globals().LaunchSettingsPage, kTitleLaunchSettings);
}

void ShowUserSettings() {
    SwitchPage(Globals().HomePanel, Globals().UserSettingsPage, kTitleUserSettings);
}

void ShowDownloadPage() {
    AppGlobals& g = Globals();
    g.HomePanel.Visible(false);
    g.DownloadPage.Visible(true);
    // The message label is cleared each time the page is shown, so an earlier message does not
    // remain.
    g.downloadMessageLabel.Text("");
    SetTitle(kTitleDownload);
    PumpPendingInput();
}

void ShowPersonalisePage() {
    SwitchPage(Globals().HomePanel, Globals().PersonalisePage, kTitlePersonalise);
}

void ShowMorePage() {
    SwitchPage(Globals().HomePanel, Globals().MorePage, kTitleMore);
}

void BackFromLaunchSettings() {
    SwitchPage(Globals().LaunchSettingsPage, Globals().HomePanel, kTitleFeatureSquare);
}

void ShowAddAccountPage() {
    SwitchPage(Globals().UserSettingsPage, Globals().AddAccountPage, kTitleAddAccount);
}

void BackFromMorePage() {
    // The title on return is kTitleSquare, a different string from the kTitleFeatureSquare used by
    // BackFromLaunchSettings.
    SwitchPage(Globals().MorePage, Globals().HomePanel, kTitleSquare);
}

void ShowAboutPage() {
    SwitchPage(Globals().MorePage, Globals().AboutPage, kTitleAbout);
}

void BackFromAboutPage() {
    SwitchPage(Globals().AboutPage, Globals().MorePage, kTitleMore);
}

void HideUpdateNotice() {
    Globals().UpdateNoticePanel.Visible(false);
    PumpPendingInput();
}

void HomePanelAnimationStep(double value) {
    SetHomePanelTop(value);
}

void SetHomePanelTop(double value) {
    // The cast truncates toward zero: a tween value of 215.7 sets the top to 215.
    Globals().HomePanel.Top(static_cast<std::int32_t>(value));
}

void ToggleVersionIsolation() {
    AppGlobals& g = Globals();
    // The flag copies the box's state as it is after the toolkit toggled it on the click.
    g.versionIsolation = g.versionIsolationCheck.Checked();
    PumpPendingInput();
}

void ToggleIgnoreIncomplete() {
    AppGlobals& g = Globals();
    g.ignoreIncomplete = g.ignoreIncompleteCheck.Checked();
    PumpPendingInput();
}

std::string MakerSiteUrl() {
    return config::Endpoint("makerSiteUrl", "");
}

std::string AnnouncementThreadUrl() {
    return config::Endpoint("announcementThreadUrl", "");
}

std::string DownloadPageUrl() {
    return config::Endpoint("downloadPageUrl", "");
}

void OpenMakerSite() {
    Open(MakerSiteUrl());
}

void OpenAnnouncementThread() {
    Open(AnnouncementThreadUrl());
}

void OpenDownloadPage() {
    Open(DownloadPageUrl());
}

}  // namespace orvane
