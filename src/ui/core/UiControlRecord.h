// The fields every windowless control carries, under their established names. Pixels, fonts,
// cursors, texts and the event table are owned values here; tree links point at live controls
// (a control unlinks itself before it goes), and handles name what crosses interfaces.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"
#include "platform/winsys/Ids.h"
#include "ui/core/Fonts.h"
#include "ui/core/Handles.h"
#include "ui/core/UiEvents.h"

namespace orvane {

class UiControl;

struct UiControlRecord {
    std::int32_t created = 0;
    winsys::WindowId hwnd;
    ControlHandle handle;
    UiWindowHandle window;
    UiControl* parent = nullptr;
    std::int32_t ownDisabledLook = 0;
    // The canvas: premultiplied ARGB32, at least 1 x 1 once attached (canvasBits, canvasDc,
    // canvasBitmap and canvasGraphics in one), and the text-rendering hint painting uses on it.
    gfx::Surface canvas;
    // Only a 1 x 1 stand-in canvas yet: the control was out of sight when made. It gets its canvas
    // and first paint when it is first composed or painted in sight.
    bool canvasPending = false;
    // No pixel of the canvas written since it was made (it is all clear): a first paint's clear
    // would only touch memory, and composing it would change no pixel.
    bool canvasBlank = false;
    // The paint under way went through the paint bracket, which keeps canvasBlank itself.
    bool paintBracketed = false;
    std::int32_t textRenderingHint = 0;
    std::int32_t kindId = 0;
    std::int32_t id = 0;
    winsys::CursorId cursor;
    std::uint32_t state = 0;
    std::int32_t tabStop = 0;
    std::int32_t tabStopIndex = 0;
    std::int32_t composited = 0;
    std::int32_t alpha = 0;
    std::string tagText;
    std::string toolTipText;
    double fadeProgress = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    UiControl* prevSibling = nullptr;
    UiControl* nextSibling = nullptr;
    std::int32_t drawTabStop = 0;
    std::int32_t animationInterval = 0;
    std::int32_t animationFrames = 0;
    std::int32_t animationFrame = 0;
    std::int32_t animationType = 0;
    UiControl* firstChild = nullptr;
    UiControl* lastChild = nullptr;
    std::int32_t helperFlag = 0;
    std::int32_t alphaHitTest = 0;
    winsys::CursorId downCursor;
    std::int32_t mouseTrack = 0;
    std::uint32_t anchors = 0;
    std::string kindName;
    FontHandle font;
    // The old look kept while a fade runs (fadeSnapshotDc and fadeSnapshotBitmap).
    std::optional<gfx::Surface> fadeSnapshot;
    UiControl* nextInTabChain = nullptr;
    // The chain's backward link, so that leaving it costs nothing in a window of many controls.
    UiControl* prevInTabChain = nullptr;
    std::int32_t fromProperties = 0;
    std::unique_ptr<EventTable> eventTable;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    gfx::RectF dirtyRect;
    std::int32_t leftMargin = 0;
    std::int32_t topMargin = 0;
    std::int32_t rightMargin = 0;
    std::int32_t bottomMargin = 0;
    std::int32_t absLeft = 0;
    std::int32_t absTop = 0;
    std::int32_t absRight = 0;
    std::int32_t absBottom = 0;
};

}  // namespace orvane
