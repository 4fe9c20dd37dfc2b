#pragma once
#include <QElapsedTimer>

class QProgressBar;
class QWidget;

// What a long work shows of its progress. A progress bar repaints at once
// whenever its value changes, and on a work of thousands of small steps the
// repainting costs more than the steps. Through these a bar shows a new value
// at most once every kProgressInterval, and only when it differs from the value
// shown; a value held back is shown by a timer once the interval has passed
// (at the work's next turn of the event loop), and at once by ProgressShowNow,
// which the end of every long work does for the bars of its window, so the
// final value is always shown.
namespace data {

inline constexpr int kProgressInterval = 50;  // milliseconds

// Shows value on the bar, now or once the interval has passed.
void ProgressShow(QProgressBar& bar, int value);
// Shows the value held back, if any, at once.
void ProgressShowNow(QProgressBar& bar);
// ProgressShowNow on every progress bar inside the window.
void ProgressShowNowIn(QWidget& window);

// The pace of a display other than a bar (the import's report): Due until
// it is first shown, then again kProgressInterval after each showing.
class ProgressPace {
public:
    bool Due() const { return !sinceShown_.isValid() || sinceShown_.hasExpired(kProgressInterval); }
    void Shown() { sinceShown_.start(); }
    // Milliseconds until Due turns true.
    int Remaining() const;

private:
    QElapsedTimer sinceShown_;
};

}  // namespace data
