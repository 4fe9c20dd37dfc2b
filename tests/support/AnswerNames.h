#pragma once
#include "platform/dialogs/DialogService.h"

#include <ostream>

namespace dialogs {

// A test run once per answer of a box prints the answer by its name.
inline void PrintTo(Answer answer, std::ostream* out) {
    switch (answer) {
    case Answer::Ok: *out << "Ok"; return;
    case Answer::Cancel: *out << "Cancel"; return;
    case Answer::Abort: *out << "Abort"; return;
    case Answer::Retry: *out << "Retry"; return;
    case Answer::Ignore: *out << "Ignore"; return;
    case Answer::Yes: *out << "Yes"; return;
    case Answer::No: *out << "No"; return;
    }
    *out << int(answer);
}

}  // namespace dialogs
