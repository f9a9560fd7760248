#include "unit1.h"

#include "app_icon.h"
#include "caption_fitting_style.h"
#include "frontend/commands.h"
#include "key_steering.h"
#include "read_out_palette.h"
#include "spoken_feedback.h"
#include "ui_unit1.h"
#include "window_placement.h"

#include <QAccessible>
#include <QKeySequence>
#include <QPalette>
#include <QPushButton>

#include <chrono>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    // The arrow buttons name directions on the field, so a right-to-left desktop must not mirror
    // their glyphs: "<" stays "<" and on the left.
    setLayoutDirection(Qt::LeftToRight);
    fitCaptions();
    setWindowIcon(applicationIcon());
    // A top-level move() places the frame, which is where the layout means the window to open.
    placeWindow(*this, property("windowPosition").toPoint());

    // The read-outs are opaque in the system colour that the layout gives each, with the text
    // colour the palette pairs with it; the captions beside them are transparent.
    for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4}) {
        const auto background
            = frontend::readOutBackgroundNamed(label->property("readOutBackground").toString().toStdString());
        if (background) {
            showAsReadOut(*label, *background);
        }
    }
    for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4}) {
        label->adjustSize();
    }
    // Until the first step the screen reader reads the layout's texts.
    toldReadOuts_ = {ui_->Label2->text(), ui_->Label4->text()};

    // The image control owns the field's surface, as it owns what it shows.
    interaction_ = std::make_unique<frontend::Interaction>(ui_->Image1->field());
    bindClicks();
    bindKeys();
    spokenFeedback_ = new SpokenFeedback(
        *this, *ui_->Image1, [this] { return interaction_->fieldDescription(); },
        [this] { return interaction_->place(); });
    callBack_.setSingleShot(true);
    connect(&callBack_, &QTimer::timeout, this, [this] { carryOut(interaction_->timerFired()); });
}

TForm1::~TForm1()
{
    // The window is deactivated as it goes: no key nor focus change may reach a window half gone.
    delete keySteering_;
}

void TForm1::fitCaptions()
{
    // One style for all six buttons, owned by the window.
    auto* style = new CaptionFittingStyle;
    style->setParent(this);
    for (QPushButton* button :
         {ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4, ui_->BitBtn5, ui_->BitBtn6}) {
        button->setStyle(style);
    }
}

void TForm1::bindClicks()
{
    // The command that the layout gives each button, looked up once rather than at every click.
    const std::array buttons{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4, ui_->BitBtn5, ui_->BitBtn6};
    for (std::size_t n = 0; n < buttons.size(); ++n) {
        commands_[n] = frontend::commandNamed(buttons[n]->property("command").toString().toStdString());
    }
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(ui_->BitBtn1); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(ui_->BitBtn2); });
    connect(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(ui_->BitBtn3); });
    connect(ui_->BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(ui_->BitBtn4); });
    connect(ui_->BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(ui_->BitBtn5); });
    connect(ui_->BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(ui_->BitBtn6); });
}

void TForm1::bindKeys()
{
    // The layout names the arrow key that presses each step's button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const auto key = frontend::arrowKeyNamed(button->property("arrowKey").toString().toStdString());
        const auto command = frontend::commandNamed(button->property("command").toString().toStdString());
        if (key && command) {
            interaction_->bindKey(*key, *command);
        }
    }
    // And the function key that has the field say where the object is.
    const QString whereKey = ui_->Image1->property("whereKey").toString();
    if (!whereKey.isEmpty()) {
        interaction_->bindWhereKey(whereKey.toStdString());
    }
    const QKeySequence whereKeys = QKeySequence::fromString(whereKey, QKeySequence::PortableText);
    keySteering_ = new KeySteering(*this, whereKeys.isEmpty() ? Qt::Key_unknown : whereKeys[0].key());
    auto* keys = keySteering_;
    connect(keys, &KeySteering::arrowDown, this, [this](frontend::ArrowKey key) { carryOut(interaction_->keyDown(key)); });
    connect(keys, &KeySteering::arrowUp, this, [this](frontend::ArrowKey key) { carryOut(interaction_->keyUp(key)); });
    connect(keys, &KeySteering::whereAsked, this, [this] { carryOut(interaction_->where()); });
    connect(keys, &KeySteering::focusLost, this, [this] { carryOut(interaction_->focusLost()); });
}

// Each handler presses its button: the front end runs the command that the layout gives it.
void TForm1::BitBtn1Click(QObject* /*Sender*/)
{
    press(0);
}

void TForm1::BitBtn2Click(QObject* /*Sender*/)
{
    press(1);
}

void TForm1::BitBtn3Click(QObject* /*Sender*/)
{
    press(2);
}

void TForm1::BitBtn4Click(QObject* /*Sender*/)
{
    press(3);
}

void TForm1::BitBtn5Click(QObject* /*Sender*/)
{
    press(4);
}

void TForm1::BitBtn6Click(QObject* /*Sender*/)
{
    press(5);
}

void TForm1::press(std::size_t n)
{
    if (commands_[n]) {
        carryOut(interaction_->press(*commands_[n]));
    }
}

void TForm1::carryOut(const frontend::Reaction& reaction)
{
    if (reaction.readOutsChanged) {
        showReadOut(*ui_->Label2, reaction.x);
        showReadOut(*ui_->Label4, reaction.y);
    }
    ui_->Image1->showChanged(reaction.repaint);
    if (reaction.tellScreenReader) {
        tellReadOuts();
        spokenFeedback_->fieldChanged();
    }
    if (!reaction.say.empty()) {
        spokenFeedback_->say(reaction.say);
    }
    switch (reaction.timer) {
    case frontend::Timer::Keep:
        break;
    case frontend::Timer::Arm:
        callBack_.start(reaction.callBackIn);
        break;
    case frontend::Timer::Stop:
        callBack_.stop();
        break;
    }
}

void TForm1::tellReadOuts()
{
    const std::array<QLabel*, 2> readOuts{ui_->Label2, ui_->Label4};
    for (std::size_t n = 0; n < readOuts.size(); ++n) {
        const QString shown = readOuts[n]->text();
        if (shown != toldReadOuts_[n] && QAccessible::isActive()) {
            QAccessibleTextUpdateEvent text(readOuts[n], 0, toldReadOuts_[n], shown);
            QAccessible::updateAccessibility(&text);
            QAccessibleEvent name(readOuts[n], QAccessible::NameChanged);
            QAccessible::updateAccessibility(&name);
        }
        toldReadOuts_[n] = shown;
    }
}

void TForm1::showReadOut(QLabel& label, std::int32_t value)
{
    const QString shown = QString::number(value);
    label.setText(shown);
    // The window has no layout, so the label follows its text itself.
    label.adjustSize();
}
