/*
 * Writes the last route to a file the user picks, taking the route from a callback and the dialogs
 * from TFixCommands.
 */
#include "mainwin/RouteFileCommand.h"

#include <QAction>
#include <utility>

#include "feedback/D_Erdisp.h"
#include "fixdb/RouteFile.h"
#include "mainwin/ProgramDirectory.h"

TRouteFileCommand::TRouteFileCommand(const Parts& parts, QWidget* window, RouteSource route)
    : window_(window), route_(std::move(route)) {
    connect(parts.mRouteSave, &QAction::triggered, this, &TRouteFileCommand::WriteRouteFile);
}

void TRouteFileCommand::SetFileChooser(TFixCommands::FileChooser chooser) {
    chooser_ = std::move(chooser);
}

QString TRouteFileCommand::ChooseFile() const {
    using FileDialog = TFixCommands::FileDialog;
    const QString folder = TFixCommands::DialogFolder();
    if (chooser_)
        return chooser_(FileDialog::Save, folder, FilePattern);
    return TFixCommands::PlatformFileDialog(window_, FileDialog::Save, "Write Route File", "xRouteSave",
                                            folder, TFixCommands::NameFilters(FilePattern));
}

void TRouteFileCommand::WriteRouteFile() {
    Guarded([&] {
        // Tested before the dialog, so no name is asked for when there is nothing to write.
        if (route_().empty())
            return;
        // ChooseFile is passed as a callback because the dialog may have to be shown again after a
        // refused overwrite. An empty name means the user cancelled.
        const QString name = TFixCommands::ChooseFileToWrite([this] { return ChooseFile(); });
        // The route as it stands once the file is chosen.
        if (!name.isEmpty())
            SaveRouteFile(LocalName(name), route_());
    });
}
