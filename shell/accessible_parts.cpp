#include "accessible_parts.h"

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

} // namespace

void expose(QAccessibleInterface* interface)
{
    // Qt keeps one interface per object, made on first use; the old one goes, so that every
    // client from now on gets this one.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(interface->object())) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
    QAccessible::registerAccessibleInterface(interface);
}

QAccessibleInterface* window(QWidget& window)
{
    return new QAccessibleWidget(&window, QAccessible::Window);
}

QAccessibleInterface* field(QWidget& view, std::function<QString()> description)
{
    return new FieldAccessible(view, std::move(description));
}

QAccessibleInterface* readOut(QLabel& label)
{
    return new ReadOutAccessible(label);
}

} // namespace accessible_parts
