#pragma once
#include <QString>

#include <exception>

namespace data {

// Reports an error in flight under Contesto, in the error box and the log, as
// a trapped step's error is, and returns the answer; for the errors whose step
// cannot simply run again: one caught where it left an event handler (the
// handler is left whatever the answer), a commit that lost its unit of work.
short ReportError(const QString& Contesto, std::exception_ptr error);

}  // namespace data
