// The Java path of the launch-settings page and the version-management tile: the Java found at
// start, a Java chosen by hand, and the version-manager form opened on its version page.
#pragma once

#include <string_view>

namespace orvane {

inline constexpr std::string_view kNoJavaInstalled = "您未安装JAVA";

// Start-up thread body: the first Java found becomes the path, else "您未安装JAVA".
void DetectJava();
// The form's Java dialog; a chosen file (whatever it is) becomes the path, a cancel changes nothing.
void BrowseJavaPath();
// Opens the version-manager form on its version page; the title line is unchanged.
void ShowVersionManager();

}  // namespace orvane
