// The personalise page's routines: the background picture or GIF, the background music, the
// download source and the eight themes of the theme pack. Each choice is applied at once and
// written to the settings store at once.
//
// The routines taking a view are the work; the ones without arguments run on the program's
// own window and are what the page's controls are bound to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/personal/MediaFiles.h"
#include "app/personal/PersonaliseView.h"
#include "platform/text/Bytes.h"

namespace orvane {

inline constexpr std::string_view kSettingsKey = "Software\\Quorrel";

inline constexpr std::string_view kChooseBackgroundMessage = "请选择一个图片或gif动图";
inline constexpr std::string_view kChooseMusicMessage = "请选择一个音乐文件！";
inline constexpr std::string_view kNoChooserMessage = "没有可用的文件选择器，请安装 zenity 或 kdialog";
inline constexpr std::string_view kNotAPictureMessage =
    "无法显示该文件：它不是图片或gif动图，或者超过 4096 x 4096";
inline constexpr std::string_view kUnreadableMusicMessage = "无法读取该音乐文件";
inline constexpr std::string_view kNotMusicMessage = "无法播放该文件：它不是 MP3、OGG、WAV 或 FLAC 音乐";

void ChooseBackground(PersonaliseView& view);
void ChooseMusic(PersonaliseView& view);
void ChooseDownloadSource(PersonaliseView& view);
void ApplyTheme(PersonaliseView& view, int theme);
void LoadThemePack(PersonaliseView& view);
void FillDownloadSources(PersonaliseView& view);

// The download-source combo box's items and what they store.
struct DownloadSourceItem {
    std::string_view text;
    int source;
    std::string_view stored;  // the `xzy` setting
};
inline constexpr DownloadSourceItem kDownloadSourceItems[] = {
    {"官方(稳定但速度慢)", 0, "官方"},
    {"BMCLAPI(不稳定但速度快)", 1, "bmclapi"},
    {"MCBBS(稳定良好且速度良好)", 2, "mcbbs"},
};

}  // namespace orvane
