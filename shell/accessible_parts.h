#pragma once

#include <QAccessibleWidget>

#include <functional>

class QLabel;

// What the window's parts tell a screen reader beyond what Qt's own interfaces say: the window is
// a frame, the field an image that describes itself, and each read-out a text with its number.
namespace accessible_parts {

// Puts the interface in place of the one Qt made or would make for its widget.
void expose(QAccessibleInterface* interface);

// The main window, as a frame named by its title.
[[nodiscard]] QAccessibleInterface* window(QWidget& window);

// The field, as an image whose description says what it shows.
[[nodiscard]] QAccessibleInterface* field(QWidget& view, std::function<QString()> description);

// A read-out: its text, through the text interface as well as its name.
[[nodiscard]] QAccessibleInterface* readOut(QLabel& label);

} // namespace accessible_parts
