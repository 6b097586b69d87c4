#include "feedback/ProgramFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>

namespace {

// Ids of the fonts this run added, to remove them at the end, and the families they hold.
QList<int> installed;
QStringList installedFamilies;

// The pixel sizes of the program's two faces by the cell height they fit in, as the build draws them
// (assets/): both faces share their ascent and descent, in either weight. AssetsTest measures them
// again on the files the build made.
struct CellSizes {
    int cellHeight;
    int prop;
    int thick;
};
constexpr CellSizes ProgramCellSizes[] = {
    {8, 6, 6},    {9, 8, 8},    {10, 9, 9},   {11, 10, 10}, {12, 10, 10}, {13, 11, 11},
    {14, 12, 12}, {15, 13, 13}, {16, 14, 14}, {17, 14, 14}, {18, 15, 15}, {19, 16, 16},
    {20, 17, 17}, {21, 18, 18}, {22, 19, 19}, {23, 19, 19}, {24, 20, 20},
};

} // namespace

QStringList FontFileList() {
    return {QStringLiteral("QUADROP.FON"), QStringLiteral("QUADROT.FON")};
}

int InstallFonts(const QString& folder) {
    int added = 0;
    for (const QString& name : FontFileList()) {
        const QString path = folder + name;
        // Checked first so that a missing file leaves no trace, not even a warning on the console.
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        installed.append(id);
        installedFamilies += QFontDatabase::applicationFontFamilies(id);
        ++added;
    }
    return added;
}

void RemoveFonts() {
    for (int id : installed)
        QFontDatabase::removeApplicationFont(id);
    installed.clear();
    installedFamilies.clear();
}

bool ProgramFamilyInstalled(const QString& family) {
    return installedFamilies.contains(family);
}

int ProgramFontPixelSize(const QString& family, int cellHeight) {
    const bool prop = family == QLatin1String(PropFamily);
    if (!prop && family != QLatin1String(ThickFamily))
        return 0;
    for (const CellSizes& row : ProgramCellSizes)
        if (row.cellHeight == cellHeight)
            return prop ? row.prop : row.thick;
    return 0;
}

int SearchedPixelSize(const QString& family, int cellHeight, bool bold) {
    QFont font(family);
    font.setBold(bold);
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    return size;
}

QFont FontWithCellHeight(const QString& family, int cellHeight, bool bold) {
    // Each size the search tries loads a face that is then thrown away; the program's own faces are
    // known without it.
    int size = ProgramFamilyInstalled(family) ? ProgramFontPixelSize(family, cellHeight) : 0;
    if (size == 0)
        size = SearchedPixelSize(family, cellHeight, bold);
    QFont font(family);
    font.setBold(bold);
    font.setPixelSize(size);
    return font;
}
