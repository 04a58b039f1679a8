// The program's own pictures, drawn here and embedded at build time. Every one is ours; the sizes are
// the ones the main window's pages expect, so a picture box or the 32 x 32 image list scales them
// the way it would any file a player picks.
//
// name                  size       format  where it is used
// logo                  383 x 365  PNG     logoImage (window corner, 32 x 30), aboutLogoImage (200 x 200)
// grassBlock            300 x 300  PNG     mainImageList: versionIconIndex (version list rows)
// playerFace            500 x 500  JPEG    mainImageList: accountIconIndex; userSettingsIcon (25 x 25)
// officialShield        227 x 168  PNG     mainImageList: officialIconIndex (official-account rows)
// otherLoginSquares     570 x 538  PNG     mainImageList: otherLoginIconIndex (offline/external rows)
// downloadArrow          80 x  70  PNG     mainImageList: downloadIconIndex; downloadIcon (30 x 30)
// pixelTick             308 x 312  PNG     mainImageList: tickIconIndex; selectAccountIcon (30 x 25)
// crossShield           106 x 117  PNG     mainImageList: crossIconIndex
// book                  176 x 133  PNG     versionManagementIcon (40 x 30)
// commandBlock          333 x 333  PNG     launchSettingsIcon (25 x 25)
// creeperFace           256 x 256  PNG     skinHeadImage until an account's head replaces it (128 x 128)
// leatherTunic          272 x 245  PNG     personaliseIcon (25 x 25)
// threeRings            295 x  82  PNG     moreIcon (40 x 25)
// addAccountFace        218 x 213  PNG     addAccountIcon (30 x 30)
// deleteAccountFace     218 x 213  PNG     deleteAccountIcon (30 x 30)
// redstoneTorch         203 x 287  PNG     aboutIcon (40 x 50)
// backKey                74 x  42  PNG     every page's back button, normal and pressed (50 x 25)
// backKeyHover           74 x  42  PNG     every page's back button, hover
// downloadVersion       354 x 200  PNG     downloadVersionButton, normal and pressed (100 x 40)
// downloadVersionHover  354 x 200  PNG     downloadVersionButton, hover
// testSource            247 x 177  PNG     testSourceButton, normal and pressed (100 x 40)
// testSourceHover       247 x 177  PNG     testSourceButton, hover
// hideActions           227 x 115  PNG     hideActionsButton, normal and pressed (100 x 40)
// hideActionsHover      227 x 115  PNG     hideActionsButton, hover
// downloadStatus        299 x 200  PNG     downloadStatusButton, normal and pressed (200 x 150)
// downloadStatusHover   299 x 200  PNG     downloadStatusButton, hover
// background            476 x 476  GIF     backgroundImage when no custom or theme picture is chosen
//
// The theme radios' pictures are not here: they come from the theme-pack file beside the program
// (ThemePackPictures.h draws the pack the build places there).
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/ImageCodec.h"

namespace orvane::pictures {

struct DrawnPicture {
    std::string name;
    gfx::ImageFormat format = gfx::ImageFormat::kPng;
    std::vector<gfx::ImageFrame> frames;
};

// Subjects from the game, drawn as pixel art.
std::vector<DrawnPicture> DrawGamePictures();
// The program's own signs and buttons, drawn as clean vector shapes.
std::vector<DrawnPicture> DrawShapePictures();
// The built-in background: a calm looping animation.
DrawnPicture DrawBackgroundAnimation();
// The logo as the desktop's 256 x 256 application icon; installed, not embedded.
DrawnPicture DrawDesktopIcon();
// The logo as the windows' icon of `size` x `size`, drawn at that size rather than shrunk.
DrawnPicture DrawWindowIcon(int size);

}  // namespace orvane::pictures
