#pragma once

#include "frontend/commands.h"
#include "frontend/narration.h"

#include <QObject>
#include <QTimer>

class Announcer;
class QLabel;
class QWidget;

// What a screen-reader user hears and finds after each command, as the front end's narration
// has it: Qt's announcements for what it says, and a field whose description follows every
// command. With no screen reader, a command costs it a few stores.
class SpokenFeedback final : public QObject {
    Q_OBJECT

public:
    SpokenFeedback(QWidget& window, QWidget& field);

    void commandRan(frontend::Command command, const frontend::Shown& shown);
    // While an arrow key is held its steps are one burst, however long the X server waits before
    // it repeats the key.
    void arrowHeld(bool held);

private:
    void announceDue();
    void fieldChanged();

    QWidget& field_;
    Announcer* announcer_ = nullptr;
    frontend::Narration narration_;
    QTimer due_;
};
