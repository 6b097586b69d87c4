#pragma once
// Where the program's files lie. A program whose folder can be written (the portable layout and the build
// folder) keeps everything beside itself: its fonts, sounds and help file and its status file. An
// installed program (bin/tellarc with share/tellarc/ beside bin/, in a folder such as /usr/bin that its
// users cannot write) finds its fonts, sounds and help in "../share/tellarc/" relative to itself and
// keeps the status file in the user's data folder.

#include <QString>
#include <string>

// A file name as the core's file routines take it: in the file system's encoding, which need not be UTF-8.
std::string LocalName(const QString& fileName);

// The folder of the running program file, with a trailing separator.
QString ProgramDirectory();

// The folder of the program's fonts, sounds and help file, with a trailing separator, for the program
// file programFile: the program's own folder when it holds the help file (HelpFileFor), else
// "../share/tellarc/" relative to it when that folder exists, else the program's own folder (whose
// missing files are then skipped as they always are). The path is absolute and clean.
QString ProgramFilesFolder(const QString& programFile);

// The help file's path for the program file programFile: its name (HelpFileFor) in ProgramFilesFolder.
QString ProgramHelpFile(const QString& programFile);

// The full path of the status file "tellarc.inf": in the program's folder when that folder can be
// written, otherwise in the user's data folder (QStandardPaths::AppDataLocation, normally
// ~/.local/share/Tellarc/), which saving makes when it is missing. Needs the application's name set.
QString StatusFilePath();

// The folder the fix-file dialogs start in, with a trailing separator: the program's folder when it can
// be written, otherwise the user's home folder.
QString FixFileFolder();

// The choice behind both: the program's folder, or the user's folder, when programDirectory cannot be
// written by this process.
bool ProgramDirectoryWritable(const QString& programDirectory);
