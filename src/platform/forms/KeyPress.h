#pragma once
#include <QKeyEvent>

#include <optional>

// The key filters of the program see typed characters only, as the old
// key-press event did: printable characters, Backspace (8), Enter (13) and Esc
// (27). Shortcuts, pasting and cursor keys never reach them, so pasted text passes.
namespace forms {

// The code of the character the key types, or none when it types nothing a filter sees.
std::optional<int> KeyAsciiOf(const QKeyEvent& event);

// The same key event typing another character instead.
QKeyEvent Retyped(const QKeyEvent& event, int keyAscii);

// Runs a key filter over a key event: `raise` gets the code by reference.
// Returns none when the event goes on unchanged, 0 when the filter swallowed it,
// or the code that replaced it.
template <typename Raise>
std::optional<int> FilterKey(const QKeyEvent& event, Raise&& raise) {
    const std::optional<int> typed = KeyAsciiOf(event);
    if (!typed) return std::nullopt;
    int keyAscii = *typed;
    raise(keyAscii);
    if (keyAscii == *typed) return std::nullopt;
    return keyAscii;
}

}  // namespace forms
