#pragma once
#include <QHash>
#include <QSize>
#include <QString>

#include <memory>

// The sizes the forms layer measures once and keeps for the whole program,
// each cache bounded by the part that fills it: the bounding widths of list
// texts (TextWidths.h) and the sizes of grid header captions (GridHeader.h).
namespace forms::kept {

// By font key and text.
QHash<QString, int>& BoundingWidths();

// The sizes of captions by caption, one set for each orientation, style and font.
using CaptionSizes = QHash<QString, QSize>;
QHash<QString, std::shared_ptr<CaptionSizes>>& HeaderCaptionSizes();

}  // namespace forms::kept
