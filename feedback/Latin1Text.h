#pragma once
// The core's texts are Latin-1 bytes (the program's fonts draw "\" as the degree sign); the windows hand
// them to Qt and take typed text back through these two.

#include <QString>
#include <string>
#include <string_view>

inline QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters outside Latin-1 become "?".
inline std::string ToLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
