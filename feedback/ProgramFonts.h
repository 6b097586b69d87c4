#pragma once
// The program's two screen faces, read from font files beside the program for the length of the run:
// "Q Prop" (proportional: labels, buttons, menus) from QUADROP.FON and "Q Thick" (bold, fixed pitch:
// fix list, log display, status panels, edit fields) from QUADROT.FON. Fonts added this way belong to
// this process alone, so no other program is told about them.

#include <QFont>
#include <QString>
#include <QStringList>

inline constexpr char PropFamily[] = "Q Prop";
inline constexpr char ThickFamily[] = "Q Thick";

// The font file names, in the order they are installed.
QStringList FontFileList();

// Adds each font file of FontFileList found in folder (a path ending in a separator). A file that is
// missing or cannot be read is skipped without any message; the windows then show a substitute face.
// Returns how many files were added.
int InstallFonts(const QString& folder);

// Removes every font that InstallFonts added. Calling it again, or without InstallFonts, does nothing.
void RemoveFonts();

// A face of the given family whose lines are at most cellHeight pixels high (ascent plus descent), the
// way the windows size their fonts.
QFont FontWithCellHeight(const QString& family, int cellHeight, bool bold);
