#pragma once
#include "import/run/Importazione.h"

#include <QString>

#include <optional>

namespace imports {

// The condominium's archive file nome.<Estensione> in its folder of the data
// folder, names matched without regard to case; none when either is missing.
std::optional<QString> FileCondominio(const Importazione& imp, const QString& nome);

}  // namespace imports
