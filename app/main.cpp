#include "shell/mdlMainFunc.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!mdlMainFunc::Main(QCoreApplication::applicationDirPath()))
        return 1;
    return app.exec();
}
