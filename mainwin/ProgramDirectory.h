#pragma once
// The folder of the running program file, with a trailing separator. The status file, the fonts, the
// sounds and the help file lie there.

#include <QString>

QString ProgramDirectory();
