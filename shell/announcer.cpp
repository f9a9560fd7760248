#include "announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

#include <utility>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// Orca speaks a notification as soon as it is shown, interrupting itself, whatever has the focus
// (a name change on anything but the focused control it ignores); inside a status bar it leaves
// out the word "notification". Neither is drawn, nor one of the window's children: there is
// nothing of them to find on the screen. Each is the parent of the next, up to the window.
class UndrawnAccessible final : public QAccessibleObject {
public:
    UndrawnAccessible(QObject& object, QAccessible::Role role, QObject& parent)
        : QAccessibleObject(&object)
        , role_(role)
        , parent_(parent)
    {
    }

    void setMessage(QString text) { text_ = std::move(text); }
    void setChild(QAccessibleInterface* child) { child_ = child; }

    // Asked for when needed: the window's own interface is made only once a client asks.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&parent_); }
    int childCount() const override { return child_ != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? child_ : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child == child_ ? 0 : -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? text_ : QString();
    }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override { return {}; }

private:
    QAccessible::Role role_;
    QObject& parent_;
    QAccessibleInterface* child_ = nullptr;
    QString text_;
};

} // namespace
#endif

Announcer::Announcer(QWidget& window)
    : QObject(&window)
    , window_(window)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    auto* statusBar = new UndrawnAccessible(statusBar_, QAccessible::StatusBar, window_);
    QAccessible::registerAccessibleInterface(statusBar);
    auto* notification = new UndrawnAccessible(*this, QAccessible::Notification, statusBar_);
    QAccessible::registerAccessibleInterface(notification);
    statusBar->setChild(notification);
    notification_ = notification;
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
    static_cast<UndrawnAccessible*>(notification_)->setMessage(text);
    QAccessibleEvent event(notification_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}
