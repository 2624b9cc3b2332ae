#include "app/program_start.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "help/pictures.h"
#include "mainwindow/application_windows.h"
#include "mainwindow/life_window.h"
#include "settings/settings_places.h"
#include "toolkit/standard_icons_on_first_use.h"
#include "toolkit/thread_pool_at_start.h"

namespace life {

int runProgram(int& argc, char** argv, const std::string& patternFile,
               const std::function<void(TLife& window)>& started) {
    QApplication application(argc, argv);
    toolkit::makeStandardIconsOnFirstUse();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
    QApplication::setWindowIcon(programIcon());
    // What killed saves of the settings left goes first. An installed program's configuration
    // folder gets the delivered settings at its first start; a failed copy leaves the start of
    // a program without settings.
    const SettingsPlaces places =
        settingsPlacesNow(QCoreApplication::applicationDirPath().toStdString());
    removeSaveLeftovers(places);
    seedSettings(places);
    ApplicationWindows windows;
    if (!patternFile.empty()) windows.life->OpenAtStart(patternFile);
    toolkit::oneThreadPoolThreadUntilPainted(*windows.life->Ausgabe().viewport());
    windows.life->show();
    if (started) started(*windows.life);
    return QApplication::exec();
}

}  // namespace life
