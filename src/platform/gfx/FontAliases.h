// The program's fontconfig alias file (assets/fontconfig/orvane-fonts.conf), embedded at build time.
#pragma once

namespace orvane::gfx {

const char* FontAliasConfig();

}  // namespace orvane::gfx
