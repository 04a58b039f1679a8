/*
 * Fills the main window's 32 x 32 image list with the seven embedded program pictures and stores
 * each returned index in its AppGlobals field.
 */
#include "app/MainImageList.h"

#include "ProgramPictures.h"
#include "app/Globals.h"

namespace orvane {

void CreateMainImageList(AppGlobals& globals) {
    UiImageList& list = globals.mainImageList;
    list.Create(32, 32);
    // Each field keeps whatever AddFromBytes returns, so the indexes follow the order of these
    // calls.
    globals.versionIconIndex = list.AddFromBytes(pictures::PictureBytes("grassBlock"));
    globals.accountIconIndex = list.AddFromBytes(pictures::PictureBytes("playerFace"));
    globals.officialIconIndex = list.AddFromBytes(pictures::PictureBytes("officialShield"));
    globals.otherLoginIconIndex = list.AddFromBytes(pictures::PictureBytes("otherLoginSquares"));
    globals.downloadIconIndex = list.AddFromBytes(pictures::PictureBytes("downloadArrow"));
    globals.tickIconIndex = list.AddFromBytes(pictures::PictureBytes("pixelTick"));
    globals.crossIconIndex = list.AddFromBytes(pictures::PictureBytes("crossShield"));
}

}  // namespace orvane
