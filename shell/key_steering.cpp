#include "key_steering.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace {

std::optional<frontend::ArrowKey> arrowKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
        return frontend::ArrowKey::Up;
    case Qt::Key_Down:
        return frontend::ArrowKey::Down;
    case Qt::Key_Left:
        return frontend::ArrowKey::Left;
    case Qt::Key_Right:
        return frontend::ArrowKey::Right;
    default:
        return std::nullopt;
    }
}

} // namespace

KeySteering::KeySteering(QWidget& window, int whereKey)
    : QObject(&window)
    , whereKey_(whereKey)
{
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool KeySteering::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        emit focusLost();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto arrow = arrowKeyOf(key->key());
    if (event->type() == QEvent::KeyRelease) {
        // The X server repeats a held key as a release and a press, each marked auto-repeated:
        // that release is none.
        if (arrow && !key->isAutoRepeat()) {
            emit arrowUp(*arrow);
        }
        return arrow.has_value() || key->key() == whereKey_;
    }
    // The keypad's arrows count as arrows; with Shift or Ctrl a key is another key.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    if (arrow) {
        emit arrowDown(*arrow);
        return true;
    }
    // Once for each press: a held key does not say it again and again.
    if (key->key() == whereKey_) {
        if (!key->isAutoRepeat()) {
            emit whereAsked();
        }
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            button->click();
            return true;
        }
    }
    return false;
}
