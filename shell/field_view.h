#pragma once

#include "exercise/field.h"

#include <QWidget>

// Shows the exercise's field unscaled at its top-left corner. Until the field's surface exists
// it paints nothing, so the window's background shows through.
class FieldView final : public QWidget {
    Q_OBJECT

public:
    explicit FieldView(QWidget* parent = nullptr);

    [[nodiscard]] exercise::Field& field() { return field_; }
    [[nodiscard]] const exercise::Field& field() const { return field_; }

    // Schedules a repaint of what the last commands changed, and of nothing else.
    void showChanges();

    // The field as it stands, or a null image before its surface exists.
    [[nodiscard]] QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    exercise::Field field_;
};
