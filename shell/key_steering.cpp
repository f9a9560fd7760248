#include "key_steering.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

KeySteering::KeySteering(QWidget& window, const Arrows& arrows)
    : QObject(&window)
    , arrows_(arrows)
{
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool KeySteering::eventFilter(QObject* watched, QEvent* event)
{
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
