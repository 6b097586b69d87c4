#pragma once
// Collects the warnings and errors that Qt or the program print while a check runs, and still passes
// every message on to the handler installed before.

#include <QString>
#include <QStringList>
#include <QtGlobal>

inline QStringList QtWarnings;

namespace detail {
inline QtMessageHandler previousQtHandler = nullptr;
inline void RecordQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        QtWarnings << text;
    previousQtHandler(type, context, text);
}
} // namespace detail

inline void StartCollectingQtWarnings() {
    detail::previousQtHandler = qInstallMessageHandler(detail::RecordQtMessage);
}
inline void StopCollectingQtWarnings() {
    qInstallMessageHandler(detail::previousQtHandler);
}
