#include "announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

#include <utility>

namespace {

// Orca speaks a notification as soon as it is shown, interrupting itself, whatever has the focus;
// a name change on anything but the focused control it ignores. It belongs to the window but is
// not one of its children: there is nothing of it to find on the screen.
class NotificationAccessible final : public QAccessibleObject {
public:
    NotificationAccessible(QObject& object, QWidget& window)
        : QAccessibleObject(&object)
        , window_(window)
    {
    }

    void setText(QString text) { text_ = std::move(text); }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&window_); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? text_ : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QWidget& window_;
    QString text_;
};

} // namespace

Announcer::Announcer(QWidget& window)
    : QObject(&window)
    , window_(window)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    notification_ = new NotificationAccessible(*this, window_);
    QAccessible::registerAccessibleInterface(notification_);
#endif
}

void Announcer::announce(const QString& text)
{
    if (!QAccessible::isActive()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&window_, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
#else
    static_cast<NotificationAccessible*>(notification_)->setText(text);
    QAccessibleEvent event(notification_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}
