#include "feedback/BoxPictures.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QResource>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

QPixmap Transparent(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A globe seen from above latitude ViewLatitude on the meridian 0, drawn in orthographic projection.
// Points are (latitude, longitude) in degrees; the picture's y axis points down.
struct Globe {
    static constexpr double ViewLatitude = 28.0;
    static constexpr double ViewLongitude = -10.0;
    static constexpr double Degree = 3.14159265358979323846 / 180.0;
    QPointF centre;
    double radius;

    // Returns false for a point on the far side.
    bool Project(double latitude, double longitude, QPointF& at) const {
        const double phi = latitude * Degree;
        const double lambda = (longitude - ViewLongitude) * Degree;
        const double phi0 = ViewLatitude * Degree;
        const double facing =
            std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lambda);
        const double x = std::cos(phi) * std::sin(lambda);
        const double y = std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(lambda);
        at = QPointF(centre.x() + radius * x, centre.y() - radius * y);
        return facing >= 0.0;
    }

    // Draws the visible pieces of a line given by its points.
    void DrawLine(QPainter& painter, const std::vector<std::pair<double, double>>& points) const {
        QPainterPath path;
        bool drawing = false;
        for (const auto& [latitude, longitude] : points) {
            QPointF at;
            if (Project(latitude, longitude, at)) {
                if (drawing)
                    path.lineTo(at);
                else
                    path.moveTo(at);
                drawing = true;
            } else {
                drawing = false;
            }
        }
        painter.drawPath(path);
    }
};

// Points of the shorter great arc from a to b (latitude, longitude in degrees), through unit vectors.
std::vector<std::pair<double, double>> ArcPoints(double lat1, double lon1, double lat2, double lon2,
                                                 int steps) {
    const double d = Globe::Degree;
    const double a[3] = {std::cos(lat1 * d) * std::cos(lon1 * d), std::cos(lat1 * d) * std::sin(lon1 * d),
                         std::sin(lat1 * d)};
    const double b[3] = {std::cos(lat2 * d) * std::cos(lon2 * d), std::cos(lat2 * d) * std::sin(lon2 * d),
                         std::sin(lat2 * d)};
    const double omega = std::acos(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double ka = std::sin((1 - t) * omega) / std::sin(omega);
        const double kb = std::sin(t * omega) / std::sin(omega);
        const double p[3] = {ka * a[0] + kb * b[0], ka * a[1] + kb * b[1], ka * a[2] + kb * b[2]};
        points.emplace_back(std::atan2(p[2], std::hypot(p[0], p[1])) / d, std::atan2(p[1], p[0]) / d);
    }
    return points;
}

// A white "?" drawn with strokes, fitting a 32 x 32 icon.
void DrawQuestionMark(QPainter& painter) {
    QPen pen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(11.0, 12.5);
    hook.cubicTo(11.0, 6.5, 21.0, 6.5, 21.0, 12.0);
    hook.cubicTo(21.0, 15.5, 16.0, 16.0, 16.0, 19.5);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16.0, 24.5), 2.2, 2.2);
}

// The blue disc of the question and information icons, its sign still to be drawn on it.
void DrawBlueDisc(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(12.0, 10.0), 20.0);
    fill.setColorAt(0.0, QColor(110, 160, 255));
    fill.setColorAt(1.0, QColor(0, 40, 160));
    painter.setPen(QPen(QColor(0, 20, 90), 1.2));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(1.5, 1.5, 29.0, 29.0));
}

} // namespace

QPixmap QuestionIcon() {
    QPixmap pixmap = Transparent(BoxIconSize, BoxIconSize);
    QPainter painter(&pixmap);
    DrawBlueDisc(painter);
    DrawQuestionMark(painter);
    return pixmap;
}

// The question's disc with a white "i" in place of the question mark.
QPixmap InformationIcon() {
    QPixmap pixmap = Transparent(BoxIconSize, BoxIconSize);
    QPainter painter(&pixmap);
    DrawBlueDisc(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16.0, 9.0), 2.4, 2.4);
    painter.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16.0, 14.5), QPointF(16.0, 24.0));
    return pixmap;
}

QPixmap ErrorIcon() {
    QPixmap pixmap = Transparent(BoxIconSize, BoxIconSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // An octagon, the shape of a stop sign, with a white rim and a white "!".
    QPolygonF octagon;
    const double c = 16.0;
    const double r = 15.0;
    for (int i = 0; i < 8; ++i) {
        const double angle = (22.5 + 45.0 * i) * Globe::Degree;
        octagon << QPointF(c + r * std::cos(angle), c + r * std::sin(angle));
    }
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(210, 0, 0));
    painter.drawPolygon(octagon);
    painter.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16.0, 8.0), QPointF(16.0, 18.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16.0, 24.0), 2.4, 2.4);
    return pixmap;
}

