#pragma once
#include <functional>
#include <initializer_list>

namespace reports {

// A report's default page set-up: each setting in turn. One the printer
// refuses keeps its value, and the others still apply.
void ImpostaOgni(std::initializer_list<std::function<void()>> impostazioni);

}  // namespace reports
