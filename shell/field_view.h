#pragma once

#include "exercise/field.h"

#include <QWidget>

class FieldEdge;

// Shows the exercise's field, each field pixel one whole block of device pixels, centred in the
// view (frontend/field_geometry.h): at whole scales it fills the view. Until the field's surface exists
// it paints nothing, so the window's background shows through.
class FieldView final : public QWidget {
    Q_OBJECT

public:
    explicit FieldView(QWidget* parent = nullptr);

    [[nodiscard]] exercise::Field& field() { return field_; }
    [[nodiscard]] const exercise::Field& field() const { return field_; }

    // Schedules a repaint of the box of field pixels that a command changed, and of nothing else.
    void showChanged(const exercise::Rect& changed);

    // The field's raster as it stands, without a copy, or a null image before its surface exists.
    [[nodiscard]] QImage rasterImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    exercise::Field field_;
    // Owned by the view, as its child object.
    FieldEdge* edge_ = nullptr;
};
