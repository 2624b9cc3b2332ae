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
#include "patterns/pattern_paths.h"
#include "patterns/rle_format.h"
#include "patterns/rule_notation.h"
#include "toolkit/guard.h"
#include "toolkit/message_box.h"
#include "toolkit/text_lines.h"

namespace life {

namespace {

// Shown text and pattern in one: Qt takes the pattern from the parentheses. The Open dialog
// has all five, the Save dialog the first four: a file is always written in one named format.
const QStringList& nameFilters() {
    static const QStringList filters{
        QStringLiteral("(*.lif)"), QStringLiteral("(*.cells)"), QStringLiteral("(*.l)"),
        QStringLiteral("(*.rle)"),
        QStringLiteral("Alle Musterdateien (*.rle *.cells *.lif *.life *.l *.mc *.gz *.txt)")};
    return filters;
}

QStringList filtersFor(QFileDialog::AcceptMode mode) {
    return mode == QFileDialog::AcceptOpen ? nameFilters() : nameFilters().mid(0, 4);
}

FileFilter selectedFilter(const QFileDialog& dialog) {
    const qsizetype index = nameFilters().indexOf(dialog.selectedNameFilter());
    return index < 0 ? FileFilter::Lif : static_cast<FileFilter>(index);
}

// Opening under the RLE and the all-patterns filters takes a typed name as it stands: the file
// may be named with any of the community's extensions, or none.
QString defaultSuffixFor(const QFileDialog& dialog) {
    const FileFilter filter = selectedFilter(dialog);
    const bool typedNameStands = dialog.acceptMode() == QFileDialog::AcceptOpen &&
                                 (filter == FileFilter::Rle || filter == FileFilter::AllPatterns);
    return typedNameStands ? QString() : QStringLiteral("lif");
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

    // The filter chosen last decides the extension a typed name gets.
    void accept() override {
        setDefaultSuffix(defaultSuffixFor(*this));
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

QFileDialog* makeDialog(QWidget* parent, const QString& name, QFileDialog::AcceptMode mode,
                        const QString& folder) {
    auto* dialog = new PatternFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setNameFilters(filtersFor(mode));
    dialog->setDirectory(folder);
    return dialog;
}

// Every use sets the default extension and exactly the one check the dialog makes: Save asks
// before overwriting the chosen file, Open accepts only an existing one.
void prepare(QFileDialog& dialog) {
    dialog.setDefaultSuffix(defaultSuffixFor(dialog));
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(dialog.acceptMode() == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                                      : QFileDialog::ExistingFile);
}

std::string chosenPath(const QFileDialog& dialog) {
    return QFile::encodeName(dialog.selectedFiles().value(0)).toStdString();
}

// A community format other than the filter's own: the own text picture is plaintext.
bool isForeign(const DetectedFormat& detected, FileFilter filter) {
    const bool ownPicture = filter == FileFilter::Cells && !detected.gzipped &&
                            detected.format == PatternFormat::Plaintext;
    return isExchangeFormat(detected.format) && !ownPicture;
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
    : m_parent(parent), m_host(host), m_startFolder(QDir::currentPath()) {}

PatternFileCommands::~PatternFileCommands() {
    delete m_saveDialog.data();
    delete m_openDialog.data();
}

// Built on first use: building both took about a seventh of the program's start. They open in
// the folder that was current when the program started, as when they were built at the start.
QFileDialog* PatternFileCommands::SaveDialog() const {
    if (!m_saveDialog)
        m_saveDialog = makeDialog(m_parent, QStringLiteral("SaveDialog"), QFileDialog::AcceptSave,
                                  m_startFolder);
    return m_saveDialog;
}
QFileDialog* PatternFileCommands::OpenDialog() const {
    if (!m_openDialog)
        m_openDialog = makeDialog(m_parent, QStringLiteral("OpenDialog"), QFileDialog::AcceptOpen,
                                  m_startFolder);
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
    QFileDialog& dialog = *SaveDialog();
    if (!runDialog(dialog, m_lastSaved)) {
        toolkit::showErrorBox(QStringLiteral("Es wurde keine Datei gespeichert!"), m_parent);
        return;
    }
    m_lastSaved = chosenPath(dialog);
    const FileFilter filter = selectedFilter(dialog);
    const std::string base = saveBasePath(m_lastSaved);
    const std::string target = base + std::string(fileExtension(filter));
    if (!mayReplace(target, m_lastSaved)) {
        toolkit::showErrorBox(QStringLiteral("Es wurde keine Datei gespeichert!"), m_parent);
        return;
    }
    writePattern(target, filter, packed, base);
    tellFileUsed(target);
}

void PatternFileCommands::writePattern(const std::string& target, FileFilter filter,
                                       const PackedWorld& packed, const std::string& base) {
    switch (filter) {
        case FileFilter::Lif:
            writeLifFile(target, packed);
            break;
        case FileFilter::Cells:
            writeCellsFile(target, m_host.World(), std::string(fileNamePart(base)));
            break;
        case FileFilter::RunLength:
            writeLFile(target, m_host.World());
            break;
        case FileFilter::Rle:
            writeRleFile(target, m_host.World(), rleHeading(std::string(fileNamePart(base))));
            break;
        case FileFilter::AllPatterns:
            break;  // not offered by the Save dialog
    }
}

// The opened file's own lines go back into the file. The rule written is the one the live cells
// follow; in the parallel world a comment says that the right half follows another.
RleHeading PatternFileCommands::rleHeading(const std::string& name) const {
    const SharedSettings& settings = m_host.CurrentSettings();
    RleHeading heading = m_opened.Heading(m_host.World(), name, m_host.GenerationShown());
    heading.rule = ruleNotationText(settings.liveCellRule());
    if (settings.PW) heading.note = "Parallelwelt: die rechte Hälfte folgt der Anti-Regel";
    return heading;
}

// The dialog asked only about the name as chosen; the file written carries the format's
// extension and may be another one that exists. Asked in the dialog's own words.
bool PatternFileCommands::mayReplace(const std::string& target, const std::string& confirmed) {
    if (target == confirmed || !QFileInfo::exists(displayName(target))) return true;
    return toolkit::askYesNo(
        QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?")
            .arg(displayName(std::string(fileNamePart(target)))),
        m_parent);
}

// The title without a pattern name, as at the start of Open.
void PatternFileCommands::clearTitle() {
    m_host.ShowTitle({PatternTitle::Form::Rebuilt, std::string()});
}

// The title as Open leaves it, however the file came: the caption without a pattern name, then
// three blanks and the name.
void PatternFileCommands::showPatternName(const std::string& path) {
    m_host.ShowTitle(openedTitle(patternNameOf(path)));
}

void PatternFileCommands::load() {
    const PatternTitle before = m_host.Title();
    clearTitle();
    QFileDialog& dialog = *OpenDialog();
    if (!runDialog(dialog, m_lastOpened)) {
        toolkit::showErrorBox(QStringLiteral("Es wurde keine Datei geladen!"), m_parent);
        return;
    }
    m_lastOpened = chosenPath(dialog);
    openChosen(m_lastOpened, selectedFilter(dialog), before);
}

void PatternFileCommands::OpenPatternFile(const std::string& path) {
    toolkit::guarded([&] { openChosen(path, FileFilter::AllPatterns, m_host.Title()); });
}

// The file is read here, once; the detection and the reader take its bytes.
void PatternFileCommands::openChosen(const std::string& path, FileFilter filter,
                                     const PatternTitle& before) {
    const PatternFile file(path);
    ReadAs readAs;
    try {
        readAs = readAsFor(file, filter);
    } catch (const toolkit::ToolkitError&) {
        m_host.ShowTitle(before);  // as after a file whose content is refused
        throw;
    }
    if (readAs.exchange)
        openExchange(file, *readAs.exchange, before);
    else
        openOwn(file, readAs.own);
}

// The content decides under the all-patterns filter; under an own filter only when the user
// agrees to read a community file as what it is; under the RLE filter the file is RLE.
PatternFileCommands::ReadAs PatternFileCommands::readAsFor(const PatternFile& file,
                                                           FileFilter filter) {
    if (filter == FileFilter::Lif || filter == FileFilter::Cells ||
        filter == FileFilter::RunLength) {
        // A file that cannot be read is left to the filter's reader, which reports it as it
        // always has.
        DetectedFormat detected;
        try {
            detected = file.format();
            // A file the .l reader reads as its own is never asked about under its filter.
            if (filter == FileFilter::RunLength && !detected.gzipped && isReadableAsL(file.bytes()))
                detected = {};
        } catch (const toolkit::ToolkitError&) {
        }
        if (isForeign(detected, filter) && askForeignFormat(detected)) return {filter, detected};
        return {filter, std::nullopt};
    }
    if (filter == FileFilter::Rle) {
        DetectedFormat rle = file.format();
        rle.format = PatternFormat::Rle;
        return {filter, rle};
    }
    const DetectedFormat detected = file.format();
    switch (detected.format) {
        case PatternFormat::OwnBitImage:
            return {FileFilter::Lif, std::nullopt};
        case PatternFormat::OwnL:
            return {FileFilter::RunLength, std::nullopt};
        default:
            return {filter, detected};  // an unknown format is refused by the reader
    }
}

bool PatternFileCommands::askForeignFormat(const DetectedFormat& detected) {
    const QString name = QString::fromStdString(formatDisplayName(detected));
    return toolkit::askYesNo(
        QStringLiteral("Diese Datei ist im Format %1 geschrieben, nicht im gewählten Format. "
                       "Als %1 öffnen?")
            .arg(name),
        m_parent);
}

void PatternFileCommands::openOwn(const PatternFile& file, FileFilter filter) {
    m_opened.Forget();
    showPatternName(file.path());
    showPlaced(readPattern(file, filter));
    tellFileUsed(file.path());
}

// The view moves to view, unless it has been placed already, and shows the field at once.
void PatternFileCommands::showPlaced(const std::optional<ViewPosition>& view) {
    if (view) {
        m_host.SetLeftCol(view->leftCol);
        m_host.SetTopRow(view->topRow);
    }
    m_host.PresentNow();
    m_host.EnableAusgabe();
}

// Just before an Open changes the field: its undo step begins and the view gets ready to paint
// the new field whole.
void PatternFileCommands::beginReplacingField() {
    m_host.RecordUndoStep();
    m_host.ReplacingField();
}

// The bit image keeps its view at the field's first cell; the text formats show what they
// placed.
ViewPosition PatternFileCommands::readPattern(const PatternFile& file, FileFilter filter) {
    file.checkSize();  // before any reader clears the field
    ReadingFlag reading(m_reading);
    WorldGrid& world = m_host.World();
    const ViewMetrics view = m_host.CurrentViewMetrics();
    switch (filter) {
        case FileFilter::Lif: {
            // Unpacked only once the whole file has been read, so a failed read keeps the field.
            const PackedWorld packed = readLifFile(file);
            beginReplacingField();
            UnpackWorld(world, packed);
            return {0, 0};
        }
        case FileFilter::Cells:
            beginReplacingField();
            return viewFor(readCellsFile(file, world), view);
        default:
            break;
    }
    beginReplacingField();
    return viewFor(readLFile(file, world,
                             [this](LMessage message) {
                                 toolkit::showErrorBox(QString::fromUtf8(messageText(message)),
                                                       m_parent);
                             }),
                   view);
}

}  // namespace life
