#pragma once

namespace water::readings {

// What became of the write of a grid's row to the record it stands for.
enum class EsitoRiga {
    Scritta,   // written
    Fallita,   // an error, reported under the procedure's name: nothing written
};

}  // namespace water::readings
