#include "patterns/pattern_commands.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

#include "core/snapshot.h"
#include "patterns/cells_format.h"
#include "patterns/l_format.h"
#include "patterns/lif_format.h"
#include "patterns/pattern_file_size.h"
#include "patterns/pattern_paths.h"
#include "toolkit/guard.h"
#include "toolkit/message_box.h"

namespace life {

namespace {

// Shown text and pattern in one: Qt takes the pattern from the parentheses.
const QStringList& nameFilters() {
    static const QStringList filters{QStringLiteral("(*.lif)"), QStringLiteral("(*.cells)"),
                                     QStringLiteral("(*.l)")};
    return filters;
}

// Qt's own file dialog with three habits of desktop file dialogs that it lacks: the name it
// offers is selected, so typing replaces it; its completion list closes with it; and Open takes
// an existing file without extension as chosen, instead of adding the default extension to it.
class PatternFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        fileNameEdit()->selectAll();
    }

    void accept() override {
        if (acceptMode() == AcceptOpen) takeExistingNameAsTyped();
        QFileDialog::accept();
    }

    void done(int result) override {
        if (QCompleter* completer = fileNameEdit()->completer()) completer->popup()->hide();
        QFileDialog::done(result);
    }

private:
    QLineEdit* fileNameEdit() const {
        return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    // A typed name without extension that names an existing file is taken as it is. The
    // default extension is cleared for this use only (every use sets it again), and the file is
    // selected anew, since the list already holds the file the extended name matched.
    void takeExistingNameAsTyped() {
        const QString typed = fileNameEdit()->text();
        const QFileInfo file(directory().absoluteFilePath(typed));
        if (typed.isEmpty() || file.fileName().contains(u'.') || !file.isFile()) return;
        setDefaultSuffix(QString());
        for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
            if (view->selectionModel() != nullptr) view->selectionModel()->clearSelection();
        selectFile(file.absoluteFilePath());
    }
};

QFileDialog* makeDialog(QWidget* parent, const QString& name, QFileDialog::AcceptMode mode) {
    auto* dialog = new PatternFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setNameFilters(nameFilters());
    dialog->setDirectory(QDir::currentPath());
    return dialog;
}

// Every use sets the default extension and exactly the one check the dialog makes: Save asks
// before overwriting the chosen file, Open accepts only an existing one.
void prepare(QFileDialog& dialog) {
    dialog.setDefaultSuffix(QStringLiteral("lif"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(dialog.acceptMode() == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                                      : QFileDialog::ExistingFile);
}

PatternFormat selectedFormat(const QFileDialog& dialog) {
    switch (nameFilters().indexOf(dialog.selectedNameFilter())) {
        case 1:
            return PatternFormat::Cells;
        case 2:
            return PatternFormat::RunLength;
        default:
            return PatternFormat::Lif;
    }
}

std::string chosenPath(const QFileDialog& dialog) {
    return QFile::encodeName(dialog.selectedFiles().value(0)).toStdString();
}

QString displayName(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// Raised while Open reads, so the window's timer holds the run for that time.
class ReadingFlag {
public:
    explicit ReadingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ReadingFlag() { m_flag = false; }
    ReadingFlag(const ReadingFlag&) = delete;
    ReadingFlag& operator=(const ReadingFlag&) = delete;

private:
    bool& m_flag;
};

}  // namespace

PatternFileCommands::PatternFileCommands(QWidget* parent, PatternCommandHost& host)
    : m_parent(parent),
      m_host(host),
      m_saveDialog(makeDialog(parent, QStringLiteral("SaveDialog"), QFileDialog::AcceptSave)),
      m_openDialog(makeDialog(parent, QStringLiteral("OpenDialog"), QFileDialog::AcceptOpen)) {}

PatternFileCommands::~PatternFileCommands() {
    delete m_saveDialog.data();
    delete m_openDialog.data();
}

QFileDialog* PatternFileCommands::SaveDialog() const {
    return m_saveDialog;
}
QFileDialog* PatternFileCommands::OpenDialog() const {
    return m_openDialog;
}

bool PatternFileCommands::runDialog(QFileDialog& dialog, const std::string& lastChosen) {
    prepare(dialog);
    if (!lastChosen.empty()) dialog.selectFile(displayName(lastChosen));
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
}

void PatternFileCommands::SpeichernClick() {
    toolkit::guarded([this] { save(); });
}

void PatternFileCommands::LadenClick() {
    toolkit::guarded([this] { load(); });
}

void PatternFileCommands::save() {
    // The bit image keeps the field as it was when the command was chosen; the text formats
    // take it as it is when the dialog closes, since a timed run goes on meanwhile.
    PackedWorld packed;
    PackWorld(m_host.World(), packed);
    if (!runDialog(*m_saveDialog, m_lastSaved)) {
        toolkit::showErrorBox(QStringLiteral("Es wurde keine Datei gespeichert!"), m_parent);
        return;
    }
    m_lastSaved = chosenPath(*m_saveDialog);
    const PatternFormat format = selectedFormat(*m_saveDialog);
    const std::string base = SaveBasePath(m_lastSaved);
    const std::string target = base + std::string(FileExtension(format));
    if (!mayReplace(target, m_lastSaved)) {
        toolkit::showErrorBox(QStringLiteral("Es wurde keine Datei gespeichert!"), m_parent);
        return;
    }
    switch (format) {
        case PatternFormat::Lif:
            WriteLifFile(target, packed);
            break;
        case PatternFormat::Cells:
            WriteCellsFile(target, m_host.World(), std::string(FileNamePart(base)));
            break;
        case PatternFormat::RunLength:
            WriteLFile(target, m_host.World());
            break;
    }
}

// The dialog asked only about the name as chosen; the file written carries the format's
// extension and may be another one that exists. Asked in the dialog's own words.
bool PatternFileCommands::mayReplace(const std::string& target, const std::string& confirmed) {
    if (target == confirmed || !QFileInfo::exists(displayName(target))) return true;
    return toolkit::askYesNo(
        QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?")
            .arg(displayName(std::string(FileNamePart(target)))),
        m_parent);
}

void PatternFileCommands::load() {
    m_host.SetPatternName(std::string());
    m_host.UpdateCaption();
    if (!runDialog(*m_openDialog, m_lastOpened)) {
        toolkit::showErrorBox(QStringLiteral("Es wurde keine Datei geladen!"), m_parent);
        return;
    }
    m_lastOpened = chosenPath(*m_openDialog);
    const std::string name = PatternNameOf(m_lastOpened);
    m_host.SetPatternName(name);
    m_host.AppendToCaption("   " + name);
    const ViewPosition view = readPattern(m_lastOpened, selectedFormat(*m_openDialog));
    m_host.SetLeftCol(view.leftCol);
    m_host.SetTopRow(view.topRow);
    m_host.RefreshView();
    m_host.EnableAusgabe();
}

ViewPosition PatternFileCommands::readPattern(const std::string& path, PatternFormat format) {
    CheckPatternFileSize(path);  // before any reader clears the field
    ReadingFlag reading(m_reading);
    WorldGrid& world = m_host.World();
    switch (format) {
        case PatternFormat::Lif:
            // Unpacked only once the whole file has been read, so a failed read keeps the field.
            UnpackWorld(world, ReadLifFile(path));
            return {0, 0};
        case PatternFormat::Cells:
            return ReadCellsFile(path, world, m_host.CurrentViewMetrics());
        case PatternFormat::RunLength:
            break;
    }
    return ReadLFile(path, world, m_host.CurrentViewMetrics(), [this](LMessage message) {
        toolkit::showErrorBox(QString::fromUtf8(MessageText(message)), m_parent);
    });
}

}  // namespace life
