#pragma once

#include "exercise/commands.h"

#include <QLabel>
#include <QString>

// A read-out shown in a label that grows and shrinks with its text, as the window has no layout
// to do that for it.
class LabelReadOut final : public exercise::ReadOut {
public:
    explicit LabelReadOut(QLabel& label)
        : label_(label)
    {
    }

    void setCaption(const std::string& text) override
    {
        label_.setText(QString::fromStdString(text));
        label_.adjustSize();
    }

private:
    QLabel& label_;
};
