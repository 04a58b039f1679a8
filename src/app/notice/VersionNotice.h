// The version notice on the maker's site: the first paragraph of its root page names the latest
// version and what it brings. The more page shows it, and an update panel comes up when it
// differs from the notice this version was published with.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::string_view kBuiltInNotice =
    "当前最新版本为Orvane I Beta v1.01 更新内容：外置登录/多线程下载/版本管理/多用户管理/更多功能";

// The notice page is a small page; a longer answer is not it.
inline constexpr std::size_t kMaxNoticePageBytes = 1u << 20;

// The maker's site (setting "makerSiteUrl", ORVANE_ENDPOINT_MAKERSITEURL); no default: without one
// nothing is fetched. The about page's "打开官网" opens the same address.
std::string MakerSiteAddress();

// The text between the first "<p>" and the first "</p>" after it (case matters); "" when
// either is missing.
std::string NoticeTextOf(std::string_view page);
// Fetches the site's root page and takes its notice; "" when there is no address, the request
// fails, the answer is not a success or is longer than kMaxNoticePageBytes.
std::string FetchNoticeText(std::string_view address);
// A notice announces a new version when it is not empty and differs in any byte.
bool IsNewVersionNotice(std::string_view notice);

// What the two routines change on the window.
class NoticeView {
  public:
    virtual ~NoticeView() = default;
    virtual void SetNoticeText(std::string_view text) = 0;
    virtual void ShowUpdatePanel() = 0;
    virtual void PumpPending() = 0;
};

void LoadVersionNotice(NoticeView& view, std::string_view address);
void CheckForUpdate(NoticeView& view, std::string_view address);

}  // namespace orvane
