#include "feedback/ProgramFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>

namespace {

// Ids of the fonts this run added, to remove them at the end.
QList<int> installed;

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
        ++added;
    }
    return added;
}

void RemoveFonts() {
    for (int id : installed)
        QFontDatabase::removeApplicationFont(id);
    installed.clear();
}

QFont FontWithCellHeight(const QString& family, int cellHeight, bool bold) {
    QFont font(family);
    font.setBold(bold);
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    font.setPixelSize(size);
    return font;
}
