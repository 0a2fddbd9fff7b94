#include "ui/widgets/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/events.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/window_state.h"

namespace {

// Guarded: the main window deletes its tool window when it goes first.
struct ProgressWidgets {
    QPointer<QWidget> window;
    QPointer<QLabel> label;
};

ProgressWidgets& Widgets() {
    static ProgressWidgets widgets;
    return widgets;
}

// The program's main window when it is shown: the progress window stands over it.
QWidget* MainWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) != nullptr && w->isVisible()) return w;
    return nullptr;
}

void Show(const std::string& text) {
    ProgressWidgets& w = Widgets();
    if (!w.window) {
        // A tool window of the main window (made for an operation and deleted when it
        // ends): it stays over it and goes with it. The operation disables the main
        // window's menus and panes, not the window itself, so Cancel stays usable.
        QWidget* owner = MainWindowShown();
        w.window = new QWidget(owner, owner != nullptr ? Qt::Tool : Qt::Tool | Qt::WindowStaysOnTopHint);
        w.window->setObjectName("frmProgress");
        w.window->setWindowTitle("DaroridudAvirad");
        w.window->setAttribute(Qt::WA_QuitOnClose, false);
        auto* layout = new QVBoxLayout(w.window);
        w.label = new QLabel(w.window);
        w.label->setObjectName("lblProgress");
        w.label->setMinimumWidth(280);
        layout->addWidget(w.label);
        auto* cancel = new QPushButton("Cancel", w.window);
        cancel->setObjectName("cmdCancel");
        // Not a command: it answers the running operation, so the busy guard lets it in.
        QObject::connect(cancel, &QPushButton::clicked, [] { RequestCancel(); });
        layout->addWidget(cancel);
    }
    w.label->setText(Q(text + " ..."));
    if (!w.window->isVisible()) {
        w.window->adjustSize();
        CentreOverOwner(w.window, w.window->parentWidget());
        w.window->show();
    }
}

// The operation has ended (never inside the window's own click: Cancel only asks).
void Hide() {
    delete Widgets().window;
    Widgets() = ProgressWidgets{};
}

}  // namespace

void InstallQtProgressWindow() { SetProgressHooks({Show, Hide}); }

QWidget* ProgressWindow() { return Widgets().window; }
