#include "platform/window_hooks.h"

#include <utility>

#include "platform/service_slots.h"

namespace {
struct WindowHooksState {
    WindowHooks hooks;
    MousePointer pointer = MousePointer::Arrow;  // the pointer while no UI is installed
};

WindowHooksState& Hooks() {
    static WindowHooksState state;
    return state;
}
}  // namespace

void SetWindowHooks(WindowHooks hooks) {
    NoteServiceSlot("SetWindowHooks", hooks.setCheckBoxValue && hooks.checkBoxValue && hooks.mousePointer &&
                                          hooks.setMousePointer && hooks.measureWindow && hooks.setWindowLeft &&
                                          hooks.setWindowTop);
    Hooks().hooks = std::move(hooks);
}

void SetCheckBoxValue(WindowHandle checkBox, int value) {
    auto& hook = Hooks().hooks.setCheckBoxValue;
    if (hook) hook(checkBox, value);
}

int CheckBoxValue(WindowHandle checkBox) {
    auto& hook = Hooks().hooks.checkBoxValue;
    return hook ? hook(checkBox) : 0;
}

MousePointer CurrentMousePointer() {
    auto& hook = Hooks().hooks.mousePointer;
    return hook ? hook() : Hooks().pointer;
}

void SetMousePointer(MousePointer pointer) {
    auto& hook = Hooks().hooks.setMousePointer;
    if (hook) {
        hook(pointer);
    } else {
        Hooks().pointer = pointer;
    }
}

bool MeasureWindow(WindowHandle window, WindowExtent& screen, WindowExtent& windowSize) {
    auto& hook = Hooks().hooks.measureWindow;
    return hook ? hook(window, screen, windowSize) : false;
}

void SetWindowLeft(WindowHandle window, long left) {
    auto& hook = Hooks().hooks.setWindowLeft;
    if (hook) hook(window, left);
}

void SetWindowTop(WindowHandle window, long top) {
    auto& hook = Hooks().hooks.setWindowTop;
    if (hook) hook(window, top);
}
