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
// way the windows size their fonts. The program's own faces, installed from its files, take their size
// from ProgramFontPixelSize without loading a face; any other family, a substitute among them, is
// measured by SearchedPixelSize.
QFont FontWithCellHeight(const QString& family, int cellHeight, bool bold);

// The pixel size of the program's face family (PropFamily or ThickFamily) whose lines are at most
// cellHeight pixels high, known from the font files that the build makes; 0 for another family or a
// cell height outside the table. Only valid while InstallFonts has installed that family.
int ProgramFontPixelSize(const QString& family, int cellHeight);

// The largest pixel size, cellHeight at most and 1 at least, whose lines in the installed face are at
// most cellHeight pixels high: measured, each size tried loading a face.
int SearchedPixelSize(const QString& family, int cellHeight, bool bold);

// Whether family is one that InstallFonts added from the program's files.
bool ProgramFamilyInstalled(const QString& family);
