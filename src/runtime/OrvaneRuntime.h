/* The C interface of the toolkit's native runtime (liborvane_runtime.so).
 *
 * The program reaches the runtime only through the ordinal table below (or the exported names of
 * its functions); the runtime reaches the program only through the routines handed to DllInit.
 * Every value crosses as a pointer-sized word: handles of the window system and the drawing layer
 * are 64-bit on this platform. The runtime imports nothing from the program. */
#ifndef ORVANE_RUNTIME_H
#define ORVANE_RUNTIME_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef intptr_t OrvWord;

/* ---- Routines the program hands over (DllInit) ---- */

/* A control kind's class record: what the runtime copies when a kind is registered. The kind
 * reference handed to the runtime is the address of an instance whose first word points at its
 * class record (the role of a method table); the instance itself lives only during registration. */
typedef struct OrvControlKindClass {
    /* A new element of the kind (0 on failure); classId receives the element's class id. */
    OrvWord (*create)(OrvWord kindId, int32_t* classId);
    void (*destroy)(OrvWord element);
} OrvControlKindClass;

typedef int32_t (*OrvRegisterControlKindFn)(const char* kindName, OrvWord kindId, OrvWord kindReference);
/* Module names and procedure names are zero-terminated; an ordinal arrives as its decimal text. */
typedef OrvWord (*OrvImportResolverFn)(const char* moduleName, const char* procedure, OrvWord value);
/* Image bytes: the address of the first byte; the length is the 32-bit word just before it. */
typedef OrvWord (*OrvLoadDllFn)(const uint8_t* image, OrvImportResolverFn resolver, OrvWord value);
typedef int32_t (*OrvFreeDllFn)(OrvWord module);
/* nameOrOrdinal: an ordinal below 65536, else the address of a zero-terminated name. */
typedef OrvWord (*OrvGetDllExportFn)(OrvWord module, OrvWord nameOrOrdinal);
/* Values: record (0), easing kind, total ms, interval ms, frame routine, context, value1, value2, the
 * start value's bits low and high, the end value's bits low and high (doubles in 32-bit halves). */
typedef OrvWord (*OrvRunAnimationFn)(OrvWord v1, OrvWord v2, OrvWord v3, OrvWord v4, OrvWord v5, OrvWord v6,
                                     OrvWord v7, OrvWord v8, OrvWord v9, OrvWord v10, OrvWord v11,
                                     OrvWord v12);
/* One frame of an animation the runtime runs through OrvRunAnimationFn (its fifth value is an
 * OrvAnimationFrameFn, its sixth the context). */
typedef struct OrvAnimationFrame {
    OrvWord context;
    double progress;
    double eased;
    int32_t frameCount;
    int32_t frameIndex; /* from 1 */
    int32_t* stopFlag;  /* nonzero ends the run after this frame */
    OrvWord value1;
    OrvWord value2;
} OrvAnimationFrame;
typedef void (*OrvAnimationFrameFn)(const OrvAnimationFrame* frame);
/* The atom of a key text, sign-extended from 16 bits; 0 on failure. */
typedef int32_t (*OrvGetOrAddAtomFn)(const char* key);
typedef void (*OrvDebugOutputFn)(const char* text);

/* The platform services the runtime uses, handed over as DllInit's first value. New services are
 * added at the end; `size` tells the runtime which ones the program knows. Any entry may be null:
 * the operation that needs it then does nothing or answers 0. */
typedef struct OrvPlatformServices {
    uint32_t size;
    /* Window style words (index -16 style, -20 extended style). */
    uint32_t (*getWindowLong)(OrvWord window, int32_t index);
    void (*setWindowLong)(OrvWord window, int32_t index, uint32_t value);
    /* Gives a window the outline of a region (0: no outline). */
    void (*setWindowShape)(OrvWord window, OrvWord region);
    /* A bitmap of the drawing layer from straight ARGB pixels (rows `width` apart); 0 on failure. */
    OrvWord (*createImage)(int32_t width, int32_t height, const uint32_t* argb);
    void (*disposeImage)(OrvWord image);
    /* The pixels of an icon or of a GDI bitmap, premultiplied ARGB, rows `width` apart. With a
     * capacity too small (or no buffer) only the size is reported. 0 for an unknown handle. */
    int32_t (*readIconPixels)(OrvWord icon, int32_t* width, int32_t* height, uint32_t* pixels,
                              int64_t capacity);
    int32_t (*readBitmapPixels)(OrvWord bitmap, int32_t* width, int32_t* height, uint32_t* pixels,
                                int64_t capacity);
    /* The opacity (0 to 1) of a toolkit window, named by its reference; 0 when the display cannot
     * show window opacity (no compositing manager). */
    int32_t (*setWindowOpacity)(OrvWord windowRef, double opacity);
    /* Shows (1) or hides (0) a toolkit window, named by its reference, presenting its back buffer
     * as it shows. */
    void (*showWindow)(OrvWord windowRef, int32_t command);
    /* A bitmap of the drawing layer whose straight ARGB pixels (rows `width` apart) `fill` writes in
     * place, every one, before the bitmap is handed out; 0 when `fill` answers 0, and 0 without
     * calling `fill` when the program cannot make a bitmap of that size. */
    OrvWord (*createImageFilled)(int32_t width, int32_t height,
                                 int32_t (*fill)(void* context, uint32_t* argb), void* context);
    /* Sets one property (ORV_PROPERTY_*) of a control, named by its reference, through its kind's
     * setter; 0 when the control is gone or its kind has no such property. */
    int32_t (*setControlProperty)(OrvWord control, int32_t property, OrvWord value);
} OrvPlatformServices;

