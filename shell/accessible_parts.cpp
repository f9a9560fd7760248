#include "accessible_parts.h"

#include <QAbstractButton>
#include <QAccessibleTextInterface>
#include <QLabel>

#include <utility>

namespace accessible_parts {

namespace {

class FieldAccessible final : public QAccessibleWidget {
public:
    FieldAccessible(QWidget& view, std::function<QString()> description)
        : QAccessibleWidget(&view, QAccessible::Graphic)
        , description_(std::move(description))
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Description ? description_() : QAccessibleWidget::text(kind);
    }

private:
    std::function<QString()> description_;
};

// A push button as Qt's own tells of it: named by its caption unless it has a name of its own,
// pressed by its action, with the description given.
class DescribedButton final : public QAccessibleWidget {
public:
    DescribedButton(QAbstractButton& button, std::function<QString()> description)
        : QAccessibleWidget(&button, QAccessible::Button)
        , description_(std::move(description))
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description) {
            return description_();
        }
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // A mnemonic's marker is no part of the name.
            return button().text().remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button().isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (button().isEnabled()) {
            // As Qt's own does: the button goes down and comes up as a click shows it.
            button().animateClick();
        }
    }

private:
    QAbstractButton& button() const { return *static_cast<QAbstractButton*>(widget()); }

    std::function<QString()> description_;
};

// A label whose whole text is one number; it has no caret and no selection.
class ReadOutAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOutAccessible(QLabel& label)
        : QAccessibleWidget(&label, QAccessible::StaticText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? label().text() : QAccessibleWidget::text(kind);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return label().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(label().text().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override { }
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override { }
    void removeSelection(int /*selectionIndex*/) override { }
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override { }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    QLabel& label() const { return *static_cast<QLabel*>(widget()); }
};

// Puts the interface in place of the one Qt would make for its object. Made here and now, not
// through a factory: Qt asks its own factory for a QLabel before any other. Registering costs
// next to nothing; asking Qt for an interface may load its plugins, so that is done only when a
// client listens already, and so may have had Qt's own interface made.
void provide(QAccessibleInterface* interface)
{
    if (QAccessible::isActive()) {
        if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(interface->object())) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        }
    }
    QAccessible::registerAccessibleInterface(interface);
}

} // namespace

void exposeWindow(QWidget& window)
{
    provide(new QAccessibleWidget(&window, QAccessible::Window));
}

void exposeField(QWidget& view, std::function<QString()> description)
{
    provide(new FieldAccessible(view, std::move(description)));
}

void exposeButton(QAbstractButton& button, std::function<QString()> description)
{
    provide(new DescribedButton(button, std::move(description)));
}

void exposeReadOut(QLabel& label)
{
    provide(new ReadOutAccessible(label));
    // The interface names the read-out by its text. A name of the label's own, which nothing
    // reads, keeps QLabel from telling of a new name at every step: the window tells of it once
    // the steps pause.
    label.setAccessibleName(label.objectName());
}

} // namespace accessible_parts
