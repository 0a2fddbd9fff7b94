/*
 * Blocks its caller in a local event loop while a modeless dialog stays up, and returns once the
 * dialog is hidden, closed or destroyed.
 */
#include "ui/dialogs/modeless_wait.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "platform/events.h"

namespace {

class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close) loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void ShowAndWaitUntilHidden(QWidget* dialog) {
    if (dialog == nullptr) return;
    BusyScope busy;
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> guard(dialog);
    dialog->installEventFilter(&watcher);
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->show();
    dialog->raise();
    // A dialog already hidden again by now has sent its Hide event, and a quit() before exec() is
    // lost, so the loop would never end.
    if (dialog->isVisible()) loop.exec();
    // The dialog may have been deleted during the wait; the QPointer is null then.
    if (guard) guard->removeEventFilter(&watcher);
}
