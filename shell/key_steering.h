#pragma once

#include "frontend/commands.h"

#include <QObject>

class QWidget;

// Hands the arrow keys to the window wherever the focus is, each auto-repeated press once more, and
// the key that asks where the object is, once for each press; tells it when it loses the focus; Enter presses the focused button, as Space does. It watches
// each control rather than taking the keys as shortcuts, which Qt matches before the accessibility
// bridge sees a key: so the screen reader hears the keys, and the controls never see the arrows.
class KeySteering final : public QObject {
    Q_OBJECT

public:
    // whereKey is Qt's code of the key that asks where the object is; Qt::Key_unknown for none.
    KeySteering(QWidget& window, int whereKey);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void arrowDown(frontend::ArrowKey key);
    void arrowUp(frontend::ArrowKey key);
    void whereAsked();
    // A key that comes up in another window never comes up here.
    void focusLost();

private:
    int whereKey_;
};
