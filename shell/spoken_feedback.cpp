#include "spoken_feedback.h"

#include "accessible_parts.h"
#include "announcer.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace {

using Clock = frontend::Narration::Clock;

} // namespace

SpokenFeedback::SpokenFeedback(QWidget& window, QWidget& field)
    : QObject(&window)
    , field_(field)
    , announcer_(new Announcer(window))
{
    accessible_parts::exposeWindow(window);
    accessible_parts::exposeField(field,
                                  [this] { return QString::fromStdString(narration_.fieldDescription()); });
    // Each caption names the read-out that the layout makes its buddy, which Qt reports as the
    // read-out's label; the name leaves out the spaces that only set it apart on the screen.
    for (QLabel* caption : window.findChildren<QLabel*>()) {
        if (auto* readOut = qobject_cast<QLabel*>(caption->buddy())) {
            accessible_parts::exposeReadOut(*readOut);
            caption->setAccessibleName(caption->text().trimmed());
        }
    }
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, &SpokenFeedback::announceDue);
}

void SpokenFeedback::commandRan(frontend::Command command, const frontend::Shown& shown)
{
    const std::string now = narration_.commandRan(command, shown.x, shown.y, Clock::now());
    if (!QAccessible::isActive()) {
        return;
    }
    fieldChanged();
    if (!now.empty()) {
        due_.stop();
        announcer_->announce(QString::fromStdString(now));
    } else if (!due_.isActive()) {
        announceDue();
    }
}

void SpokenFeedback::arrowHeld(bool held)
{
    narration_.arrowHeld(held, Clock::now());
    if (!held && QAccessible::isActive()) {
        announceDue();
    }
}

void SpokenFeedback::announceDue()
{
    const std::string text = narration_.takeDue(Clock::now());
    if (!text.empty()) {
        announcer_->announce(QString::fromStdString(text));
    }
    // One timer for a whole burst: when it fires early it waits for the rest of the pause.
    if (const auto due = narration_.due()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
        due_.start(std::max(wait, std::chrono::milliseconds{0}));
    } else {
        due_.stop();
    }
}

void SpokenFeedback::fieldChanged()
{
    QAccessibleEvent event(&field_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
