/*
 * Turns menu actions into operations on the fix store and the log. The constructor connects each
 * action to its command; apart from DeleteLogLine, a command runs its body inside Guarded, so an
 * exception ends it at the failing step and the later steps are skipped. The file commands run in
 * two stages: a name is obtained first, where an empty one means stop, and only then is the store
 * read, cleared or written. A replaced chooser affects only how that name is obtained.
 */
#include "mainwin/FixCommands.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "feedback/D_Alert.h"
#include "feedback/D_Erdisp.h"
#include "feedback/WindowRoutines.h"
#include "fixdb/Sorting.h"
#include "mainwin/FixList.h"
#include "mainwin/LongWork.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/WinFixDB.h"
#include "operations/LogList.h"

namespace {

// The std::string must come first: adding char(1) to a bare const char* would move the pointer
// instead of appending the code.
std::string Lines(const char* first, const char* second) {
    return std::string(first) + char(1) + second;
}

} // namespace

const std::string TFixCommands::ReplaceQuestion =
    Lines("Do you wish to clear the fix database", "before loading the new file?");
const std::string TFixCommands::OverwriteQuestion =
    Lines("This file already exists.", "Do you wish to overwrite it?");
const std::string TFixCommands::ClearLogQuestion =
    Lines("This will clear the operation log.", "Do you wish to proceed?");
const std::string TFixCommands::ClearFixesQuestion =
    Lines("This will clear the fix database.", "Do you wish to proceed?");
const std::string TFixCommands::ClearAllQuestion =
    Lines("This will clear the operation log", "and the fix database.") + char(2) + "Do you wish to proceed?";

TFixCommands::TFixCommands(const Parts& parts, QWidget* window, WinFixDB& fixes, WinLogDB& log)
    : window_(window), listPanel_(parts.xListPan), mUndel_(parts.mUndel), fixDB_(fixes), logDB_(log) {
    // The tag is read when the item is triggered, not here, so it may be set after construction.
    // An item without a tag reads as 0, which is edit.
    for (QAction* item : {parts.mEdit, parts.mInsert, parts.mAppend})
        connect(item, &QAction::triggered, this, [this, item] { EditFix(item->property("tag").toInt()); });
    // Goes through the action rather than EditFix, so a double click uses the item's own tag and
    // does nothing while the item is disabled.
    connect(parts.xList, &TFixListView::DoubleClicked, parts.mEdit, &QAction::trigger);
    connect(parts.mDelete, &QAction::triggered, this, &TFixCommands::DeleteFix);
    connect(parts.mUndel, &QAction::triggered, this, &TFixCommands::UndeleteFix);
    connect(parts.mDelRec, &QAction::triggered, this, &TFixCommands::DeleteLogLine);
    for (QAction* item : {parts.msName, parts.msCat, parts.msProx})
        connect(item, &QAction::triggered, this, [this, item] { SortFixes(item->property("tag").toInt()); });
    connect(parts.mLoad, &QAction::triggered, this, &TFixCommands::OpenFixFile);
    connect(parts.mSave, &QAction::triggered, this, &TFixCommands::WriteFixFile);
    connect(parts.mClrLog, &QAction::triggered, this, &TFixCommands::ClearLog);
    connect(parts.mClrFix, &QAction::triggered, this, &TFixCommands::ClearFixes);
    connect(parts.mClear, &QAction::triggered, this, &TFixCommands::ClearAll);
}

void TFixCommands::SetFileChooser(FileChooser chooser) {
    chooser_ = std::move(chooser);
}

