#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("DaroridudAvirad");
    QMainWindow window;
    window.setWindowTitle("DaroridudAvirad");
    window.resize(994, 546);
    window.show();
    return QApplication::exec();
}
