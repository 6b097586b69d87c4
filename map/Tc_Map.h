#pragma once
// TMapWin, the map window: the map (TMapView) under a row of controls (globe, flat map or Mercator chart,
// zoom, export) and a status line. It reads the coastline file once when it is made; without the file, or
// with a broken one, the map works without coastlines and the status line says so.

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QToolButton;
class TMapView;

class TMapWin : public QWidget {
    Q_OBJECT

public:
    // coastFile: the path of the coastline file (CoastlineFileName beside the program).
    explicit TMapWin(const std::string& coastFile, QWidget* parent = nullptr);
    ~TMapWin() override;

    TMapView* View() const { return view_; }

    // Writes the current view as a picture: SVG when the name ends in ".svg" (any case), PNG otherwise.
    // Returns false when the file could not be written.
    bool ExportView(const QString& fileName);
    // What "Export..." asks for the file name (tests answer it); an empty result cancels.
    using NameAsker = std::function<QString(QWidget* parent)>;
    void SetExportNameAsker(NameAsker asker) { askName_ = std::move(asker); }

    // The text of the status line.
    QString StatusText() const;

    static constexpr char NoCoastlinesText[] = "Coastlines are missing: ";

    QToolButton* xGlobe;
    QToolButton* xFlat;
    QToolButton* xMercator;
    QToolButton* xZoomIn;
    QToolButton* xZoomOut;
    QPushButton* xExport;
    QLabel* xMapStatus;

private:
    void ExportClick();
    void ShowStatus();

    TMapView* view_;
    QString coastNote_;
    NameAsker askName_;
};