/* The control properties the runtime interprets in a property list (ordinal 34), and the value
 * each hands to setControlProperty. */
#define ORV_PROPERTY_TEXT 1       /* "Text": address of a zero-terminated UTF-8 text */
#define ORV_PROPERTY_TEXT_COLOR 2 /* "TextColor": straight ARGB */
#define ORV_PROPERTY_BACK_COLOR 3 /* "BackColor": straight ARGB */
#define ORV_PROPERTY_FONT_NAME 4  /* "FontName": address of a zero-terminated UTF-8 family */
#define ORV_PROPERTY_FONT_SIZE 5  /* "FontSize": em size in whole pixels, above 0 */
#define ORV_PROPERTY_FONT_STYLE 6 /* "FontStyle": ORV_FONT_* bits */

/* A window procedure made by DllMakeWindowProc: call it as `proc->call(proc, window, ...)`. */
typedef intptr_t (*OrvWindowMethodFn)(OrvWord object, OrvWord window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);
typedef struct OrvWindowProc {
    intptr_t (*call)(const struct OrvWindowProc* proc, OrvWord window, uint32_t message, uintptr_t wParam,
                     intptr_t lParam);
    OrvWord object;
    OrvWindowMethodFn method;
} OrvWindowProc;

/* ---- What the text ordinal draws with ---- */

/* A drawing target: premultiplied ARGB pixels, rows `stride` bytes apart. */
typedef struct OrvCanvas {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
    int32_t stride;
} OrvCanvas;

/* Style bits of a font. */
#define ORV_FONT_BOLD 1
#define ORV_FONT_ITALIC 2
#define ORV_FONT_UNDERLINE 4
#define ORV_FONT_STRIKEOUT 8

/* A font: family (zero-terminated UTF-8), em size in pixels and style bits. */
typedef struct OrvFont {
    const char* family;
    float size;
    int32_t style;
} OrvFont;

/* String format flags the text ordinal honours. */
#define ORV_FORMAT_NO_WRAP 0x1000
#define ORV_FORMAT_LINE_LIMIT 0x2000
#define ORV_FORMAT_NO_CLIP 0x4000

/* Alignment: 0 near, 1 centre, 2 far. Trimming: 0 none, 1 character, 2 word, 3 ellipsis character,
 * 4 ellipsis word, 5 ellipsis path. Hot-key prefix: 0 none ("&" drawn), 1 show (the next character
 * underlined), 2 hide; "&&" is a plain "&" in both. A null format is {0, 0, 0, 1, 0}. */
typedef struct OrvStringFormat {
    int32_t flags;
    int32_t alignment;
    int32_t lineAlignment;
    int32_t trimming;
    int32_t hotkeyPrefix;
} OrvStringFormat;

/* ---- The ordinal table ---- */

#define ORV_ORDINAL_BASE 1
#define ORV_ORDINAL_COUNT 40

/* Exported as "OrvaneOrdinalTable": functions[i] is ordinal base + i, null where none. */
typedef struct OrvOrdinalTable {
    uint32_t base;
    uint32_t count;
    const void* functions[ORV_ORDINAL_COUNT];
} OrvOrdinalTable;

/* Optional entry of a loadable image, exported as "OrvaneDllMain": reason 1 after loading (0
 * refuses the load), 0 before unloading. */
#define ORV_PROCESS_DETACH 0
#define ORV_PROCESS_ATTACH 1
typedef int32_t (*OrvDllMainFn)(int32_t reason);

/* Optional import list of a loadable image, exported as "OrvaneImports": entries up to one with a
 * null name. The loader fills each slot before OrvaneDllMain runs (resolver first, then the named
 * system module); one that neither answers fails the load. */
typedef struct OrvImport {
    const char* moduleName;
    const char* procedure;
    OrvWord* slot;
} OrvImport;

/* ---- The ordinals (signatures) ---- */

/* Ordinal 1 */
typedef void (*OrvDllInitFn)(OrvWord services, OrvRegisterControlKindFn registerKind, OrvWord startupData,
                             OrvLoadDllFn loadDll, OrvFreeDllFn freeDll, OrvGetDllExportFn getExport,
                             OrvRunAnimationFn runAnimation, OrvGetOrAddAtomFn getOrAddAtom,
                             const float* windowsVersionCode, OrvWord imageAttributes,
                             OrvDebugOutputFn debugOutput, OrvWord heap);
