#include "reports/PageSetup.h"

#include "platform/printer/Error.h"

namespace reports {

void ImpostaOgni(std::initializer_list<std::function<void()>> impostazioni) {
    for (const auto& impostazione : impostazioni) {
        try {
            impostazione();
        } catch (const printer::Error&) {
            // Refused by the printer: the setting keeps its value.
        }
    }
}

}  // namespace reports
