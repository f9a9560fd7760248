#include "spoken_feedback.h"

#include "accessible_parts.h"
#include "announcer.h"
#include "frontend/control_description.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <utility>

SpokenFeedback::SpokenFeedback(QWidget& window, QWidget& field, std::function<std::string()> describeField,
                               std::function<std::string()> place)
    : QObject(&window)
    , field_(field)
    , place_(std::move(place))
    , toldPlace_(place_())
    , announcer_(new Announcer(window))
{
    accessible_parts::exposeWindow(window);
    accessible_parts::exposeField(field, [describe = std::move(describeField)] {
        return QString::fromStdString(describe());
    });
    // Each caption names the read-out that the layout makes its buddy, which Qt reports as the
    // read-out's label.
    for (QLabel* caption : window.findChildren<QLabel*>()) {
        if (auto* readOut = qobject_cast<QLabel*>(caption->buddy())) {
            accessible_parts::exposeReadOut(*readOut);
        }
    }
    // The place, then the button's hint: its tool tip, which Qt's own description would give.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (frontend::describesPlace(button->property("description").toString().toStdString())) {
            accessible_parts::exposeButton(*button, [this, button] {
                return QString::fromStdString(
                    frontend::placeDescription(toldPlace_, button->toolTip().toStdString()));
            });
            placeButtons_.push_back(button);
        }
    }
}

void SpokenFeedback::say(const std::string& text)
{
    if (QAccessible::isActive()) {
        announcer_->announce(QString::fromStdString(text));
    }
}

void SpokenFeedback::fieldChanged()
{
    const std::string place = place_();
    const bool moved = place != toldPlace_;
    toldPlace_ = place;
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent event(&field_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    // A screen reader keeps the focused button's description as it last read it, and reads a
    // told change of it aloud, on top of the announcement. Told that the focus is where it was,
    // it reads the button anew when asked, and says nothing now.
    QWidget* focused = QApplication::focusWidget();
    if (moved && std::find(placeButtons_.begin(), placeButtons_.end(), focused) != placeButtons_.end()) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
