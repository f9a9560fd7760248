#include "key_steering.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <utility>

KeySteering::KeySteering(QWidget& window, Arrows arrows)
    : QObject(&window)
    , arrows_(std::move(arrows))
{
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool KeySteering::eventFilter(QObject* watched, QEvent* event)
{
    // A key that comes up in another window never comes up here.
    if (event->type() == QEvent::WindowDeactivate && held_ > 0) {
        held_ = 0;
        emit arrowHeld(false);
    }
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = std::any_of(arrows_.begin(), arrows_.end(),
                                       [&](const auto& entry) { return entry.first == key->key(); });
        if (arrow && !key->isAutoRepeat() && held_ > 0 && --held_ == 0) {
            emit arrowHeld(false);
        }
        return arrow;
    }
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's arrows count as arrows; with Shift or Ctrl a key is another key.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    for (const auto& [arrow, button] : arrows_) {
        if (key->key() == arrow) {
            if (!key->isAutoRepeat() && held_++ == 0) {
                emit arrowHeld(true);
            }
            button->click();
            return true;
        }
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            button->click();
            return true;
        }
    }
    return false;
}

int qtKeyOf(frontend::ArrowKey key)
{
    switch (key) {
    case frontend::ArrowKey::Up:
        return Qt::Key_Up;
    case frontend::ArrowKey::Down:
        return Qt::Key_Down;
    case frontend::ArrowKey::Left:
        return Qt::Key_Left;
    case frontend::ArrowKey::Right:
        return Qt::Key_Right;
    }
    return Qt::Key_unknown;
}
