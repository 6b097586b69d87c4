#include "app/ProgramStyle.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <qdrawutil.h>

namespace {

// Two chevrons pointing the way the hidden items lie: right (or left, right to left) for a horizontal
// bar, down for a vertical one. Painted at whatever size is asked, in the palette's text colour.
class ExtensionIconEngine : public QIconEngine {
public:
    enum Direction { Right, Left, Down };
    explicit ExtensionIconEngine(Direction direction) : direction_(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal side = std::min(rect.width(), rect.height());
        // The chevrons in a square of 16 units centred in the rectangle.
        const qreal unit = side / 16.0;
        QPainterPath path;
        for (const qreal at : {4.0, 8.5}) {
            path.moveTo(at, 4.5);
            path.lineTo(at + 3.5, 8);
            path.lineTo(at, 11.5);
        }
        QTransform transform;
        transform.translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        transform.scale(unit, unit);
        if (direction_ == Left) {
            transform.translate(16, 0);
            transform.scale(-1, 1);
        } else if (direction_ == Down) {
            transform.translate(16, 0);
            transform.rotate(90);
        }
        const QPalette palette;
        const QColor colour = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                            QPalette::WindowText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(colour, 1.5 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(transform.map(path));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ExtensionIconEngine(direction_); }

private:
    Direction direction_;
};

} // namespace

// The frame picture of the Fusion style's group boxes, its border width, and the space the style leaves
// above the frame.
constexpr char FusionGroupBoxFrame[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int FusionGroupBoxBorder = 6;
constexpr int FusionGroupBoxTopMargin = 3;

// No base style named: the proxy takes the platform's default one.
TProgramStyle::TProgramStyle() = default;

void TProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == PE_FrameGroupBox) {
        if (!groupBoxFrameRead_) {
            groupBoxFrameRead_ = true;
            if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
                QImageReader reader(QString::fromLatin1(FusionGroupBoxFrame), "png");
                reader.setAutoDetectImageFormat(false);
                groupBoxFrame_ = QPixmap::fromImage(reader.read());
            }
        }
        if (!groupBoxFrame_.isNull()) {
            // As the Fusion style: below the title, or nearly at the top for a box with neither a title
            // nor a check box.
            int top = FusionGroupBoxTopMargin;
            const auto* box = qobject_cast<const QGroupBox*>(widget);
            if (!box || box->isCheckable() || !box->title().isEmpty())
                top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
            const QMargins border(FusionGroupBoxBorder, FusionGroupBoxBorder, FusionGroupBoxBorder,
                                  FusionGroupBoxBorder);
            qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), border, groupBoxFrame_);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QIcon TProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        const bool rightToLeft = option
                                     ? option->direction == Qt::RightToLeft
                                     : (widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft());
        return QIcon(
            new ExtensionIconEngine(rightToLeft ? ExtensionIconEngine::Left : ExtensionIconEngine::Right));
    }
    if (icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new ExtensionIconEngine(ExtensionIconEngine::Down));
    return QProxyStyle::standardIcon(icon, option, widget);
}
