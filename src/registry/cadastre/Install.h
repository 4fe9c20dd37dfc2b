#pragma once

namespace registry::cadastre {

// Registers the cadastral group and category windows with their filters.
void Install();

}  // namespace registry::cadastre
