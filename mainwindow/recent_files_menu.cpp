#include "mainwindow/recent_files_menu.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "toolkit/guard.h"
#include "toolkit/message_box.h"

namespace life {

namespace {

QString displayName(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// A "&" of a name is shown, not taken as the accelerator.
QString shown(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(QMenu& parent, QWidget& boxParent, OpenCommand open)
    : QObject(&parent),
      m_menu(parent.addMenu(QStringLiteral("&Zuletzt geöffnet"))),
      m_boxParent(boxParent),
      m_open(std::move(open)) {
    m_menu->setObjectName(QStringLiteral("ZuletztGeoeffnetMenu"));
    m_menu->menuAction()->setObjectName(QStringLiteral("ZuletztGeoeffnet"));
    m_menu->menuAction()->setProperty("imageIndex", -1);
    rebuild();
}

void RecentFilesMenu::Load(const SettingsFolders& folders) {
    m_files.Load(folders);
    rebuild();
}

void RecentFilesMenu::FileUsed(const std::string& path) {
    if (m_files.Add(path)) rebuild();
}

// Each entry shows its number as accelerator, the file's name and its folder.
void RecentFilesMenu::rebuild() {
    m_menu->clear();
    int number = 0;
    for (const std::string& path : m_files.Files()) {
        ++number;
        const QFileInfo file(displayName(path));
        const QString caption = QStringLiteral("&%1 %2   (%3)")
                                    .arg(number % 10)
                                    .arg(shown(file.fileName()), shown(file.absolutePath()));
        QAction* item = m_menu->addAction(caption);
        item->setObjectName(QStringLiteral("Zuletzt%1").arg(number));
        connect(item, &QAction::triggered, this,
                [this, path] { toolkit::guarded([&] { choose(path); }); });
    }
    m_menu->menuAction()->setEnabled(number > 0);
}

void RecentFilesMenu::choose(const std::string& path) {
    if (!QFileInfo(displayName(path)).isFile()) {
        m_files.Remove(path);
        rebuild();
        toolkit::showErrorBox(
            QStringLiteral("Die Datei %1 gibt es nicht mehr. Sie wurde aus der Liste genommen.")
                .arg(displayName(path)),
            &m_boxParent);
        return;
    }
    m_open(path);
}

}  // namespace life
