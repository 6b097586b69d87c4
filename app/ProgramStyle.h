#pragma once
// The windows' style: the platform's default style, except for the icon of the extension button that a
// menu bar or tool bar shows when its items do not fit. The default style takes that icon from its image
// files, and the first such icon makes Qt open every image-format plugin (and the libraries behind them)
// while the main window's menu bar is built; the program's own pictures are PNG, which Qt reads without a
// plugin. Here the icon is a chevron drawn when it is painted, so the start opens no plugin for it. The
// same goes for the frame of a group box, which the Fusion style draws from a picture it reads without
// naming its format: here the same picture is read once as PNG and drawn the same way.
#include <QPixmap>
#include <QProxyStyle>

class TProgramStyle : public QProxyStyle {
public:
    TProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // The Fusion style's group box frame, read when first drawn; null when the base style is another.
    mutable QPixmap groupBoxFrame_;
    mutable bool groupBoxFrameRead_ = false;
};
