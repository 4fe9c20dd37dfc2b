#pragma once
#include "platform/forms/GridHeader.h"

#include <QString>

namespace forms {

// The column header of a grid, with a band over the column captions that names
// one part of the grid ("Unità immobiliari" over the frozen columns,
// "Proprietari/Inquilini" over the columns that scroll). The band starts at a
// given distance from the header's left edge and stays in place while the
// columns scroll under it. Without a caption it is a plain header.
class GridBandHeader : public GridHeader {
    Q_OBJECT
public:
    explicit GridBandHeader(QWidget* parent = nullptr);

    void setBand(const QString& caption, int left = 0);
    const QString& BandCaption() const { return caption_; }
    // Where the band is drawn in the header; empty without a caption.
    QRect BandRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int bandHeight() const;

    QString caption_;
    int left_ = 0;
};

}  // namespace forms
