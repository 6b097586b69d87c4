#pragma once
// Checks on the program's files as the windows use them, shared by the tests of the build's files and of
// the installed ones: a text drawn in a face, whether a picture has ink, whether the cue files are read.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSoundEffect>
#include <QString>

#include "feedback/Cues.h"
#include "feedback/QtSoundService.h"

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

// Waits until every cue file the service holds has been read or refused. Qt reads them in a thread of
// its own and loses what it is still reading when the effects go, which the leak checker reports.
inline bool Loaded(const QtSoundService& service) {
    for (int n = 1; n <= CueCount(); ++n)
        if (const QSoundEffect* effect = service.Effect(CueFileName(n)))
            if (effect->status() == QSoundEffect::Loading || effect->status() == QSoundEffect::Null)
                return false;
    return true;
}
