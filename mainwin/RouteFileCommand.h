#pragma once
// "Write Route &File" of the Route menu: the last route, its points in order, written to a file for a
// receiver or a chart plotter (fixdb/RouteFile.h), in the format of the name's extension.
//
// The save dialog is that of the fix files' commands (TFixCommands): it starts in the same folder and
// offers the same file types, GPX files first; the name is used as typed. A file that exists is
// overwritten only after Yes to the same question; No shows the dialog again, Cancel ends the command.
// A failure is shown in the error box. Without a route the command does nothing.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "coordtext/FixRecord.h"
#include "mainwin/FixCommands.h"

class QAction;
class QWidget;

class TRouteFileCommand : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QAction* mRouteSave;
    };

    // The last route: its points in order, both ends included; empty before there is one.
    using RouteSource = std::function<const std::vector<FixRecord>&()>;

    // Binds the command to its item; the dialogs belong to window, which outlives the command.
    TRouteFileCommand(const Parts& parts, QWidget* window, RouteSource route);

    // The save dialog's pattern, which puts GPX files first among the types on offer.
    static constexpr char FilePattern[] = "*.gpx";
    // Tests put their own chooser in place of the platform's save dialog; an empty one restores it. It is
    // asked for FileDialog::Save, in TFixCommands::DialogFolder with FilePattern.
    void SetFileChooser(TFixCommands::FileChooser chooser);

    void WriteRouteFile();

private:
    QString ChooseFile() const;

    QWidget* window_;
    RouteSource route_;
    TFixCommands::FileChooser chooser_;
};
