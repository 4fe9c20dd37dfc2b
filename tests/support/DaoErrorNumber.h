#pragma once
#include "platform/dao/DaoError.h"

#include <functional>

// The engine's number of the DaoError an action throws; 0 when it throws none.
inline long DaoErrorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const dao::DaoError& e) {
        return e.Number();
    }
    return 0;
}
