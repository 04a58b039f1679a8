// The exported functions, one per ordinal, and the ordinal table that names them by number.
// Ordinals the program never calls answer nothing.
#include "runtime/ControlKinds.h"
#include "runtime/ControlProperties.h"
#include "runtime/ImageConversion.h"
#include "runtime/OrvaneRuntime.h"
#include "runtime/Services.h"
#include "runtime/Tables.h"
#include "runtime/TextDrawing.h"
#include "runtime/TextServices.h"
#include "runtime/Themes.h"
#include "runtime/WindowPlumbing.h"

// Gives each entry C linkage and default symbol visibility, so the shared object exports it under
// its plain name.
#define ORV_EXPORT extern "C" __attribute__((visibility("default")))

using namespace orvane::runtime;

namespace {

// The routine set through ordinal 17; it stays 0 until one is set.
OrvWord resourceLoader = 0;

}  // namespace

// The startup data and the heap are accepted only so the signature matches ordinal 1, and neither
// is read.
ORV_EXPORT void DllInit(OrvWord services, OrvRegisterControlKindFn registerKind, OrvWord /*startupData*/,
                        OrvLoadDllFn loadDll, OrvFreeDllFn freeDll, OrvGetDllExportFn getExport,
                        OrvRunAnimationFn runAnimation, OrvGetOrAddAtomFn getOrAddAtom,
                        const float* windowsVersionCode, OrvWord imageAttributes,
                        OrvDebugOutputFn debugOutput, OrvWord /*heap*/) {
    // Every other ordinal reads these through Program() and Program().services, so DllInit must
    // run before any of them.
    StoreServices(reinterpret_cast<const OrvPlatformServices*>(services));
    ProgramRoutines& p = Program();
    p.registerKind = registerKind;
    p.loadDll = loadDll;
    p.freeDll = freeDll;
    p.getExport = getExport;
    p.runAnimation = runAnimation;
    p.getOrAddAtom = getOrAddAtom;
    p.windowsVersionCode = windowsVersionCode;
    p.imageAttributes = imageAttributes;
    p.debugOutput = debugOutput;
}

ORV_EXPORT int32_t DllRegisterControlKind(OrvWord kindReference, const char* kindName, OrvWord kindId) {
    return RegisterControlKind(kindReference, kindName, kindId);
}

ORV_EXPORT OrvWord DllCreateElement(const char* kindName, int32_t* classId) {
    return CreateElement(kindName, classId);
}

ORV_EXPORT void DllDestroyObject(OrvWord element) {
    DestroyObject(element);
}

// Ordinals 5 and 6 take their values and always answer 0.
ORV_EXPORT int32_t DllOrdinal5(OrvWord, OrvWord, OrvWord) {
    return 0;
}

ORV_EXPORT int32_t DllOrdinal6(OrvWord, OrvWord) {
    return 0;
}

// Passes the pointer from MakeWindowProc straight back; the program calls it as proc->call(proc,
// window, ...).
ORV_EXPORT const OrvWindowProc* DllMakeWindowProc(OrvWord object, OrvWindowMethodFn method) {
    return MakeWindowProc(object, method);
}

ORV_EXPORT void DllDrawText(OrvWord graphics, const uint16_t* text, float left, float top, float width,
                            float height, OrvWord font, uint32_t argb, OrvWord format) {
    // The four floats become one rectangle, and the graphics, font and format words are read as
    // pointers to the runtime's canvas, font and string format records.
    DrawTextOnCanvas(reinterpret_cast<const OrvCanvas*>(graphics), text, {left, top, width, height},
                     reinterpret_cast<const OrvFont*>(font), argb,
                     reinterpret_cast<const OrvStringFormat*>(format));
}

ORV_EXPORT int32_t DllCreateTextHost(OrvWord control, OrvWord* textHost, OrvWord* textServices) {
    return CreateTextHost(control, textHost, textServices);
}

ORV_EXPORT void DllReleaseTextHost(OrvWord textHost, OrvWord textServices) {
    ReleaseTextHost(textHost, textServices);
}

