/* The C interface between the Edit control (the host) and the text engine, as the runtime's
 * ordinals 11 and 12 hand it over. Every record is reached through an object whose first word
 * points at its class record (the role of a method table); each routine takes that object first.
 *
 * The Edit passes its host object to ordinal 11 and gets back the text-services object; the engine
 * calls the host's routines only from inside a call the Edit made into it. Rectangles are
 * (left, top, right, bottom) in the Edit's client pixels unless said otherwise. */
#ifndef ORVANE_TEXT_HOST_ABI_H
#define ORVANE_TEXT_HOST_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef intptr_t OrvTextWord;

typedef struct OrvTextRect {
    int32_t left, top, right, bottom;
} OrvTextRect;

/* The host's routines in the order of the rich-edit host interface, then the program's services.
 * A null entry answers as a host that has nothing to say (0, no rectangle, default formats). */
typedef struct OrvTextHostClass {
    OrvTextWord (*TxGetDC)(OrvTextWord host);
    int32_t (*TxReleaseDC)(OrvTextWord host, OrvTextWord dc);
    int32_t (*TxShowScrollBar)(OrvTextWord host, int32_t bar, int32_t show);
    int32_t (*TxEnableScrollBar)(OrvTextWord host, int32_t which, int32_t arrows);
    int32_t (*TxSetScrollRange)(OrvTextWord host, int32_t bar, int32_t minimum, int32_t maximum,
                                int32_t redraw);
    int32_t (*TxSetScrollPos)(OrvTextWord host, int32_t bar, int32_t position, int32_t redraw);
    void (*TxInvalidateRect)(OrvTextWord host, const OrvTextRect* rect, int32_t mode);
    void (*TxViewChange)(OrvTextWord host, int32_t update);
    int32_t (*TxCreateCaret)(OrvTextWord host, OrvTextWord bitmap, int32_t width, int32_t height);
    int32_t (*TxShowCaret)(OrvTextWord host, int32_t show);
    int32_t (*TxSetCaretPos)(OrvTextWord host, int32_t x, int32_t y);
    int32_t (*TxSetTimer)(OrvTextWord host, uint32_t id, uint32_t timeout);
    void (*TxKillTimer)(OrvTextWord host, uint32_t id);
    void (*TxScrollWindowEx)(OrvTextWord host, int32_t dx, int32_t dy, const OrvTextRect* scroll,
                             const OrvTextRect* clip, OrvTextWord region, OrvTextRect* update,
                             uint32_t flags);
    void (*TxSetCapture)(OrvTextWord host, int32_t capture);
    void (*TxSetFocus)(OrvTextWord host);
    void (*TxSetCursor)(OrvTextWord host, OrvTextWord cursor, int32_t text);
    int32_t (*TxScreenToClient)(OrvTextWord host, int32_t* point);
    int32_t (*TxClientToScreen)(OrvTextWord host, int32_t* point);
    int32_t (*TxActivate)(OrvTextWord host, int32_t* oldState);
    int32_t (*TxDeactivate)(OrvTextWord host, int32_t newState);
    int32_t (*TxGetClientRect)(OrvTextWord host, OrvTextRect* rect);
    int32_t (*TxGetViewInset)(OrvTextWord host, OrvTextRect* himetric);
    /* Point at the host's CHARFORMAT (92 bytes) and PARAFORMAT (156 bytes) records. */
    int32_t (*TxGetCharFormat)(OrvTextWord host, const void** format);
    int32_t (*TxGetParaFormat)(OrvTextWord host, const void** format);
    uint32_t (*TxGetSysColor)(OrvTextWord host, int32_t index);
    int32_t (*TxGetBackStyle)(OrvTextWord host, int32_t* style);
    /* S_OK (0) without writing keeps the engine's own limit. */
    int32_t (*TxGetMaxLength)(OrvTextWord host, uint32_t* length);
    int32_t (*TxGetScrollBars)(OrvTextWord host, uint32_t* bars);
    int32_t (*TxGetPasswordChar)(OrvTextWord host, uint16_t* character);
    int32_t (*TxGetAcceleratorPos)(OrvTextWord host, int32_t* position);
    int32_t (*TxGetExtent)(OrvTextWord host, int32_t* himetricSize);
    int32_t (*OnTxCharFormatChange)(OrvTextWord host, const void* format);
    int32_t (*OnTxParaFormatChange)(OrvTextWord host, const void* format);
    int32_t (*TxGetPropertyBits)(OrvTextWord host, uint32_t mask, uint32_t* bits);
    int32_t (*TxNotify)(OrvTextWord host, uint32_t code, void* data);
    OrvTextWord (*TxImmGetContext)(OrvTextWord host);
    void (*TxImmReleaseContext)(OrvTextWord host, OrvTextWord context);
    int32_t (*TxGetSelectionBarWidth)(OrvTextWord host, int32_t* width);
    /* The program's services: key state (VK_SHIFT, VK_CONTROL) and the clipboard's text. */
    int32_t (*IsKeyDown)(OrvTextWord host, int32_t virtualKey);
    int32_t (*SetClipboardText)(OrvTextWord host, const uint16_t* text, int64_t length);
    /* Copies at most `capacity` units; answers the text's length, or -1 when there is no text. */
    int64_t (*GetClipboardText)(OrvTextWord host, uint16_t* buffer, int64_t capacity);
} OrvTextHostClass;

typedef struct OrvTextServicesClass {
    /* Answers S_OK (0), or S_FALSE (1) for a message the engine does not handle. */
    int32_t (*TxSendMessage)(OrvTextWord services, uint32_t message, uintptr_t wParam, intptr_t lParam,
                             intptr_t* result);
    /* Draws over premultiplied ARGB pixels whose (0, 0) is the client origin; `update` null: the
     * whole client rectangle. */
    int32_t (*TxDraw)(OrvTextWord services, uint32_t* pixels, int32_t width, int32_t height, int32_t stride,
                      const OrvTextRect* update);
    int32_t (*OnTxPropertyBitsChange)(OrvTextWord services, uint32_t mask, uint32_t bits);
    int32_t (*OnTxInPlaceActivate)(OrvTextWord services, const OrvTextRect* client);
    int32_t (*OnTxInPlaceDeactivate)(OrvTextWord services);
    int32_t (*OnTxUIActivate)(OrvTextWord services);
    int32_t (*OnTxUIDeactivate)(OrvTextWord services);
} OrvTextServicesClass;

#ifdef __cplusplus
}

namespace orvane::textengine {

// Makes the engine for a host object (whose first word points at its OrvTextHostClass); both
// words receive the text-services object. False (words untouched) for a null host.
bool CreateTextEngine(OrvTextWord host, OrvTextWord* textHost, OrvTextWord* textServices);
void ReleaseTextEngine(OrvTextWord textHost, OrvTextWord textServices);

}  // namespace orvane::textengine
#endif

#endif
