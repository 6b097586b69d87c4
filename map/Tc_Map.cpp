/*
 * Builds the map window and passes its buttons' actions to the map view, which keeps the
 * projection, centre and zoom. The view answers changes with ViewChanged, and ShowStatus then
 * reads the projection back, so the status line also follows drags and the wheel. A coastline
 * problem found at construction stays in front of that text. Export has the view draw its current
 * projection again, into an SVG or an image of the view's own size.
 */
#include "map/Tc_Map.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "coordtext/AngleText.h"
#include "feedback/D_Erdisp.h"
#include "feedback/Exceptions.h"
#include "map/Coastlines.h"
#include "map/Tc_MapView.h"

namespace {

// Auto-exclusive buttons with the same parent form one group: checking one unchecks the others, so
// the three projections need no button group.
QToolButton* ModeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    return button;
}

// With auto-repeat a held button keeps emitting clicked, so the zoom goes on until it is released.
QToolButton* ZoomButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRepeat(true);
    return button;
}

// Gives an empty string when the dialog is cancelled. The chosen filter is not returned; the
// format follows from the name in ExportView.
QString AskExportName(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export Map"), QString(),
                                        QStringLiteral("PNG image (*.png);;SVG drawing (*.svg)"));
}

} // namespace

TMapWin::TMapWin(const std::string& coastFile, QWidget* parent)
    : QWidget(parent, Qt::Window), askName_(AskExportName) {
    setObjectName(QStringLiteral("xMapWin"));
    setWindowTitle(QStringLiteral("Map"));
    resize(800, 600);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    xGlobe = ModeButton("xGlobe", QStringLiteral("&Globe"), this);
    xFlat = ModeButton("xFlat", QStringLiteral("&Flat Map"), this);
    xMercator = ModeButton("xMercator", QStringLiteral("&Mercator"), this);
    xMercator->setToolTip(QStringLiteral("Chart: a constant course is a straight line"));
    xZoomIn = ZoomButton("xZoomIn", QStringLiteral("+"), this);
    xZoomOut = ZoomButton("xZoomOut", QStringLiteral("-"), this);
    xZoomIn->setToolTip(QStringLiteral("Zoom in"));
    xZoomOut->setToolTip(QStringLiteral("Zoom out"));
    xExport = new QPushButton(QStringLiteral("&Export..."), this);
    xExport->setObjectName(QStringLiteral("xExport"));
    row->addWidget(xGlobe);
    row->addWidget(xFlat);
    row->addWidget(xMercator);
    row->addSpacing(12);
    row->addWidget(xZoomOut);
    row->addWidget(xZoomIn);
    row->addStretch(1);
    row->addWidget(xExport);
    layout->addLayout(row);

    view_ = new TMapView(this);
    // The stretch of 1 gives the map the spare height when the window grows.
    layout->addWidget(view_, 1);
    xMapStatus = new QLabel(this);
    xMapStatus->setObjectName(QStringLiteral("xMapStatus"));
    layout->addWidget(xMapStatus);

    // Checked before the connections exist, so this calls nothing on the view.
    xGlobe->setChecked(true);
    // toggled is also emitted by the button being switched off, hence the test of on in these
    // three handlers.
    connect(xGlobe, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            view_->SetProjectionKind(ProjectionKind::Orthographic);
    });
    connect(xFlat, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            view_->SetProjectionKind(ProjectionKind::Equirectangular);
    });
    connect(xMercator, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            view_->SetProjectionKind(ProjectionKind::Mercator);
    });
    // The factors are reciprocal, so a click on each restores the zoom (2 to 2.5 and back to 2)
    // unless a zoom limit cuts one short.
    connect(xZoomIn, &QToolButton::clicked, this, [this] { view_->ZoomBy(1.25); });
    connect(xZoomOut, &QToolButton::clicked, this, [this] { view_->ZoomBy(0.8); });
    connect(xExport, &QPushButton::clicked, this, &TMapWin::ExportClick);
    connect(view_, &TMapView::ViewChanged, this, &TMapWin::ShowStatus);

    // The coastlines are read once; their absence is said once, in the status line, and the map goes on.
    Coastlines coast = LoadCoastlines(coastFile);
    if (!coast.Problem.empty())
        coastNote_ = QString::fromLatin1(NoCoastlinesText) + QString::fromStdString(coast.Problem);
    view_->SetCoastlines(std::move(coast.Lines));
    // SetCoastlines emits no ViewChanged, so the first text, with any coastline note, is written
    // here.
    ShowStatus();
}

TMapWin::~TMapWin() = default;

QString TMapWin::StatusText() const {
    return xMapStatus->text();
}

void TMapWin::ShowStatus() {
    const MapProjection p = view_->Projection();
    // Degrees are rounded to whole numbers, 51.48 giving 51. The zoom goes through ShownZoom, the
    // same rounding that decides whether the fine graticule is drawn.
    QString text = QStringLiteral("Centre %1, %2   Zoom %3")
                       .arg(std::lround(p.CentreLat() * DegreesPerRadian))
                       .arg(std::lround(p.CentreLon() * DegreesPerRadian))
                       .arg(ShownZoom(p.Zoom()), 0, 'f', 1);
    if (!coastNote_.isEmpty())
        text = coastNote_ + QStringLiteral("   ") + text;
    xMapStatus->setText(text);
}

bool TMapWin::ExportView(const QString& fileName) {
    const MapProjection p = view_->Projection();
    if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(fileName);
        svg.setSize(QSize(p.Width(), p.Height()));
        // A view box equal to the size makes one drawing unit one pixel of the view, so Render's
        // coordinates serve unchanged.
        svg.setViewBox(QRect(0, 0, p.Width(), p.Height()));
        svg.setTitle(QStringLiteral("Tellarc map"));
        QPainter painter;
        // The generator opens its file here, so a path that cannot be written shows up as a failed
        // begin.
        if (!painter.begin(&svg))
            return false;
        view_->Render(painter, p);
        return painter.end();
    }
    QImage image(p.Width(), p.Height(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved; an image should not be used
        // while a painter is still active on it.
        QPainter painter(&image);
        view_->Render(painter, p);
    }
    // The format is given explicitly, so a name with another ending still gets PNG data.
    return image.save(fileName, "PNG");
}

void TMapWin::ExportClick() {
    // Calling an empty std::function would throw, so a missing asker counts as a cancelled dialog.
    QString name = askName_ ? askName_(this) : QString();
    if (name.isEmpty())
        return;
    // "map" becomes "map.png", while "map.svg" is left as it is and selects the SVG branch.
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".png");
    if (!ExportView(name))
        DisplayError(Exception("Cannot write the map to " + name.toStdString()));
}
