#pragma once

// The one application object of the window benchmarks (offscreen unless a platform is
// asked for).

#include <QApplication>
#include <cstdlib>

inline QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "daro_bench";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
