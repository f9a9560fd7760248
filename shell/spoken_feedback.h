#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class Announcer;
class QAbstractButton;
class QWidget;

// What a screen-reader user hears and finds, as the window is told to: Qt's announcements for what
// it says, a field whose description is read when asked for, and buttons whose descriptions say
// the place (frontend/control_description.h). With no screen reader, it costs a step nothing.
class SpokenFeedback final : public QObject {
    Q_OBJECT

public:
    // The buttons that the layout marks describe the place, as place gives it.
    SpokenFeedback(QWidget& window, QWidget& field, std::function<std::string()> describeField,
                   std::function<std::string()> place);

    void say(const std::string& text);
    // The field and the place changed: the screen reader is told of the field's description,
    // and reads the buttons' new place when it asks for it.
    void fieldChanged();

private:
    QWidget& field_;
    std::function<std::string()> place_;
    std::string toldPlace_;
    std::vector<QAbstractButton*> placeButtons_;
    Announcer* announcer_ = nullptr;
};