ORV_EXPORT OrvWord DllResourceLoader(OrvWord routine) {
    // Passing -1 only reads the stored routine. Any other value, 0 included, replaces it, and the
    // value is echoed back: setting 5 returns 5, and a later -1 returns 5.
    if (routine != -1) resourceLoader = routine;
    return resourceLoader;
}

ORV_EXPORT OrvWord DllCreateTable(OrvWord sizeHint) {
    return CreateTable(sizeHint);
}

ORV_EXPORT void DllFreeTable(OrvWord table) {
    FreeTable(table);
}

ORV_EXPORT void DllTableSet(OrvWord table, OrvWord key, OrvWord value) {
    TableSet(table, key, value);
}

ORV_EXPORT OrvWord DllTableGet(OrvWord table, OrvWord key) {
    return TableGet(table, key);
}

ORV_EXPORT OrvWord DllLoadTheme(const uint8_t* pack, OrvWord length, const uint8_t* password,
                                OrvWord passwordLength) {
    return LoadTheme(pack, length, password, passwordLength);
}

ORV_EXPORT int32_t DllReleaseTheme(OrvWord theme) {
    return ReleaseTheme(theme);
}

ORV_EXPORT void DllRegisterTheme(OrvWord theme) {
    RegisterTheme(theme);
}

ORV_EXPORT void DllSetDefaultTheme(OrvWord theme) {
    SetDefaultTheme(theme);
}

// These exported names are the same as the runtime's own functions, so each call is qualified with
// orvane::runtime to reach the runtime's version instead of calling itself.
ORV_EXPORT OrvWord SkinImageByIndex(OrvWord theme, OrvWord index) {
    return orvane::runtime::SkinImageByIndex(theme, index);
}

ORV_EXPORT const char* SkinText(OrvWord theme, int32_t atom, OrvWord* out) {
    return orvane::runtime::SkinText(theme, atom, out);
}

ORV_EXPORT int32_t SkinRect(OrvWord theme, int32_t atom, const char* part, const char* attribute,
                            int32_t* rect, OrvWord* out) {
    return orvane::runtime::SkinRect(theme, atom, part, attribute, rect, out);
}

ORV_EXPORT int32_t SkinRectF(OrvWord theme, int32_t atom, const char* part, const char* attribute,
                             float* rect, OrvWord* imageIndex) {
    return orvane::runtime::SkinRectF(theme, atom, part, attribute, rect, imageIndex);
}

ORV_EXPORT OrvWord DllAnimateWindow(OrvWord window, OrvWord direction, OrvWord effect, OrvWord value2,
                                    OrvWord value3, OrvWord value4, OrvWord routine, OrvWord value1,
                                    OrvWord flag, OrvWord value5, OrvWord value6) {
    // The record is filled in the order value2, value3, value4, routine, value1, flag, value5,
    // value6, which is not the order of the parameters; a change to either side must keep the two
    // in step.
    return AnimateWindow(window, direction, effect,
                         {value2, value3, value4, routine, value1, flag, value5, value6});
}

// The program hands no start-up data of its own; there is nothing to read.
ORV_EXPORT int32_t DllLoadXmlData(const uint8_t* data) {
    // Answers 1 for any non-null block and 0 for null.
    return data != nullptr;
}

ORV_EXPORT void DllApplyProperties(OrvWord control, OrvWord names, OrvWord values, OrvWord beforeAttach) {
    // Ordinal 34 carries one name and one value as words holding text addresses; any nonzero
    // beforeAttach picks the pass before the control joins its window.
    ApplyControlProperty(control, reinterpret_cast<const char*>(names), reinterpret_cast<const char*>(values),
                         beforeAttach != 0);
}

ORV_EXPORT void DllSetWindowStyle(OrvWord window, uint32_t bits, int32_t extended) {
    // Any nonzero extended picks the extended style word rather than the plain one.
    SetWindowStyle(window, bits, extended != 0);
}

