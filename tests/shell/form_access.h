#pragma once

#include "field_view.h"
#include "unit1.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

// The window's controls as a user finds them: by the names the form gives them.
inline QPushButton& button(const TForm1& form, const char* name)
{
    return *form.findChild<QPushButton*>(name);
}

inline QLabel& label(const TForm1& form, const char* name)
{
    return *form.findChild<QLabel*>(name);
}

inline FieldView& fieldView(const TForm1& form)
{
    return *form.findChild<FieldView*>("Image1");
}

// What the field view shows, one pixel per field pixel whatever the screen's scale.
inline QImage shownField(const TForm1& form)
{
    QImage shown = fieldView(form).grab().toImage().scaled(200, 200).convertToFormat(QImage::Format_RGB888);
    shown.setDevicePixelRatio(1);
    return shown;
}
