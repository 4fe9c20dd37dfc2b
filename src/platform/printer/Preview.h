#pragma once

#include "platform/printer/Document.h"

#include <QAbstractScrollArea>
#include <QRectF>

namespace printer {

// Zoom modes of the preview.
enum ZoomModes { ZoomPercent = 0, ZoomMultiplePages = 1, ZoomTwoPages = 2, ZoomWholePage = 3, ZoomPageWidth = 4 };

// The report windows' preview control. It owns the window's one document,
// which the window builds, prints and saves as files through document(), and
// shows it page by page. Painting draws the pages already built; it never lays
// the document out again. Page Up / Page Down / Home / End move through the
// pages; every key with a character (Esc is 27, Enter 13) is also reported by
// KeyPress.
//
//   printer::Preview& vspRpt = ...;
//   printer::Document& doc = vspRpt.document();
//   doc.StartDoc();
//   doc.Paragraph("Ripartizione");
//   doc.EndDoc();                        // the preview shows the new pages
//   doc.PrintDoc(true);                  // the same pages on the printer
//   doc.Export(path, printer::FormatNone);
class Preview : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit Preview(QWidget* parent = nullptr);

    Document& document() { return document_; }
    const Document& document() const { return document_; }

    int PreviewPage() const { return previewPage_; }  // from 1
    void setPreviewPage(int page);
    int ZoomMode() const { return zoomMode_; }
    void setZoomMode(int mode);
    int Zoom() const { return zoom_; }  // percentage, for ZoomPercent
    void setZoom(int percent);
    void ScrollIntoView(const QRectF& rect);  // twips on the page shown
    void Refresh();

    // PreviewPage, ZoomMode and Zoom by name, and the document's settings.
    QVariant ReadProperty(const QString& name) const;
    void WriteProperty(const QString& name, const QVariant& value);

    // Screen pixels per twip at the current zoom.
    double scale() const { return scale_; }

signals:
    void KeyPress(int charCode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pagesChanged();
    QSizeF pageSize(int index) const;
    std::vector<int> shownPages() const;
    int columns() const;
    void relayoutView();
    QPointF pageOrigin(int slot) const;

    Document document_;
    int previewPage_ = 1;
    int zoomMode_ = ZoomWholePage;
    int zoom_ = 100;
    double scale_ = 0.05;
};

}  // namespace printer
