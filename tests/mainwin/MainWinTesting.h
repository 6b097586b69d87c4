#pragma once
// Helpers of the main window's Qt tests, besides the fixes of tests/support/FixMaking.h: the fix list's
// lines as shown, a window shown and active, the text of a label in a box, the error messages collected
// instead of shown.

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QtTest>
#include <fstream>
#include <initializer_list>
#include <string>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "feedback/D_Erdisp.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "mainwin/FixList.h"
#include "tests/mainwin/WindowParts.h"
#include "tests/support/FixMaking.h"

// Empties errors and collects there the text of every error box from now on, instead of showing it.
inline void CollectErrors(QStringList& errors) {
    errors.clear();
    TErrBox::SetShowHook([&errors](const std::string& text) { errors << QString::fromStdString(text); });
}

// Shows the error boxes again.
inline void StopCollectingErrors() {
    TErrBox::SetShowHook({});
}

// The names of fixes 1 to Count, in order.
inline QStringList NamesOf(const TFixDB& store) {
    QStringList names;
    for (int i = 1; i <= store.Count(); ++i)
        names << QString::fromStdString(store.At(i).Name);
    return names;
}

// The lines the list shows, in order.
inline QStringList ListLines(const QListView* list) {
    QStringList lines;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->data(model->index(row, 0)).toString();
    return lines;
}

// The first word of each line the list shows: the base names.
inline QStringList ListNames(const QListView* list) {
    QStringList names;
    for (const QString& line : ListLines(list))
        names << line.section(' ', 0, 0, QString::SectionSkipEmpty);
    return names;
}

// Shows the window and waits until it is active, so that keys reach it.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The text of a box's label, or "" when it is not shown.
inline QString BoxText(QWidget* box, const char* label) {
    auto* found = box->findChild<QLabel*>(label);
    return found && found->isVisibleTo(box) ? found->text() : QString();
}

// The lines a question box shows, joined by " / ".
inline QString BoxLines(QWidget* box) {
    QStringList lines;
    for (const char* name : {"xText1", "xText2", "xText3"})
        if (QString line = BoxText(box, name); !line.isEmpty())
            lines << line;
    return lines.join(" / ");
}

// Opens the menu with Alt+menuKey and chooses the item with its accelerator.
inline void ChooseFromMenu(QWidget& window, QMenu* menu, Qt::Key menuKey, Qt::Key itemKey) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, menuKey, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, itemKey);
}

// Opens the menu with Alt+menuKey, as a user does; true once it shows. On a loaded machine the window may
// take its activation back from a box that just closed only after the first key: then it is typed again.
inline bool OpenMenu(QWidget& window, QMenu* menu, Qt::Key menuKey) {
    for (int attempt = 0; attempt < 3 && !menu->isVisible(); ++attempt) {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            continue;
        QTest::keyClick(&window, menuKey, Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return menu->isVisible(); }, 2000);
    }
    return menu->isVisible();
}

// Writes bytes as the whole file at path.
inline void WriteFile(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// The file at path as UTF-8 text; "(none)" when it cannot be read.
inline QString Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(none)");
}
