#pragma once

namespace finditem {

// The control's parts are laid out in twips, at 15 twips to a pixel.
constexpr int twips(int value) { return (value + 7) / 15; }

}  // namespace finditem
