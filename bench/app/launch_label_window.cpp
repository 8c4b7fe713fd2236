// The reference for the launch figures: the smallest Qt Widgets program that shows a window with
// one line of text. With --fit-text the window takes the size its text measures, so it loads the
// fonts and lays the text out before it is mapped, as any window that sizes itself to its text does.
#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int argc, char** argv) {
    const bool fitText = argc > 1 && std::strcmp(argv[1], "--fit-text") == 0;
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("One line of text in a Qt window"));
    window.setWindowTitle(QStringLiteral("Qt label window"));
    if (fitText)
        window.resize(window.sizeHint().expandedTo(QSize(420, 240)));
    else
        window.resize(420, 240);
    window.show();
    return QApplication::exec();
}
