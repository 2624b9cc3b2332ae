#include "mainwindow/run_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QImageWriter>
#include <QProgressDialog>
#include <algorithm>

#include "mainwindow/animation_dialog.h"
#include "sharing/field_svg.h"
#include "sharing/run_numbers.h"
#include "toolkit/errors.h"
#include "toolkit/message_box.h"
#include "toolkit/save_file.h"

namespace life {

namespace {

const QString kViewPng = QStringLiteral("Ansicht als PNG-Bild (*.png)");
const QString kFieldPng = QStringLiteral("Ganzes Feld als PNG-Bild (*.png)");
const QString kViewSvg = QStringLiteral("Ansicht als SVG-Bild (*.svg)");
const QString kFieldSvg = QStringLiteral("Ganzes Feld als SVG-Bild (*.svg)");
const QString kGif = QStringLiteral("GIF-Animation (*.gif)");
const QString kCsv = QStringLiteral("CSV-Datei (*.csv)");

// The extension of a filter "... (*.ext)".
QString suffixOf(const QString& filter) {
    const qsizetype dot = filter.lastIndexOf(QLatin1String("*."));
    return filter.mid(dot + 2).chopped(1);
}

uint32_t rgbOf(QRgb colour) {
    return colour & 0xFFFFFFu;
}

// The picture with a palette, when it has at most 256 colours (a picture of cells has a
// handful): a quarter of the bytes for the PNG encoder to filter and pack, which takes a picture
// of the whole field at cell width 12 from half a second to a fraction of that.
QImage withPalette(const QImage& image) {
    QImage indexed(image.size(), QImage::Format_Indexed8);
    if (indexed.isNull()) return image;
    QList<QRgb> palette;
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        QRgb last = 0;
        int lastIndex = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (from[x] != last || lastIndex < 0) {
                last = from[x];
                lastIndex = static_cast<int>(palette.indexOf(last));
                if (lastIndex < 0) {
                    if (palette.size() == 256) return image;
                    lastIndex = static_cast<int>(palette.size());
                    palette.push_back(last);
                }
            }
            to[x] = static_cast<uchar>(lastIndex);
        }
    }
    indexed.setColorTable(palette);
    return indexed;
}

std::string pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(withPalette(image))) throw toolkit::OutOfMemoryError();
    return bytes.toStdString();
}

}  // namespace

RunExport::RunExport(QWidget* parent, Sources sources)
    : m_parent(parent), m_sources(std::move(sources)), m_startFolder(QDir::currentPath()) {}

RunExport::~RunExport() {
    delete m_dialog.data();
}

// Built on first use, as the Open and Save dialogs are: a file dialog costs about a tenth of the
// program's start. It opens in the folder that was current when the program started.
QFileDialog* RunExport::ExportDialog() const {
    if (m_dialog) return m_dialog;
    m_dialog = new QFileDialog(m_parent);
    m_dialog->setObjectName(QStringLiteral("ExportDialog"));
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setAcceptMode(QFileDialog::AcceptSave);
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setDirectory(m_startFolder);
    // The type chosen decides the extension a typed name gets.
    QObject::connect(m_dialog, &QFileDialog::filterSelected, m_dialog,
                     [dialog = m_dialog.data()](const QString& filter) {
                         dialog->setDefaultSuffix(suffixOf(filter));
                     });
    return m_dialog;
}

