// The floor for start-up and memory: a window with the same controls at the same places as the
// program's, built by hand, with no behaviour, no form file, no icon and no field raster.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Управление без обратной связи"));
    window.resize(540, 437);
    window.move(234, 157);

    auto* field = new QWidget(&window);
    field->setGeometry(15, 81, 200, 200);
    const struct {
        int x, y, width, height;
        const char* caption;
    } buttons[] = {
        {242, 21, 264, 52, "Управляемый объект и мишень"},
        {334, 111, 41, 32, "^"},
        {335, 217, 42, 34, "V"},
        {275, 158, 33, 34, "<"},
        {394, 159, 34, 30, ">"},
        {293, 306, 161, 39, "Результат"},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), &window);
        button->setGeometry(b.x, b.y, b.width, b.height);
    }
    const struct {
        int x, y;
        const char* text;
    } labels[] = {{16, 319, "X=  "}, {48, 320, "Label2"}, {13, 347, "Y=  "}, {49, 346, "Label4"}};
    for (const auto& l : labels) {
        auto* label = new QLabel(QString::fromUtf8(l.text), &window);
        label->move(l.x, l.y);
        label->adjustSize();
    }

    window.show();
    return QApplication::exec();
}
