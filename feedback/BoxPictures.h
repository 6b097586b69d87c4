#pragma once
// The pictures of the feedback windows, drawn by our own code: the question box's icons for a question
// and for a notice, the error box's icon (all 32 x 32) and the about picture (200 x 230, a globe with a
// great arc between two fixes).

#include <QPixmap>

inline constexpr int BoxIconSize = 32;
inline constexpr int AboutPictureWidth = 200;
inline constexpr int AboutPictureHeight = 230;

QPixmap QuestionIcon();
QPixmap InformationIcon();
QPixmap ErrorIcon();
// The resource that holds the about picture as the build drew it: the rows of its pixels as
// QImage::Format_RGB32 keeps them, without padding.
inline constexpr char AboutPictureResource[] = ":/pictures/about.rgb32";
// The about picture as the build drew it, or drawn now should the resource be missing.
QPixmap AboutPicture();
// Draws the about picture; its title is in the face "Q Thick". The build calls it once.
QPixmap DrawAboutPicture();