// The path chosen, empty when the dialog was cancelled.
std::string RunExport::chooseFile(const QStringList& filters, int* chosenFilter) {
    QFileDialog& dialog = *ExportDialog();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
    dialog.setDefaultSuffix(suffixOf(filters.front()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    if (chosenFilter)
        *chosenFilter =
            static_cast<int>(std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0));
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void RunExport::BildSpeichernClick() {
    int chosen = 0;
    const std::string path = chooseFile({kViewPng, kFieldPng, kViewSvg, kFieldSvg}, &chosen);
    if (!path.empty()) SavePicture(path, static_cast<Picture>(chosen));
}

void RunExport::AnimationSpeichernClick() {
    if (!historyKept()) return;
    AnimationDialog dialog(m_parent, {.newestGeneration = m_sources.run.Generation(),
                                      .cellSize = m_sources.grid.defaultColWidth(),
                                      .view = ViewArea(),
                                      .selection = m_sources.selection()});
    if (dialog.exec() != QDialog::Accepted) return;
    const AnimationRange range = dialog.Range();
    const std::string path = chooseFile({kGif});
    if (!path.empty()) SaveAnimation(path, range);
}

void RunExport::VerlaufSpeichernClick() {
    if (!historyKept()) return;
    const std::string path = chooseFile({kCsv});
    if (!path.empty()) SaveNumbers(path);
}

bool RunExport::historyKept() const {
    if (m_sources.run.Generation() >= 0) return true;
    toolkit::showErrorBox(
        QStringLiteral("Es gibt noch keinen Verlauf. Starten Sie zuerst einen Lauf."), m_parent);
    return false;
}

void RunExport::SavePicture(const std::string& path, Picture picture) {
    const bool whole = picture == Picture::FieldPng || picture == Picture::FieldSvg;
    if (picture == Picture::ViewPng || picture == Picture::FieldPng) {
        const auto extent =
            whole ? toolkit::DrawGrid::Extent::AllCells : toolkit::DrawGrid::Extent::View;
        toolkit::writeFileBytes(path, pngBytes(m_sources.presenter.Picture(extent)));
        return;
    }
    const FieldSelection area = whole ? FieldSelection::WholeField() : ViewArea();
    const toolkit::GridAxis cols = m_sources.grid.geometryNow().columns();
    SvgView view;
    view.firstCol = area.left;
    view.firstRow = area.top;
    view.cols = area.width;
    view.rows = area.height;
    view.cellWidth = cols.size;
    view.lineWidth = cols.line;
    view.lineColour = rgbOf(m_sources.grid.lineColor().rgb());
    view.gridColour = rgbOf(m_sources.grid.gridColor().rgb());
    view.colours = coloursNow();
    toolkit::writeFileBytes(path, fieldSvg(m_sources.world, view));
}

bool RunExport::SaveAnimation(const std::string& path, AnimationRange range) {
    range.colours = coloursNow();
    QProgressDialog progress(QStringLiteral("Die Animation wird gespeichert …"),
                             QStringLiteral("Abbrechen"), 0, range.frameCount(), m_parent);
    progress.setObjectName(QStringLiteral("Fortschritt"));
    progress.setWindowTitle(QStringLiteral("Animation speichern"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    const std::optional<std::string> gif =
        animationGif(m_sources.run.history(), range, [&](int done, int) {
            progress.setValue(done);
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    if (!gif) return false;
    toolkit::writeFileBytes(path, *gif);
    return true;
}

void RunExport::SaveNumbers(const std::string& path) {
    const History& history = m_sources.run.history();
    const int last = std::min(m_sources.run.Generation(), history.size() - 1);
    toolkit::writeFileBytes(path, runNumbersCsv(runCounts(history, last)));
}

FieldSelection RunExport::ViewArea() const {
    const toolkit::GridGeometry geometry = m_sources.grid.geometryNow();
    const toolkit::IndexSpan cols = geometry.columns().visibleScrolling();
    const toolkit::IndexSpan rows = geometry.rows().visibleScrolling();
    if (cols.empty() || rows.empty()) return {};
    return {cols.first, rows.first, cols.last - cols.first + 1, rows.last - rows.first + 1};
}

CellColours RunExport::coloursNow() const {
    const FieldPresenter::CellPaint paint = m_sources.presenter.PaintNow();
    CellColours colours;
    colours.dead = rgbOf(paint.normal[0]);
    colours.alive = rgbOf(paint.normal[1]);
    colours.antiDead = rgbOf(paint.anti[0]);
    colours.antiAlive = rgbOf(paint.anti[1]);
    colours.antiFrom = paint.antiFrom;
    return colours;
}

}  // namespace life
