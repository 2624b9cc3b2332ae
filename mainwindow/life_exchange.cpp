// TLife: exchanging patterns with other programs: the clipboard items, a file dropped on the
// window and a file named on the command line. The pattern commands read and write the
// patterns; the window gives them its field, its view and its settings.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "core/world_grid.h"
#include "mainwindow/life_window.h"
#include "patterns/pattern_commands.h"
#include "settings/parameter_dialog.h"

namespace life {

namespace {

// The one local file a drag carries; empty for anything else.
std::string droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    return QFile::encodeName(url.toLocalFile()).toStdString();
}

}  // namespace

void TLife::createClipboardItems(QMenu* menu) {
    addItem(menu, "Kopieren", "&Kopieren", kNoImage, &TLife::KopierenClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(menu, "Einfuegen", "&Einfügen", kNoImage, &TLife::EinfuegenClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
}

// The middle cell of the part of the field the view shows.
FieldCell TLife::visibleCentre() const {
    const toolkit::GridGeometry now = m_ausgabe->geometryNow();
    const QSize pixels = m_ausgabe->viewport()->size();
    const int col = m_ausgabe->leftCol() + pixels.width() / now.columns().pitch() / 2;
    const int row = m_ausgabe->topRow() + pixels.height() / now.rows().pitch() / 2;
    return {std::min(col, kFieldSize - 1), std::min(row, kFieldSize - 1)};
}

void TLife::OpenPatternFile(const std::string& path) {
    runCommand([&] { m_patterns->OpenPatternFile(path); });
}

void TLife::OpenAtStart(const std::string& path) {
    m_startFile = path;
}

void TLife::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).empty()) event->acceptProposedAction();
}

// The file opens once the drop has been answered, so its boxes do not hold the dragging
// program waiting.
void TLife::dropEvent(QDropEvent* event) {
    const std::string path = droppedFile(event->mimeData());
    if (path.empty()) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] { OpenPatternFile(path); });
}

// Without a linked dialog the window's own default record takes the rule; a record a test or
// tool set with UseSettings is theirs and stays.
void TLife::adoptPatternRule(const Rule& rule) {
    if (m_parameterDialog) {
        parameterDialog()->AdoptRule(rule);
        return;
    }
    if (m_settings != &m_defaults) return;
    m_defaults.Regelart = 0;
    m_defaults.rule = rule;
    UpdateCaption();
}

}  // namespace life
