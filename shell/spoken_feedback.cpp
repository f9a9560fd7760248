#include "spoken_feedback.h"

#include "accessible_parts.h"
#include "announcer.h"
#include "exercise/position.h"
#include "frontend/spoken.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

SpokenFeedback::SpokenFeedback(const Parts& parts)
    : QObject(&parts.window)
    , field_(parts.field)
    , announcer_(new Announcer(parts.window))
{
    accessible_parts::expose(accessible_parts::window(parts.window));
    accessible_parts::expose(accessible_parts::field(
        parts.field, [this] { return QString::fromStdString(summary_.description()); }));
    for (auto [caption, readOut] :
         {std::pair{&parts.xCaption, &parts.xReadOut}, {&parts.yCaption, &parts.yReadOut}}) {
        accessible_parts::expose(accessible_parts::readOut(*readOut));
        // The buddy is what Qt reports as the read-out's label; the name leaves out the spaces
        // that only set the caption apart on the screen.
        caption->setBuddy(readOut);
        caption->setAccessibleName(caption->text().trimmed());
    }

    stepsPaused_.setSingleShot(true);
    stepsPaused_.setInterval(frontend::stepAnnouncementPause);
    connect(&stepsPaused_, &QTimer::timeout, this, &SpokenFeedback::stepsPaused);
}

void SpokenFeedback::setUp(std::int32_t x, std::int32_t y)
{
    summary_.setUp(x, y);
    fieldChanged();
    announceNow(frontend::setUpAnnouncement(x, y));
}

void SpokenFeedback::stepped(std::int32_t x, std::int32_t y)
{
    summary_.stepped(x, y);
    if (!QAccessible::isActive()) {
        return;
    }
    fieldChanged();
    // A held key steps some thirty times a second: only the position where the steps pause is
    // worth saying.
    stepUnsaid_ = true;
    stepsPaused_.start();
}

void SpokenFeedback::arrowHeld(bool held)
{
    arrowHeld_ = held;
    if (!held && stepUnsaid_) {
        stepsPaused_.start();
    }
}

void SpokenFeedback::stepsPaused()
{
    if (!arrowHeld_) {
        announceNow(frontend::stepAnnouncement(exercise::X1, exercise::Y1));
    }
}

void SpokenFeedback::markedResult(std::int32_t x, std::int32_t y)
{
    summary_.markedResult(x, y);
    fieldChanged();
    announceNow(frontend::resultAnnouncement(x, y));
}

void SpokenFeedback::announceNow(const std::string& text)
{
    stepsPaused_.stop();
    stepUnsaid_ = false;
    announcer_->announce(QString::fromStdString(text));
}

void SpokenFeedback::fieldChanged()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent event(&field_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
