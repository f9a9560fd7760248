#include "spoken_feedback.h"

#include "accessible_parts.h"
#include "announcer.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include <utility>

SpokenFeedback::SpokenFeedback(QWidget& window, QWidget& field, std::function<std::string()> describeField)
    : QObject(&window)
    , field_(field)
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
}

void SpokenFeedback::say(const std::string& text)
{
    if (QAccessible::isActive()) {
        announcer_->announce(QString::fromStdString(text));
    }
}

void SpokenFeedback::fieldChanged()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent event(&field_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
