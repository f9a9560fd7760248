#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class QAccessibleInterface;
class QWidget;

// Has the screen reader say a text at once, cutting off what it was saying.
class Announcer final : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QWidget& window);

    void announce(const QString& text);

private:
    QWidget& window_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt before 6.8 has no announcement event: a notification that is never drawn stands in, shown
    // anew with each text.
    QAccessibleInterface* notification_ = nullptr;
#endif
};
