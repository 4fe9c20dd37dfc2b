#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace data {
class ChildForm;
}

namespace shell {

// Puts a child window into a frame of the client area, closed with it. A
// window of fixed border gets a small caption bar with its close box and no
// minimise or maximise box, and is never maximised: the area would otherwise
// maximise it whenever it took over from a maximised window, and give that
// one back its normal size.
QMdiSubWindow* AddChildFrame(QMdiArea& area, data::ChildForm& form);

}  // namespace shell
