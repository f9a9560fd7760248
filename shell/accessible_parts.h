#pragma once

#include <QAccessibleWidget>

#include <functional>

class QAbstractButton;
class QLabel;

// What the window's parts tell a screen reader beyond what Qt's own interfaces say: the window is
// a frame, the field an image that describes itself, each read-out a text with its number, and
// each button a button with the description that the window gives it.
namespace accessible_parts {

// The main window, as a frame named by its title.
void exposeWindow(QWidget& window);

// The field, as an image whose description says what it shows.
void exposeField(QWidget& view, std::function<QString()> description);

// A push button whose description is asked for only when a client reads it. Qt's own sends an
// event at every change of a description, which a screen reader speaks for the focused button:
// this sends none.
void exposeButton(QAbstractButton& button, std::function<QString()> description);

// A read-out: its text, through the text interface as well as its name.
void exposeReadOut(QLabel& label);

} // namespace accessible_parts
