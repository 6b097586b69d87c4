#pragma once
// Checks on the program's files as the windows use them, shared by the tests of the build's files and of
// the installed ones: a text drawn in a face and whether a picture has ink.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

// One text drawn in black on white with font, on a canvas large enough for any single glyph.
inline QImage Render(const QFont& font, const QString& text) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(8, 8 + QFontMetrics(font).ascent(), text);
    return image;
}

inline bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}
