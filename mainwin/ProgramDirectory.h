#pragma once
// Where the program's files lie. The program file's own folder holds the status file; the fonts, the
// sounds and the help file lie beside the program as well (the portable layout and the build folder), or
// in "../share/tellarc/" relative to it when the program is installed (bin/tellarc with
// share/tellarc/ beside bin/).

#include <QString>

// The folder of the running program file, with a trailing separator.
QString ProgramDirectory();

// The folder of the program's fonts, sounds and help file, with a trailing separator, for the program
// file programFile: the program's own folder when it holds the help file (HelpFileFor), else
// "../share/tellarc/" relative to it when that folder exists, else the program's own folder (whose
// missing files are then skipped as they always are). The path is absolute and clean.
QString ProgramFilesFolder(const QString& programFile);

// The full path of the status file, "tellarc.inf" in the program's folder.
QString StatusFilePath();
