// The helper request of a toolkit window and the elements the runtime makes by kind.
#include "ui/core/HelperSink.h"

#include <string>

#include "ui/core/UiWindow.h"

namespace orvane {

CreatedElement CreateElementByKind(std::string_view kindName) {
    // ASCII only: kind names are registered upper-cased that way.
    std::string upper(kindName);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return DllCreateElement(upper);
}

void UiWindow::HandleHelperRequest(std::intptr_t parameter, bool release) {
    UiHelperSink sink;
    bool newlyMade = false;
    if (!f_.helperElement) {
        // A release with no element made has nothing to end.
        if (release) return;
        f_.helperElement = CreateElementByKind(kHelperElementKind).element;
        newlyMade = true;
    }
    if (!DllOrdinal5(sink.Reference(), f_.helperElement, kWindowHelperLink)) return;
    if (newlyMade) sink.Connect();
    sink.SetHost(f_.hwnd.ToParam(), f_.selfRef.ToParam(), parameter, &UiWindow::HitTestCallback);
    if (release) sink.Disconnect();
    DllOrdinal6(sink.Reference(), kWindowHelperLink);
}

}  // namespace orvane
