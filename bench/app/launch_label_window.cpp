// The reference for the launch figures: the smallest Qt Widgets program that shows a window with
// one line of text.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("One line of text in a Qt window"));
    window.setWindowTitle(QStringLiteral("Qt label window"));
    window.resize(420, 240);
    window.show();
    return QApplication::exec();
}