/* Ordinal 2 */
typedef int32_t (*OrvRegisterControlKindOrdinalFn)(OrvWord kindReference, const char* kindName,
                                                   OrvWord kindId);
/* Ordinal 3 */
typedef OrvWord (*OrvCreateElementFn)(const char* kindName, int32_t* classId);
/* Ordinal 4 */
typedef void (*OrvDestroyObjectFn)(OrvWord element);
/* Ordinal 5 */
typedef int32_t (*OrvOrdinal5Fn)(OrvWord referenceA, OrvWord referenceB, OrvWord number);
/* Ordinal 6 */
typedef int32_t (*OrvOrdinal6Fn)(OrvWord reference, OrvWord number);
/* Ordinal 7 */
typedef const OrvWindowProc* (*OrvMakeWindowProcFn)(OrvWord object, OrvWindowMethodFn method);
/* Ordinal 9: graphics is an OrvCanvas*, font an OrvFont*, format an OrvStringFormat* (or 0); the colour
 * is straight ARGB. A width or height of 0 leaves the text unbounded that way. */
typedef void (*OrvDrawTextFn)(OrvWord graphics, const uint16_t* text, float left, float top, float width,
                              float height, OrvWord font, uint32_t argb, OrvWord format);
/* Ordinal 11 */
typedef int32_t (*OrvCreateTextHostFn)(OrvWord control, OrvWord* textHost, OrvWord* textServices);
/* Ordinal 12 */
typedef void (*OrvReleaseTextHostFn)(OrvWord textHost, OrvWord textServices);
/* Ordinal 17 */
typedef OrvWord (*OrvResourceLoaderFn)(OrvWord routine);
/* Ordinal 18 */
typedef OrvWord (*OrvCreateTableFn)(OrvWord sizeHint);
/* Ordinal 19 */
typedef void (*OrvFreeTableFn)(OrvWord table);
/* Ordinal 20 */
typedef void (*OrvTableSetFn)(OrvWord table, OrvWord key, OrvWord value);
/* Ordinal 21 */
typedef OrvWord (*OrvTableGetFn)(OrvWord table, OrvWord key);
/* Ordinal 23 */
typedef OrvWord (*OrvLoadThemeFn)(const uint8_t* pack, OrvWord length, const uint8_t* password,
                                  OrvWord passwordLength);
/* Ordinal 24 */
typedef int32_t (*OrvReleaseThemeFn)(OrvWord theme);
/* Ordinal 25 */
typedef void (*OrvRegisterThemeFn)(OrvWord theme);
/* Ordinal 26 */
typedef void (*OrvSetDefaultThemeFn)(OrvWord theme);
/* Ordinal 27 */
typedef OrvWord (*OrvSkinImageByIndexFn)(OrvWord theme, OrvWord index);
/* Ordinal 28 */
typedef const char* (*OrvSkinTextFn)(OrvWord theme, int32_t atom, OrvWord* out);
/* Ordinal 29 */
typedef int32_t (*OrvSkinRectFn)(OrvWord theme, int32_t atom, const char* part, const char* attribute,
                                 int32_t* rect, OrvWord* out);
/* Ordinal 30 */
typedef int32_t (*OrvSkinRectFFn)(OrvWord theme, int32_t atom, const char* part, const char* attribute,
                                  float* rect, OrvWord* imageIndex);
/* Ordinal 31 */
typedef OrvWord (*OrvAnimateWindowFn)(OrvWord window, OrvWord direction, OrvWord effect, OrvWord v1,
                                      OrvWord v2, OrvWord v3, OrvWord v4, OrvWord v5, OrvWord v6, OrvWord v7,
                                      OrvWord v8);
/* Ordinal 32 */
typedef int32_t (*OrvLoadXmlDataFn)(const uint8_t* data);
/* Ordinal 34: one name and its value (zero-terminated texts); beforeAttach is nonzero on the pass
 * before the control joins its window, 0 on the pass after. */
typedef void (*OrvApplyPropertiesFn)(OrvWord control, OrvWord names, OrvWord values, OrvWord beforeAttach);
/* Ordinals 35, 36 */
typedef void (*OrvSetWindowStyleFn)(OrvWord window, uint32_t bits, int32_t extended);
/* Ordinal 37 */
typedef int32_t (*OrvHasWindowStyleFn)(OrvWord window, uint32_t bits, int32_t extended);
/* Ordinal 38 */
typedef void (*OrvSetLayeredRegionFn)(OrvWord window, OrvWord region, OrvWord alpha);
/* Ordinals 39, 40 */
typedef OrvWord (*OrvBitmapFromHandleFn)(OrvWord handle);

#ifdef __cplusplus
}
#endif

#endif
