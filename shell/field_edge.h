#pragma once

#include <QObject>

class FieldView;

// Shows where the field ends where the window is nearly as light as the field
// (frontend/field_edge.h): a frame as thick as one field pixel's block, in the window's text
// colour kept readable, drawn on the window around the field's square of blocks, so that the
// field's own pixels stay as the exercise draws them. It hugs the square, in the view's box where
// the box is larger than the square (at fractional scales) and just outside the view where they
// are one. It shows once the field does, and follows the view's place and the window's palette.
// Where the square overhangs the view (frontend/field_geometry.h), the window shows that part of
// the field too, under the view, since a widget paints nothing beyond its own box.
class FieldEdge final : public QObject {
public:
    // Watches the field's view and draws on its parent; lives as long as the view.
    explicit FieldEdge(FieldView& field);

    [[nodiscard]] bool eventFilter(QObject* watched, QEvent* event) override;

    // The field has shown its first pixels, and with them its edge.
    void fieldShown();

private:
    void paintOn(QWidget& window) const;

    FieldView& field_;
    bool shown_ = false;
};
