/*
 * Fills the main image list with the program's built-in icons and stores in the globals the index
 * the list gave each one, which the list controls later use as their row icons.
 */
#include "app/pages/MainImageList.h"

#include "ProgramPictures.h"
#include "app/Globals.h"

namespace orvane {

void CreateMainImageList(AppGlobals& globals) {
    UiImageList& list = globals.mainImageList;
    list.Create(32, 32);
    // Each index is whatever the list returns for that add, so other code must read these globals
    // rather than assume positions from this order.
    globals.versionIconIndex = list.AddFromBytesOnUse(pictures::PictureBytes("grassBlock"));
    globals.accountIconIndex = list.AddFromBytesOnUse(pictures::PictureBytes("playerFace"));
    globals.officialIconIndex = list.AddFromBytesOnUse(pictures::PictureBytes("officialShield"));
    globals.otherLoginIconIndex = list.AddFromBytesOnUse(pictures::PictureBytes("otherLoginSquares"));
    globals.downloadIconIndex = list.AddFromBytesOnUse(pictures::PictureBytes("downloadArrow"));
    globals.tickIconIndex = list.AddFromBytesOnUse(pictures::PictureBytes("pixelTick"));
    globals.crossIconIndex = list.AddFromBytesOnUse(pictures::PictureBytes("crossShield"));
}

}  // namespace orvane
