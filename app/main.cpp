#include <QApplication>
#include <QMessageBox>

#include "platform/error.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/startup/startup_sequence.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("DaroridudAvirad");
    FrmPreviewPlus window;
    try {
        if (RunStartupSequence(window) == StartupOutcome::ProgramEnded) return 0;
    } catch (const ProgramError& e) {
        QMessageBox::critical(nullptr, kProgramTitle, QString::fromStdString(e.Text()));
        return 1;
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, kProgramTitle, QString::fromUtf8(e.what()));
        return 1;
    }
    return QApplication::exec();
}
