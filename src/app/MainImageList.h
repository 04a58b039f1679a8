// The main window's image list, made by its start routine: the row icons of the version, account and download lists.
#pragma once

namespace orvane {

struct AppGlobals;

// Makes mainImageList at 32 x 32 and adds its seven pictures in their order (grass block, player
// face, official shield, pixel squares, download arrow, tick, cross shield), keeping each one's
// index in its global: 1 to 7 on a new list.
void CreateMainImageList(AppGlobals& globals);

}  // namespace orvane
