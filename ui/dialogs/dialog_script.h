#pragma once

// What a test does with a dialog once it is shown (a modal dialog's exec, or a modeless
// wait, would otherwise keep the test from reaching it). One script per dialog class;
// none in the program.

#include <QTimer>
#include <functional>

template <typename Dialog>
std::function<void(Dialog&)>& DialogScript() {
    static std::function<void(Dialog&)> script;
    return script;
}

template <typename Dialog>
void SetDialogScript(std::function<void(Dialog&)> script) {
    DialogScript<Dialog>() = std::move(script);
}

// Runs the installed script once the event loop runs with the dialog up.
template <typename Dialog>
void RunDialogScriptWhenShown(Dialog& dialog) {
    if (!DialogScript<Dialog>()) return;
    auto script = DialogScript<Dialog>();
    QTimer::singleShot(0, &dialog, [&dialog, script] { script(dialog); });
}
