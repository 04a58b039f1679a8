// The tables behind control and window handles (one each for the process).
#pragma once

#include "ui/core/Handles.h"

namespace orvane {

class UiControl;
class UiWindow;

HandleTable<ControlHandle, UiControl>& ControlTable();
HandleTable<UiWindowHandle, UiWindow>& WindowTable();

}  // namespace orvane
