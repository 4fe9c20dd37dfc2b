#pragma once
#include <QColor>

class QWidget;

// Colours as the program stores and passes them: Windows colour values 0x00BBGGRR,
// or system colour references (high bit set, system colour index in the low byte)
// that resolve to the current palette.
namespace forms {

inline constexpr qint64 kColorRed = 255;                    // &HFF
inline constexpr qint64 kColorWhite = 0xFFFFFF;             // &HFFFFFF
inline constexpr qint64 kColorLocked = 0xC0FFFF;            // &HC0FFFF, pale yellow of read-only grid columns
inline constexpr qint64 kSysButtonFace = 0x8000000F;        // &H8000000F
inline constexpr qint64 kSysWindowBackground = 0x80000005;  // &H80000005
inline constexpr qint64 kSysWindowText = 0x80000008;        // &H80000008
inline constexpr qint64 kSysButtonText = 0x80000012;        // &H80000012
inline constexpr qint64 kSysInfoBackground = 0x80000018;    // &H80000018

// The colour a stored value stands for. A value read as a signed 32-bit number
// (as the settings keep it) is accepted too.
QColor ColorFromBgr(qint64 value);

// The stored value of a colour (0x00BBGGRR).
qint64 BgrFromColor(const QColor& color);

// Sets the back and fore colour of a control as the old controls had them: the
// editing surface of text boxes, lists and grids, the face of buttons and check
// boxes, the background of labels.
void SetControlColors(QWidget* control, const QColor& back, const QColor& fore);
QColor ControlBackColor(const QWidget* control);
QColor ControlForeColor(const QWidget* control);

}  // namespace forms
