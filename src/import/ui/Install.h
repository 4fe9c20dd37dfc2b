#pragma once

// The imports' part of the composition root: each archive's import window
// registered for the tools menu with its steps.
namespace imports {

void Install();

}  // namespace imports