QString TFixCommands::DialogFolder() {
    QString folder = FixFileFolder();
    // "/home/fixes/" becomes "/home/fixes", while the root "/" has size 1 and is kept, since
    // chopping it would leave an empty path.
    if (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

QString TFixCommands::ChooseFile(FileDialog kind) const {
    // A replaced chooser gets the bare pattern; the platform dialog gets the filter list built
    // from it.
    if (chooser_)
        return chooser_(kind, DialogFolder(), FilePattern);
    const bool open = kind == FileDialog::Open;
    return PlatformFileDialog(window_, kind, open ? "Open Fix File" : "Write Fix File",
                              open ? "xLoad" : "xSave", DialogFolder(), NameFilters());
}

void TFixCommands::ReadChosenFile(const QString& name) {
    fixDB_.LoadFromFile(LocalName(name));
    // After a GPX or CSV file, the one line on what was read, renamed and skipped: a notice, not a question.
    if (!fixDB_.LoadReport().empty())
        Inform(fixDB_.LoadReport());
}

// Builds the list by finding the entry that ends in the pattern in brackets and moving it to the
// front. For "*.csv" the order becomes CSV, fix, GPX, then all files; for "*.fix" nothing moves.
QStringList TFixCommands::NameFilters(const QString& pattern) {
    QStringList filters{"Fix files (*.fix)", "GPX files (*.gpx)", "CSV files (*.csv)"};
    const QString ending = QString("(%1)").arg(pattern);
    const auto own = std::find_if(filters.begin(), filters.end(),
                                  [&](const QString& filter) { return filter.endsWith(ending); });
    // An unlisted pattern takes over the fix entry instead of adding one: "*.dat" gives "Fix files
    // (*.dat)" first, with GPX and CSV behind it.
    if (own == filters.end())
        filters.front() = QString("Fix files %1").arg(ending);
    else
        std::rotate(filters.begin(), own, own + 1);
    filters << "All files (*)";
    return filters;
}

QString TFixCommands::PlatformFileDialog(QWidget* parent, FileDialog kind, const QString& title,
                                         const QString& objectName, const QString& folder,
                                         const QStringList& filters) {
    const bool open = kind == FileDialog::Open;
    QFileDialog dialog(parent, title, folder);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The commands ask before a file is overwritten (ChooseFileToWrite).
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.constFirst());
    // The second test guards constFirst below, which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Each pass tests a freshly chosen name, so a second existing file is asked about again. The loop
// ends with a name that is new or confirmed, or with an empty string.
QString TFixCommands::ChooseFileToWrite(const std::function<QString()>& choose) {
    for (;;) {
        const QString name = choose();
        if (name.isEmpty() || !QFileInfo::exists(name))
            return name;
        const int answer = Ask(OverwriteQuestion, 3);
        if (answer == TAlertBox::ResultYes)
            return name;
        // Any answer other than Yes or No counts as Cancel.
        if (answer != TAlertBox::ResultNo)
            return {};
    }
}

void TFixCommands::WriteChosenFile(const QString& name) {
    // On a worker thread: the store is only read, and no command can change it until the file is written.
    const std::string fileName = LocalName(name);
    // The lambda holds fileName by reference, so it relies on RunLongWork not returning before the
    // writing has ended.
    RunLongWork(window_, LongWorkKind::Save, FixFileWorkLabel(LongWorkKind::Save, fileName),
                [&](WorkProgress& progress) { fixDB_.WriteToFile(fileName, &progress); });
}

// Works out the index and caption before the dialog runs. With 5 fixes and the third selected,
// edit and insert use index 3 and append uses 6; with nothing selected, edit and insert use 1. In
// an empty store the index stays 1, above the count, so every mode becomes an append.
void TFixCommands::EditFix(int mode) {
    Guarded([&] {
        TFixInp& dialog = FixInputDialog(window_);
        dialog.SetFixDB(&fixDB_);
        CentreOnControl(&dialog, listPanel_);
        int index = 1;
        if (fixDB_.Count() > 0)
            index = mode == 2 ? fixDB_.Count() + 1 : std::max(fixDB_.SelectedFix(), 1);
        // The index is tested before the mode, so an edit or insert in an empty store is also
        // captioned as an append.
        const char* caption = index > fixDB_.Count() ? " Append Fix"
                              : mode == 1            ? " Insert Fix"
                                                     : " Edit Fix";
        dialog.setWindowTitle(caption);
        dialog.Execute(index, mode != 0);
    });
}

void TFixCommands::DeleteFix() {
    Guarded([&] {
        // A selection below 1 means no fix is selected, and nothing is deleted.
        if (const int selected = fixDB_.SelectedFix(); selected > 0)
            fixDB_.Delete(selected);
    });
}

void TFixCommands::UndeleteFix() {
    Guarded([&] {
        // Inserts at the selected fix, or at 1 without a selection. The item is disabled only
        // after Insert has returned; if Insert raises, it stays enabled and the undelete can be
        // tried again.
        fixDB_.Insert(fixDB_.UndeleteBuffer, std::max(fixDB_.SelectedFix(), 1));
        mUndel_->setEnabled(false);
    });
}

void TFixCommands::DeleteLogLine() {
    logDB_.DeleteShown();
}

void TFixCommands::SortFixes(int kind) {
    Guarded([&] {
        // Fewer than two fixes need no sorting, and this also guarantees that index 1 exists for
        // At below.
        if (fixDB_.Count() < 2)
            return;
        // Must be taken before Sort, while the selected index still refers to the fix the user
        // picked; without a selection the first fix serves.
        SortReference = fixDB_.At(std::max(fixDB_.SelectedFix(), 1)).Position;
        fixDB_.Sort(static_cast<SortKind>(kind));
        fixDB_.RefreshFixList(1);
    });
}

void TFixCommands::OpenFixFile() {
    Guarded([&] {
        // The file is chosen before the question, so cancelling the dialog leaves the store as it
        // is.
        const QString name = ChooseFile(FileDialog::Open);
        if (name.isEmpty())
            return;
        if (fixDB_.Count() > 0) {
            switch (Ask(ReplaceQuestion, 3)) {
            case TAlertBox::ResultYes:
                // Yes empties the store before the file is read; No goes on to read without
                // clearing, and any other answer leaves without reading.
                fixDB_.Clear();
                break;
            case TAlertBox::ResultNo:
                break;
            default:
                return;
            }
        }
        ReadChosenFile(name);
    });
}

void TFixCommands::WriteFixFile() {
    Guarded([&] {
        const QString name = ChooseFileToWrite([this] { return ChooseFile(FileDialog::Save); });
        if (!name.isEmpty())
            WriteChosenFile(name);
    });
}

void TFixCommands::ClearLog() {
    Guarded([&] {
        // The count is tested first, so an empty log raises no question.
        if (logDB_.Count() > 0 && Ask(ClearLogQuestion, 2) == TAlertBox::ResultYes)
            logDB_.Clear();
    });
}

void TFixCommands::ClearFixes() {
    Guarded([&] {
        if (fixDB_.Count() > 0 && Ask(ClearFixesQuestion, 2) == TAlertBox::ResultYes)
            fixDB_.Clear();
    });
}

void TFixCommands::ClearAll() {
    Guarded([&] {
        // One Yes covers both stores, and the question appears when either holds something. The
        // fixes are cleared first; if that raises, the log is left alone.
        if ((fixDB_.Count() > 0 || logDB_.Count() > 0) && Ask(ClearAllQuestion, 2) == TAlertBox::ResultYes) {
            fixDB_.Clear();
            logDB_.Clear();
        }
    });
}
