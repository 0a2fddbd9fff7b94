#include "ui/widgets/event_hooks.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QScreen>
#include <QWidget>

#include <ctime>

#include "platform/events.h"
#include "platform/window_hooks.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/progress_window.h"

namespace {

MousePointer& Pointer() {
    static MousePointer pointer = MousePointer::Arrow;
    return pointer;
}

// The record loops yield at every field, subfield and character: tens of thousands of
// times in one validation, where the window can show a new picture only once a frame.
// A yield processes the window's events when a frame has passed since they were last
// processed, by a yield or by the event loop itself: a step shorter than a frame (the
// opening of a record, a finish) is painted once, when it has ended, never half-done.
constexpr long long kYieldIntervalNs = 16'000'000;

long long CoarseNowNs() {
    // The coarse clock costs a few nanoseconds; its steps (a few milliseconds) are fine
    // here.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

long long& LastProcessedNs() {
    static long long lastProcessed = 0;
    return lastProcessed;
}

void NoteEventsProcessed() { LastProcessedNs() = CoarseNowNs(); }

void ProcessEventsNowAndThen() {
    if (CoarseNowNs() - LastProcessedNs() < kYieldIntervalNs) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    NoteEventsProcessed();
}

}  // namespace

void InstallQtEventHooks() {
    // A yield lets the window repaint and answer; commands issued meanwhile are refused
    // by the busy guard, never run inside the step that yielded.
    SetYieldToEventsHook(ProcessEventsNowAndThen);
    // Every round of event processing (the event loop's own, a dialog's, a test's) counts
    // as the window having run: the event dispatcher wakes before each.
    static QAbstractEventDispatcher* noted = nullptr;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher != nullptr && dispatcher != noted) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, NoteEventsProcessed);
        noted = dispatcher;
    }
    SetRefusedCommandHook([] { QApplication::beep(); });
    InstallQtProgressWindow();

    WindowHooks hooks;
    hooks.setMousePointer = [](MousePointer p) {
        if (p == Pointer()) return;
        if (Pointer() == MousePointer::Hourglass) QApplication::restoreOverrideCursor();
        if (p == MousePointer::Hourglass) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        Pointer() = p;
    };
    hooks.mousePointer = [] { return Pointer(); };
    hooks.setCheckBoxValue = [](WindowHandle box, int value) {
        if (auto* b = static_cast<QCheckBox*>(box)) {
            b->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
        }
    };
    hooks.checkBoxValue = [](WindowHandle box) {
        auto* b = static_cast<QCheckBox*>(box);
        if (b == nullptr) return 0;
        return b->checkState() == Qt::Checked ? 1 : b->checkState() == Qt::PartiallyChecked ? 2 : 0;
    };
    hooks.measureWindow = [](WindowHandle window, WindowExtent& screen, WindowExtent& size) {
        auto* w = static_cast<QWidget*>(window);
        if (w == nullptr || w->screen() == nullptr) return false;
        const QRect s = w->screen()->availableGeometry();
        screen = {PixelsToTwips(s.width()), PixelsToTwips(s.height())};
        const QRect f = w->frameGeometry();
        size = {PixelsToTwips(f.width()), PixelsToTwips(f.height())};
        return true;
    };
    hooks.setWindowLeft = [](WindowHandle window, long left) {
        auto* w = static_cast<QWidget*>(window);
        if (w != nullptr) w->move(TwipsToPixels(left), w->y());
    };
    hooks.setWindowTop = [](WindowHandle window, long top) {
        auto* w = static_cast<QWidget*>(window);
        if (w != nullptr) w->move(w->x(), TwipsToPixels(top));
    };
    SetWindowHooks(std::move(hooks));
}
