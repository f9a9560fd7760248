#pragma once

#include <QObject>

#include <functional>
#include <string>

class Announcer;
class QWidget;

// What a screen-reader user hears and finds, as the window is told to: Qt's announcements for what
// it says, and a field whose description is read when asked for. With no screen reader, it costs
// a command nothing.
class SpokenFeedback final : public QObject {
    Q_OBJECT

public:
    SpokenFeedback(QWidget& window, QWidget& field, std::function<std::string()> describeField);

    void say(const std::string& text);
    void fieldChanged();

private:
    QWidget& field_;
    Announcer* announcer_ = nullptr;
};
