#include "ui/widgets/progress_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/events.h"
#include "ui/widgets/qt_text.h"

namespace {

struct ProgressWidgets {
    QWidget* window = nullptr;
    QLabel* label = nullptr;
};

ProgressWidgets& Widgets() {
    static ProgressWidgets widgets;
    return widgets;
}

void Show(const std::string& text) {
    ProgressWidgets& w = Widgets();
    if (!w.window) {
        // Owned by nobody: made for an operation and deleted when it ends.
        w.window = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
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
    if (!w.window->isVisible()) w.window->show();
}

// The operation has ended (never inside the window's own click: Cancel only asks).
void Hide() {
    delete Widgets().window;
    Widgets() = ProgressWidgets{};
}

}  // namespace

void InstallQtProgressWindow() { SetProgressHooks({Show, Hide}); }

QWidget* ProgressWindow() { return Widgets().window; }