QPixmap AboutPicture() {
    // The build's drawing as raw rows of 32-bit pixels (0xffRRGGBB), stored uncompressed: nothing to
    // decode at start-up.
    const QResource built(QString::fromLatin1(AboutPictureResource));
    QImage image(AboutPictureWidth, AboutPictureHeight, QImage::Format_RGB32);
    if (!built.isValid() || built.compressionAlgorithm() != QResource::NoCompression ||
        built.size() != image.sizeInBytes())
        return DrawAboutPicture();
    std::memcpy(image.bits(), built.data(), static_cast<std::size_t>(image.sizeInBytes()));
    return QPixmap::fromImage(std::move(image));
}

QPixmap DrawAboutPicture() {
    QPixmap pixmap(AboutPictureWidth, AboutPictureHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Paper: light at the top, where the version labels stand, darkening towards the globe.
    QLinearGradient paper(0, 0, 0, AboutPictureHeight);
    paper.setColorAt(0.0, QColor(250, 248, 236));
    paper.setColorAt(1.0, QColor(214, 222, 232));
    painter.fillRect(pixmap.rect(), paper);

    // The program's name, top left.
    QFont title(QStringLiteral("Q Thick"));
    title.setPixelSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0, 0, 110));
    painter.drawText(QRect(8, 6, 184, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tellarc"));
    painter.setPen(QPen(QColor(0, 0, 110), 1.0));
    painter.drawLine(QPointF(9.5, 44.5), QPointF(190.5, 44.5));

    const Globe globe{QPointF(100.0, 156.0), 66.0};

    // Shadow and sea.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 40, 50));
    painter.drawEllipse(globe.centre + QPointF(4.0, 5.0), globe.radius, globe.radius);
    QRadialGradient sea(globe.centre + QPointF(-22.0, -26.0), globe.radius * 1.6);
    sea.setColorAt(0.0, QColor(150, 200, 255));
    sea.setColorAt(0.55, QColor(40, 100, 200));
    sea.setColorAt(1.0, QColor(8, 30, 100));
    painter.setBrush(sea);
    painter.drawEllipse(globe.centre, globe.radius, globe.radius);

    // Graticule every 30 degrees; the equator a little stronger.
    painter.setBrush(Qt::NoBrush);
    for (int latitude = -60; latitude <= 60; latitude += 30) {
        painter.setPen(QPen(QColor(220, 235, 255, latitude == 0 ? 230 : 140), latitude == 0 ? 1.3 : 0.8));
        std::vector<std::pair<double, double>> points;
        for (int longitude = -180; longitude <= 180; longitude += 3)
            points.emplace_back(latitude, longitude);
        globe.DrawLine(painter, points);
    }
    painter.setPen(QPen(QColor(220, 235, 255, 140), 0.8));
    for (int longitude = -180; longitude < 180; longitude += 30) {
        std::vector<std::pair<double, double>> points;
        for (int latitude = -90; latitude <= 90; latitude += 3)
            points.emplace_back(latitude, longitude);
        globe.DrawLine(painter, points);
    }
    painter.setPen(QPen(QColor(10, 20, 60), 1.2));
    painter.drawEllipse(globe.centre, globe.radius, globe.radius);

    // The great arc between two fixes, with the fixes marked.
    const double fromLat = 52.0, fromLon = -48.0, toLat = -8.0, toLon = 34.0;
    painter.setPen(QPen(QColor(255, 210, 40), 3.0, Qt::SolidLine, Qt::RoundCap));
    globe.DrawLine(painter, ArcPoints(fromLat, fromLon, toLat, toLon, 60));
    painter.setPen(QPen(QColor(200, 0, 0), 1.4, Qt::SolidLine, Qt::RoundCap));
    globe.DrawLine(painter, ArcPoints(fromLat, fromLon, toLat, toLon, 60));
    for (const auto& [latitude, longitude] : {std::pair{fromLat, fromLon}, std::pair{toLat, toLon}}) {
        QPointF at;
        if (globe.Project(latitude, longitude, at)) {
            painter.setPen(QPen(Qt::black, 1.0));
            painter.setBrush(QColor(255, 60, 40));
            painter.drawEllipse(at, 3.5, 3.5);
        }
    }

    // Frame line of the picture.
    painter.setPen(QPen(QColor(90, 100, 120), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, AboutPictureWidth - 1.0, AboutPictureHeight - 1.0));
    return pixmap;
}
