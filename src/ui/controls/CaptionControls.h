// The window caption made of the real kinds: SysButton for the caption buttons, a Label for the
// title and an ImageBox for the icon. Installed with the kinds, so every window attached after
// it gets them instead of the toolkit's plain stand-ins.
#pragma once

namespace orvane {

void InstallCaptionControls();

}  // namespace orvane
