#pragma once

// The few window-system effects that code below the user interface asks for: check-box
// values, the mouse pointer and the placing of a window. The UI installs the hooks
// (SetWindowHooks); without them check boxes read as unchecked, the pointer is a value
// kept here, and windows have no size and are not moved.

#include <functional>

// A window or control as the UI knows it; code below the UI only passes it on.
using WindowHandle = void*;

enum class MousePointer { Arrow, Hourglass };

struct WindowExtent {
    long width = 0;
    long height = 0;
};

struct WindowHooks {
    std::function<void(WindowHandle checkBox, int value)> setCheckBoxValue;
    std::function<int(WindowHandle checkBox)> checkBoxValue;
    std::function<MousePointer()> mousePointer;
    std::function<void(MousePointer)> setMousePointer;
    // False when the window cannot be measured.
    std::function<bool(WindowHandle window, WindowExtent& screen, WindowExtent& windowSize)>
        measureWindow;
    // Each may throw when the window cannot be moved (minimized or maximized).
    std::function<void(WindowHandle window, long left)> setWindowLeft;
    std::function<void(WindowHandle window, long top)> setWindowTop;
};

// Installs the hooks; a hook left empty keeps the default behaviour.
void SetWindowHooks(WindowHooks hooks);

// Check-box value: 0 unchecked, 1 checked, 2 greyed.
void SetCheckBoxValue(WindowHandle checkBox, int value);
int CheckBoxValue(WindowHandle checkBox);

MousePointer CurrentMousePointer();
void SetMousePointer(MousePointer pointer);

bool MeasureWindow(WindowHandle window, WindowExtent& screen, WindowExtent& windowSize);
void SetWindowLeft(WindowHandle window, long left);
void SetWindowTop(WindowHandle window, long top);
