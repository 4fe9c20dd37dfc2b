#pragma once
#include <QString>
#include <QStringList>

class QProgressBar;
class QWidget;

// The common look of the program's windows: where a child window opens, the
// gradient backgrounds, the progress bars of long jobs and the header line of
// the data windows.
namespace data {

class DataForm;

// The windows are designed in twips, 15 to a pixel of the screen: the nearest
// whole number of pixels.
int TwipsToPixels(double twips);

// The number of colours the display can show: 2 to the bits per pixel, times
// the planes (one on every display Qt drives).
class SysInfo {
public:
    double SysColors() const;
};

// Paints the window's background as a vertical gradient by colour code (bit 4
// blue, 1 red, 2 green fading from full at the top to black; 32, 16, 8 the
// same channels rising), kept by the window until the next call. The code is
// 4 when missing or empty. On a display of 256 colours or fewer the window
// gets the plain dark blue &HC00000 instead. A window of no height keeps its
// colour; errors end the drawing silently.
void DrawGradient(QWidget& window, const QString& code = QString());
void DrawGradient(QWidget& window, int code, double sysColors);

// Places a child window that has just been loaded: maximized when the option
// WindowMaximized is on, else cascaded with the others when WindowCascade is
// on, and then centred unless doNotCenter.
void FormPosition(QWidget& window, bool doNotCenter = false);
// Centres the window in the main window's client area, after cascading the
// child windows when cascadeFirst.
void FormCenter(QWidget& window, bool cascadeFirst = false);

// Switches on the window's resizer: its fonts follow its size when the option
// WindowResizeFonts is on, else only the layout does.
void ElasticInitialize(QWidget& window);

// Minimum 0, maximum 100, value at the minimum, shown at once.
void ProgressReset(QProgressBar& bar);
// Counts one more item (unless doNotCount) and shows maximum x counter \ total
// at the pace of ProgressShow (data/ui/ProgressDisplay.h).
// A total of 0 raises division by zero (11) to the caller.
void ProgressStep(QProgressBar& bar, int& counter, int total, bool doNotCount = false);

// lblTestata of the data window gets Arial 10 bold.
void SetTestataFont(DataForm& window);
// Writes the header line of a data window: the non-empty parts joined by
// " / ", shortened with "..." to 80 % of picTestata's inner width: the start
// of a single part is kept, the end of several. A caption of 6 characters or
// fewer is never shortened. Nothing for a window that declared no header.
// The window keeps the parts (TestataParts) for a later fitting.
void SetTestata(DataForm& window, const QStringList& parts);

}  // namespace data
