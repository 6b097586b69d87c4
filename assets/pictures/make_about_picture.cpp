// Draws the about box's picture once, at build time, into a file of raw pixels that the program carries
// as a resource: the picture never changes, and drawing it (anti-aliased globe, arcs and title) or
// decoding it at every start would delay the splash. The file holds the rows of QImage::Format_RGB32.
//
//   make_about_picture FONT_FILE... OUTPUT
//
// The program's fonts are installed first, so that the title is in the program's own face; a font that
// cannot be installed fails the build rather than giving a picture with a substitute.
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "feedback/BoxPictures.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: make_about_picture FONT_FILE... OUTPUT\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    for (int i = 1; i < argc - 1; ++i) {
        if (QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[i])) < 0) {
            std::fprintf(stderr, "make_about_picture: cannot install the font %s\n", argv[i]);
            return 1;
        }
    }
    const QImage image = DrawAboutPicture().toImage().convertToFormat(QImage::Format_RGB32);
    QFile output(QString::fromLocal8Bit(argv[argc - 1]));
    const auto size = image.sizeInBytes();
    if (image.bytesPerLine() != image.width() * 4 || !output.open(QIODevice::WriteOnly) ||
        output.write(reinterpret_cast<const char*>(image.constBits()), size) != size || !output.flush()) {
        std::fprintf(stderr, "make_about_picture: cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
