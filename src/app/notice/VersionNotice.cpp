/*
 * Fetches the site's root page and takes the text of its first paragraph as the version notice.
 * LoadVersionNotice shows that text, even when it is empty. CheckForUpdate raises the update panel
 * only when the text is non-empty and differs from kBuiltInNotice. Both routines then let the view
 * pump pending input.
 */
#include "app/notice/VersionNotice.h"

#include "net/HttpRequestWinHttp.h"
#include "platform/config/Endpoints.h"

namespace orvane {

std::string MakerSiteAddress() {
    return config::Endpoint("makerSiteUrl", "");
}

// For example, with the page "<p>v2</p>", open is 0, content is 3 and close is 5, so the result is
// "v2". Only the first "<p>" counts, so "<p class=x>" is not found.
std::string NoticeTextOf(std::string_view page) {
    constexpr std::string_view kOpen = "<p>";
    constexpr std::string_view kClose = "</p>";
    const std::size_t open = page.find(kOpen);
    if (open == std::string_view::npos) return {};
    const std::size_t content = open + kOpen.size();
    const std::size_t close = page.find(kClose, content);
    if (close == std::string_view::npos) return {};
    return std::string(page.substr(content, close - content));
}

// An error page (404, 500) is no notice, even when it has a paragraph.
std::string FetchNoticeText(std::string_view address) {
    if (address.empty()) return {};
    std::string status;
    WinHttpOptions options;
    options.status = &status;
    options.maxBodyBytes = kMaxNoticePageBytes;
    const std::string page = HttpRequestWinHttp(address, options);
    // A status that is empty or does not start with "2" gives "", so a failed request clears the
    // label and never raises the panel.
    if (!status.starts_with("2")) return {};
    return NoticeTextOf(page);
}

// An empty notice never counts as new, so a site that cannot be reached shows no update panel.
bool IsNewVersionNotice(std::string_view notice) {
    return !notice.empty() && notice != kBuiltInNotice;
}

void LoadVersionNotice(NoticeView& view, std::string_view address) {
    view.SetNoticeText(FetchNoticeText(address));
    view.PumpPending();
}

void CheckForUpdate(NoticeView& view, std::string_view address) {
    if (IsNewVersionNotice(FetchNoticeText(address))) view.ShowUpdatePanel();
    view.PumpPending();
}

}  // namespace orvane
