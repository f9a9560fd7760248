#include "unit1.h"

#include "app_icon.h"
#include "exercise/tick_count.h"
#include "label_read_out.h"
#include "ui_unit1.h"

#include <QKeySequence>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

#include <array>
#include <utility>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    setWindowIcon(applicationIcon());
    // A top-level move() places the frame, which is where the window is meant to open.
    move(234, 157);

    // The read-outs are opaque in two system colours; the captions beside them are transparent.
    ui_->Label2->setBackgroundRole(QPalette::Base);
    ui_->Label2->setAutoFillBackground(true);
    ui_->Label4->setBackgroundRole(QPalette::HighlightedText);
    ui_->Label4->setAutoFillBackground(true);
    for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4}) {
        label->adjustSize();
    }

    bindClicks();
    bindArrowKeys();
}

TForm1::~TForm1() = default;

void TForm1::bindClicks()
{
    using Handler = void (TForm1::*)(QObject*);
    const std::array<std::pair<QPushButton*, Handler>, 6> bindings{{
        {ui_->BitBtn1, &TForm1::BitBtn1Click},
        {ui_->BitBtn2, &TForm1::BitBtn2Click},
        {ui_->BitBtn3, &TForm1::BitBtn3Click},
        {ui_->BitBtn4, &TForm1::BitBtn4Click},
        {ui_->BitBtn5, &TForm1::BitBtn5Click},
        {ui_->BitBtn6, &TForm1::BitBtn6Click},
    }};
    for (const auto& [button, handler] : bindings) {
        connect(button, &QPushButton::clicked, this,
                [this, button = button, handler = handler] { (this->*handler)(button); });
    }
}

void TForm1::bindArrowKeys()
{
    // A window-wide shortcut sees the key before the focused button does, so the arrows steer
    // wherever the focus is; each auto-repeated press is one more step.
    const std::array<std::pair<Qt::Key, QPushButton*>, 4> arrows{{
        {Qt::Key_Up, ui_->BitBtn2},
        {Qt::Key_Down, ui_->BitBtn3},
        {Qt::Key_Left, ui_->BitBtn4},
        {Qt::Key_Right, ui_->BitBtn5},
    }};
    for (const auto& [key, button] : arrows) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
}

FieldView& TForm1::image() const
{
    return *ui_->Image1;
}

void TForm1::BitBtn1Click(QObject* /*Sender*/)
{
    exercise::setUp(image().field(), exercise::tickCount());
    image().showChanges();
}

void TForm1::BitBtn2Click(QObject* /*Sender*/)
{
    stepAndShow(exercise::Direction::Up);
}

void TForm1::BitBtn3Click(QObject* /*Sender*/)
{
    stepAndShow(exercise::Direction::Down);
}

void TForm1::BitBtn4Click(QObject* /*Sender*/)
{
    stepAndShow(exercise::Direction::Left);
}

void TForm1::BitBtn5Click(QObject* /*Sender*/)
{
    stepAndShow(exercise::Direction::Right);
}

void TForm1::BitBtn6Click(QObject* /*Sender*/)
{
    exercise::result(image().field());
    image().showChanges();
}

void TForm1::stepAndShow(exercise::Direction direction)
{
    LabelReadOut xReadOut{*ui_->Label2};
    LabelReadOut yReadOut{*ui_->Label4};
    exercise::step(image().field(), direction, xReadOut, yReadOut);
    image().showChanges();
}
