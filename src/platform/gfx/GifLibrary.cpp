/*
 * Opens giflib while the program runs and gathers the decoder and encoder entry points that the
 * GIF code uses into one GifLibrary table, built at most once per process. Load either returns a
 * table whose every lookup succeeded or returns nothing, so callers never see a partly filled one.
 * LoadGif keeps that outcome in a function-local static, so the open and lookups happen on the
 * first call, and every later call returns the same pointer or the same null.
 */
#include "platform/gfx/GifLibrary.h"

#include <optional>

#include "platform/process/LibrarySymbols.h"

namespace orvane::gfx::codec {

namespace {

// Returns nullopt when the library file cannot be opened or any single lookup fails; the && chain
// stops at the first symbol that is missing.
std::optional<GifLibrary> Load() {
    // giflib 5's library file (its headers do not name it).
    void* library = dlopen("libgif.so.7", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    using process::ResolveSymbol;
    GifLibrary g{};
    const bool complete = ResolveSymbol(library, "DGifOpen", g.openDecoder) &&
                          ResolveSymbol(library, "DGifCloseFile", g.closeDecoder) &&
                          ResolveSymbol(library, "DGifGetLine", g.getLine) &&
                          ResolveSymbol(library, "DGifGetExtension", g.getExtension) &&
                          ResolveSymbol(library, "DGifExtensionToGCB", g.extensionToControlBlock) &&
                          ResolveSymbol(library, "DGifGetExtensionNext", g.getExtensionNext) &&
                          ResolveSymbol(library, "DGifGetRecordType", g.getRecordType) &&
                          ResolveSymbol(library, "DGifGetImageDesc", g.getImageDesc) &&
                          ResolveSymbol(library, "DGifGetCode", g.getCode) &&
                          ResolveSymbol(library, "DGifGetCodeNext", g.getCodeNext) &&
                          ResolveSymbol(library, "EGifOpen", g.openEncoder) &&
                          ResolveSymbol(library, "EGifCloseFile", g.closeEncoder) &&
                          ResolveSymbol(library, "EGifSetGifVersion", g.setGifVersion) &&
                          ResolveSymbol(library, "GifMakeMapObject", g.makeMapObject) &&
                          ResolveSymbol(library, "GifBitSize", g.bitSize) &&
                          ResolveSymbol(library, "EGifPutScreenDesc", g.putScreenDesc) &&
                          ResolveSymbol(library, "GifFreeMapObject", g.freeMapObject) &&
                          ResolveSymbol(library, "EGifPutExtensionLeader", g.putExtensionLeader) &&
                          ResolveSymbol(library, "EGifPutExtensionBlock", g.putExtensionBlock) &&
                          ResolveSymbol(library, "EGifPutExtensionTrailer", g.putExtensionTrailer) &&
                          ResolveSymbol(library, "EGifGCBToExtension", g.controlBlockToExtension) &&
                          ResolveSymbol(library, "EGifPutExtension", g.putExtension) &&
                          ResolveSymbol(library, "EGifPutImageDesc", g.putImageDesc) &&
                          ResolveSymbol(library, "EGifPutLine", g.putLine);
    // All or nothing: a giflib that lacks even one of these entry points counts as not installed.
    if (!complete) return std::nullopt;
    return g;
}

}  // namespace

const GifLibrary* LoadGif() {
    // The static is initialised only once, and C++ makes that initialisation thread-safe, so
    // concurrent first calls load once; a failed load is also remembered and is never retried.
    static const std::optional<GifLibrary> gif = Load();
    return gif ? &*gif : nullptr;
}

}  // namespace orvane::gfx::codec
