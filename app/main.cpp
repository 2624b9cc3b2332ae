// Program start: the application, Qt's German translation for the toolkit's own dialogs, the
// five windows, the message loop until the main window closes.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "help/pictures.h"
#include "mainwindow/application_windows.h"
#include "mainwindow/life_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
    QApplication::setWindowIcon(life::ProgramIcon());
    life::ApplicationWindows windows;
    windows.life->show();
    return QApplication::exec();
}
