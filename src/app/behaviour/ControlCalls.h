// How the program's worker threads (and its UI thread alike) read and change a control: the
// work runs with the control on its window's thread, carried there by the control message
// (a blocking send, run at once on the window's own thread). Once the control or its window is
// gone the work does not run and the call answers the empty value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ui/core/UiControl.h"

namespace orvane {

template <typename Control, typename Work>
auto OnControl(Control& control, Work&& work) {
    using Result = std::invoke_result_t<Work&, Control&>;
    if constexpr (std::is_void_v<Result>) {
        CallOnControl(control.GetHandle(), [&](UiControl& c) -> std::intptr_t {
            work(static_cast<Control&>(c));
            return 1;
        });
    } else {
        std::optional<Result> result;
        CallOnControl(control.GetHandle(), [&](UiControl& c) -> std::intptr_t {
            result.emplace(work(static_cast<Control&>(c)));
            return 1;
        });
        return result ? std::move(*result) : Result{};
    }
}

template <typename Control>
void SetTextOf(Control& control, std::string_view text) {
    OnControl(control, [text](Control& c) { c.Text(text); });
}

template <typename Control>
std::string TextOf(Control& control) {
    return OnControl(control, [](Control& c) { return c.Text(); });
}

inline void SetShown(UiControl& control, bool shown) {
    OnControl(control, [shown](UiControl& c) { c.Visible(shown); });
}

}  // namespace orvane
