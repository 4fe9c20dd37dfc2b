#pragma once

#include "platform/printer/Document.h"

#include <QAbstractScrollArea>
#include <QRectF>

namespace printer {

// Zoom modes of the preview.
enum ZoomModes { ZoomPercent = 0, ZoomMultiplePages = 1, ZoomTwoPages = 2, ZoomWholePage = 3, ZoomPageWidth = 4 };

// The report windows' preview control: a document (built, printed and
// exported through the members of Document) shown page by page. Painting
// draws the pages already built; it never lays the document out again.
// Page Up / Page Down / Home / End move through the pages; every key with a
// character (Esc is 27, Enter 13) is also reported by KeyPress.
class Preview : public QAbstractScrollArea, public Document {
    Q_OBJECT

public:
    explicit Preview(QWidget* parent = nullptr);

    int PreviewPage() const { return previewPage_; }  // from 1
    void setPreviewPage(int page);
    int ZoomMode() const { return zoomMode_; }
    void setZoomMode(int mode);
    int Zoom() const { return zoom_; }  // percentage, for ZoomPercent
    void setZoom(int percent);
    void ScrollIntoView(const QRectF& rect);  // twips on the page shown
    void Refresh();

    // PreviewPage, ZoomMode and Zoom by name as well.
    QVariant ReadProperty(const QString& name) const override;
    void WriteProperty(const QString& name, const QVariant& value) override;

    // Screen pixels per twip at the current zoom.
    double scale() const { return scale_; }

signals:
    void KeyPress(int charCode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void DocumentChanged() override;
    void OverlayChanged(int index) override;

private:
    QSizeF pageSize(int index) const;
    std::vector<int> shownPages() const;
    int columns() const;
    void relayoutView();
    QPointF pageOrigin(int slot) const;

    int previewPage_ = 1;
    int zoomMode_ = ZoomWholePage;
    int zoom_ = 100;
    double scale_ = 0.05;
};

}  // namespace printer
