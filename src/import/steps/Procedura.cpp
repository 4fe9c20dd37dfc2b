/*
 * Runs steps one at a time, so a failure passed to Esito inside one stops the next.
 */
#include "import/steps/Procedura.h"

namespace imports {

bool Procedura::Passi(std::initializer_list<data::Step> passi) {
    for (const data::Step& passo : passi) {
        if (fallita_) break;
        if (data::RunSteps(trap_, {passo}) == data::StepsEnd::Left) fallita_ = true;
    }
    return !fallita_;
}

}  // namespace imports
