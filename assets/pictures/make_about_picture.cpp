// Draws the about box's picture once, at build time, into a PNG that the program carries as a resource:
// the picture never changes, and drawing it (anti-aliased globe, arcs and title) at every start would
// delay the splash.
//
//   make_about_picture FONT_FILE... OUTPUT
//
// The program's fonts are installed first, so that the title is in the program's own face; a font that
// cannot be installed fails the build rather than giving a picture with a substitute.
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
    const QString output = QString::fromLocal8Bit(argv[argc - 1]);
    if (!DrawAboutPicture().toImage().save(output, "PNG")) {
        std::fprintf(stderr, "make_about_picture: cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
