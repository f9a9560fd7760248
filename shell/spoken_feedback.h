#pragma once

#include "frontend/field_summary.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

class Announcer;
class QLabel;
class QWidget;

// What a screen-reader user hears and finds after each command: the position once a burst of
// steps pauses, the start and the target after a set-up, the mark after a result, and a field
// whose description follows every command. With no screen reader, a command costs it a few stores.
class SpokenFeedback final : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QWidget& window;
        QWidget& field;
        QLabel& xCaption;
        QLabel& xReadOut;
        QLabel& yCaption;
        QLabel& yReadOut;
    };

    explicit SpokenFeedback(const Parts& parts);

    void setUp(std::int32_t x, std::int32_t y);
    void stepped(std::int32_t x, std::int32_t y);
    void markedResult(std::int32_t x, std::int32_t y);
    // While an arrow key is held its steps are one burst, however long the X server waits before
    // it repeats the key.
    void arrowHeld(bool held);

private:
    void stepsPaused();
    void announceNow(const std::string& text);
    void fieldChanged();

    QWidget& field_;
    Announcer* announcer_ = nullptr;
    frontend::FieldSummary summary_;
    QTimer stepsPaused_;
    bool arrowHeld_ = false;
    bool stepUnsaid_ = false;
};
