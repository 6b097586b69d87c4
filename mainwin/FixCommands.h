#pragma once
// The commands of the main window that work on the fix database and the log: "&Edit Fix", "&Insert Fix",
// "&Append Fix" (and a double click on the list), "&Delete Fix", "&Undelete Fix", "Delete &Log Line", the
// three orders of the Sort menu, "&Open Fix File", "&Write Fix File", "Clear &Log", "Clear &Fixes" and
// "&Clear All".
//
// Each command asks its question first where it has one (No or Cancel changes nothing) and shows any
// failure in the error box; what the store had stored before the failure stays, in the store and in the
// list. Fix files are chosen in the open and save dialogs, which start in FixFileFolder with the
// pattern "*.fix"; the name is used as typed, no extension is added.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QAction;
class QWidget;
class TFixListView;
class WinFixDB;
class WinLogDB;

class TFixCommands : public QObject {
    Q_OBJECT

public:
    // The menu items of the commands, the list whose double click edits, and the list's panel, over which
    // the fix input dialog is centred.
    struct Parts {
        QAction* mEdit;
        QAction* mInsert;
        QAction* mAppend;
        QAction* mDelete;
        QAction* mUndel;
        QAction* mDelRec;
        QAction* msName;
        QAction* msCat;
        QAction* msProx;
        QAction* mLoad;
        QAction* mSave;
        QAction* mClrLog;
        QAction* mClrFix;
        QAction* mClear;
        TFixListView* xList;
        QWidget* xListPan;
    };

    // Binds the commands to the items and the list. The commands work on fixes and log; their dialogs and
    // the progress of long work belong to window. All of them outlive the commands.
    TFixCommands(const Parts& parts, QWidget* window, WinFixDB& fixes, WinLogDB& log);

    // Which file dialog is asked for.
    enum class FileDialog { Open, Save };
    // Shows the open or save dialog starting in folder with the file name pattern, and returns the name
    // chosen, or "" when the user cancelled. Tests put their own in place of the platform's dialogs.
    using FileChooser =
        std::function<QString(FileDialog kind, const QString& folder, const QString& pattern)>;
    // An empty chooser restores the platform's dialogs.
    void SetFileChooser(FileChooser chooser);

    // The folder the file dialogs start in (FixFileFolder: the program's folder, or the home folder when
    // the program's folder cannot be written), without its trailing separator except for the root.
    static QString DialogFolder();
    static constexpr char FilePattern[] = "*.fix";
    // The file types the dialogs offer, the first chosen at the start: the type of pattern ("*.gpx" GPX
    // files, "*.csv" CSV files, any other fix files with pattern), then the others of fix files, GPX
    // files and CSV files in that order, and all files. The format read or written follows the name's
    // extension alone (fixdb/Exchange.h); after a GPX or CSV file is read, its summary line is shown in
    // the question box.
    static QStringList NameFilters(const QString& pattern = FilePattern);
    // The platform's open or save dialog over parent, with title and objectName, starting in folder with
    // the file types filters, the first chosen. Returns the name chosen, or "" when the user cancelled.
    // The commands of other files show theirs with it too.
    static QString PlatformFileDialog(QWidget* parent, FileDialog kind, const QString& title,
                                      const QString& objectName, const QString& folder,
                                      const QStringList& filters);
    // The name a save command writes: choose (the save dialog) gives a name; a file of that name is
    // written only after Yes to OverwriteQuestion, No calls choose again, and Cancel, like no name from
    // choose, gives "".
    static QString ChooseFileToWrite(const std::function<QString()>& choose);

    // The questions, lines joined by the codes 1 and 2.
    static const std::string ReplaceQuestion;
    static const std::string OverwriteQuestion;
    static const std::string ClearLogQuestion;
    static const std::string ClearFixesQuestion;
    static const std::string ClearAllQuestion;

    // The item's tag is the mode: 0 edit, 1 insert, 2 append.
    void EditFix(int mode);
    void DeleteFix();
    void UndeleteFix();
    // Deletes the log record on display, without a question.
    void DeleteLogLine();
    // kind is the item's tag, a SortKind.
    void SortFixes(int kind);
    void OpenFixFile();
    void WriteFixFile();
    void ClearLog();
    void ClearFixes();
    void ClearAll();

private:
    QString ChooseFile(FileDialog kind) const;
    // Reading and writing the file chosen: one call each, the store's.
    void ReadChosenFile(const QString& name);
    void WriteChosenFile(const QString& name);

    QWidget* window_;
    QWidget* listPanel_;
    QAction* mUndel_;
    WinFixDB& fixDB_;
    WinLogDB& logDB_;
    FileChooser chooser_;
};
