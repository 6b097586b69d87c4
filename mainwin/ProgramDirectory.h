#pragma once
// The folder of the running program file, with a trailing separator. The status file, the fonts, the
// sounds and the help file lie there.

#include <QString>

QString ProgramDirectory();

// The full path of the status file, "tellarc.inf" in the program's folder.
QString StatusFilePath();
