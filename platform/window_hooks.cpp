#include "platform/window_hooks.h"

#include <utility>

#include "platform/service_slots.h"

namespace {
struct WindowHooksState {
    WindowHooks hooks;
    MousePointer pointer = MousePointer::Arrow;  // the pointer while no UI is installed
};

WindowHooksState& State() {
    static WindowHooksState state;
    return state;
}
}  // namespace

void SetWindowHooks(WindowHooks hooks) {
    NoteServiceSlot("SetWindowHooks", hooks.setCheckBoxValue && hooks.checkBoxValue && hooks.mousePointer &&
                                          hooks.setMousePointer && hooks.measureWindow && hooks.setWindowLeft &&
                                          hooks.setWindowTop);
    State().hooks = std::move(hooks);
}

void SetCheckBoxValue(WindowHandle checkBox, int value) {
    auto& hook = State().hooks.setCheckBoxValue;
    if (hook) hook(checkBox, value);
}

int CheckBoxValue(WindowHandle checkBox) {
    auto& hook = State().hooks.checkBoxValue;
    return hook ? hook(checkBox) : 0;
}

MousePointer CurrentMousePointer() {
    auto& hook = State().hooks.mousePointer;
    return hook ? hook() : State().pointer;
}

void SetMousePointer(MousePointer pointer) {
    auto& hook = State().hooks.setMousePointer;
    if (hook) {
        hook(pointer);
    } else {
        State().pointer = pointer;
    }
}

bool MeasureWindow(WindowHandle window, WindowExtent& screen, WindowExtent& windowSize) {
    auto& hook = State().hooks.measureWindow;
    return hook ? hook(window, screen, windowSize) : false;
}

void SetWindowLeft(WindowHandle window, long left) {
    auto& hook = State().hooks.setWindowLeft;
    if (hook) hook(window, left);
}

void SetWindowTop(WindowHandle window, long top) {
    auto& hook = State().hooks.setWindowTop;
    if (hook) hook(window, top);
}
