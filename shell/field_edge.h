#pragma once

#include <QObject>

class QWidget;

// Shows where the field ends where the window is nearly as light as the field
// (frontend/field_edge.h): a frame as thick as one field pixel in the window's text colour (kept readable), drawn
// on the window just outside the field's view, so that the field's own pixels stay as the exercise draws
// them. It follows the view's place and the window's palette.
class FieldEdge final : public QObject {
public:
    // Watches the field's view and draws on its parent; lives as long as the view.
    explicit FieldEdge(QWidget& field);

    [[nodiscard]] bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintOn(QWidget& window) const;

    QWidget& field_;
};
