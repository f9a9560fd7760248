#pragma once

#include "frontend/commands.h"

#include <QObject>

#include <utility>
#include <vector>

class QPushButton;
class QWidget;

// The arrow keys press their buttons wherever the focus is, each auto-repeated press once more;
// Enter presses the focused button, as Space does. It watches each control rather than taking the
// keys as shortcuts, which Qt matches before the accessibility bridge sees a key: so the screen
// reader hears the presses, and the controls never see the arrows.
class KeySteering final : public QObject {
    Q_OBJECT

public:
    using Arrows = std::vector<std::pair<int, QPushButton*>>;

    KeySteering(QWidget& window, Arrows arrows);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // An arrow key went down, or the last one held came up: a held key's steps are one burst.
    void arrowHeld(bool held);

private:
    Arrows arrows_;
    int held_ = 0;
};

// Qt's key for one of the front end's arrow keys.
[[nodiscard]] int qtKeyOf(frontend::ArrowKey key);
