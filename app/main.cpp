#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("MORVIK\u00AE Solvan\u00AE - Data Import and Validation"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
