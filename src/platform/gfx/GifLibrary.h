// giflib, loaded with the first GIF read or written instead of with the program: a window's start
// draws no GIF.
#pragma once

#include <gif_lib.h>

namespace orvane::gfx::codec {

struct GifLibrary {
    decltype(&DGifOpen) openDecoder;
    decltype(&DGifCloseFile) closeDecoder;
    decltype(&DGifGetLine) getLine;
    decltype(&DGifGetExtension) getExtension;
    decltype(&DGifExtensionToGCB) extensionToControlBlock;
    decltype(&DGifGetExtensionNext) getExtensionNext;
    decltype(&DGifGetRecordType) getRecordType;
    decltype(&DGifGetImageDesc) getImageDesc;
    decltype(&DGifGetCode) getCode;
    decltype(&DGifGetCodeNext) getCodeNext;
    decltype(&EGifOpen) openEncoder;
    decltype(&EGifCloseFile) closeEncoder;
    decltype(&EGifSetGifVersion) setGifVersion;
    decltype(&GifMakeMapObject) makeMapObject;
    decltype(&GifBitSize) bitSize;
    decltype(&EGifPutScreenDesc) putScreenDesc;
    decltype(&GifFreeMapObject) freeMapObject;
    decltype(&EGifPutExtensionLeader) putExtensionLeader;
    decltype(&EGifPutExtensionBlock) putExtensionBlock;
    decltype(&EGifPutExtensionTrailer) putExtensionTrailer;
    decltype(&EGifGCBToExtension) controlBlockToExtension;
    decltype(&EGifPutExtension) putExtension;
    decltype(&EGifPutImageDesc) putImageDesc;
    decltype(&EGifPutLine) putLine;
};

// The entry points, loaded on the first call and kept for the process; null when giflib is not
// installed or lacks one of them.
const GifLibrary* LoadGif();

}  // namespace orvane::gfx::codec
