// Moving between the main window's views: the welcome view, the feature square (the home panel
// slid up) and the pages, each with its title line; the two launch flags of the launch-settings
// page; the web links of the about page and the update notice. UI thread.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::string_view kTitleFeatureSquare = "Orvane I -功能广场";
inline constexpr std::string_view kTitleWelcome = "Orvane I -WELCOME";
inline constexpr std::string_view kTitleLaunchSettings = "Orvane I -启动设置";
inline constexpr std::string_view kTitleUserSettings = "Orvane I -用户设置";
inline constexpr std::string_view kTitleAddAccount = "Orvane I -添加账户";
inline constexpr std::string_view kTitleDownload = "Orvane-下载";
inline constexpr std::string_view kTitleDownloadStatus = "Orvane-下载状态";
inline constexpr std::string_view kTitlePersonalise = "Orvane-个性化";
inline constexpr std::string_view kTitleMore = "Orvane-更多";
inline constexpr std::string_view kTitleAbout = "Orvane-关于";
inline constexpr std::string_view kTitleSquare = "Orvane-功能广场";

// The home panel's top in the welcome view and in the feature square, and its slide.
inline constexpr int kHomePanelDownTop = 400;
inline constexpr int kHomePanelUpTop = 30;
inline constexpr int kHomePanelEasing = 32;
inline constexpr int kHomePanelSlideMs = 250;

void ShowFeatureSquare();
void ShowWelcome();
void ShowLaunchSettings();
void ShowUserSettings();
void ShowDownloadPage();
void ShowPersonalisePage();
void ShowMorePage();
void BackFromLaunchSettings();
void ShowAddAccountPage();
void BackFromMorePage();
void ShowAboutPage();
void BackFromAboutPage();
void HideUpdateNotice();

// The home panel's tween step: the top set to the eased value, truncated toward zero.
void HomePanelAnimationStep(double value);
void SetHomePanelTop(double value);

// The launch flags follow their check boxes.
void ToggleVersionIsolation();
void ToggleIgnoreIncomplete();

// The three web addresses are settings (makerSiteUrl, announcementThreadUrl, downloadPageUrl):
// each opens through the desktop when it is a web address, and nothing is reported.
std::string MakerSiteUrl();
std::string AnnouncementThreadUrl();
std::string DownloadPageUrl();
void OpenMakerSite();
void OpenAnnouncementThread();
void OpenDownloadPage();

}  // namespace orvane