ORV_EXPORT void DllClearWindowStyle(OrvWord window, uint32_t bits, int32_t extended) {
    ClearWindowStyle(window, bits, extended != 0);
}

ORV_EXPORT int32_t DllHasWindowStyle(OrvWord window, uint32_t bits, int32_t extended) {
    return HasWindowStyle(window, bits, extended != 0);
}

ORV_EXPORT void DllSetLayeredRegion(OrvWord window, OrvWord region, OrvWord alpha) {
    SetLayeredRegion(window, region, alpha);
}

ORV_EXPORT OrvWord DllBitmapFromIcon(OrvWord icon) {
    return BitmapFromIcon(icon);
}

ORV_EXPORT OrvWord DllBitmapFromHBitmap(OrvWord bitmap) {
    return BitmapFromHBitmap(bitmap);
}

// Everything the program made through the runtime goes before the runtime does.
ORV_EXPORT int32_t OrvaneDllMain(int32_t reason) {
    // The order is themes, then tables, then window procedures, then kind records; attach and any
    // other reason free nothing.
    if (reason == ORV_PROCESS_DETACH) {
        FreeAllThemes();
        FreeAllTables();
        FreeWindowProcs();
        ForgetControlKinds();
    }
    // Answers 1 for every reason, so a load is never refused.
    return 1;
}

// The entry at position i is ordinal 1 + i: DllInit is ordinal 1 and DllBitmapFromHBitmap is
// ordinal 40. A null entry marks a missing ordinal, so removing an entry instead of setting it to
// null would shift every later ordinal down by one.
ORV_EXPORT const OrvOrdinalTable OrvaneOrdinalTable = {
    ORV_ORDINAL_BASE,
    ORV_ORDINAL_COUNT,
    {
        reinterpret_cast<const void*>(&DllInit),
        reinterpret_cast<const void*>(&DllRegisterControlKind),
        reinterpret_cast<const void*>(&DllCreateElement),
        reinterpret_cast<const void*>(&DllDestroyObject),
        reinterpret_cast<const void*>(&DllOrdinal5),
        reinterpret_cast<const void*>(&DllOrdinal6),
        reinterpret_cast<const void*>(&DllMakeWindowProc),
        nullptr,  // 8
        reinterpret_cast<const void*>(&DllDrawText),
        nullptr,  // 10
        reinterpret_cast<const void*>(&DllCreateTextHost),
        reinterpret_cast<const void*>(&DllReleaseTextHost),
        nullptr,  // 13
        nullptr,  // 14
        nullptr,  // 15
        nullptr,  // 16
        reinterpret_cast<const void*>(&DllResourceLoader),
        reinterpret_cast<const void*>(&DllCreateTable),
        reinterpret_cast<const void*>(&DllFreeTable),
        reinterpret_cast<const void*>(&DllTableSet),
        reinterpret_cast<const void*>(&DllTableGet),
        nullptr,  // 22
        reinterpret_cast<const void*>(&DllLoadTheme),
        reinterpret_cast<const void*>(&DllReleaseTheme),
        reinterpret_cast<const void*>(&DllRegisterTheme),
        reinterpret_cast<const void*>(&DllSetDefaultTheme),
        reinterpret_cast<const void*>(&::SkinImageByIndex),
        reinterpret_cast<const void*>(&::SkinText),
        reinterpret_cast<const void*>(&::SkinRect),
        reinterpret_cast<const void*>(&::SkinRectF),
        reinterpret_cast<const void*>(&DllAnimateWindow),
        reinterpret_cast<const void*>(&DllLoadXmlData),
        nullptr,  // 33
        reinterpret_cast<const void*>(&DllApplyProperties),
        reinterpret_cast<const void*>(&DllSetWindowStyle),
        reinterpret_cast<const void*>(&DllClearWindowStyle),
        reinterpret_cast<const void*>(&DllHasWindowStyle),
        reinterpret_cast<const void*>(&DllSetLayeredRegion),
        reinterpret_cast<const void*>(&DllBitmapFromIcon),
        reinterpret_cast<const void*>(&DllBitmapFromHBitmap),
    },
};
