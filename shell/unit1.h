#pragma once

#include "frontend/commands.h"
#include "frontend/interaction.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}

class QLabel;
class KeySteering;
class SpokenFeedback;

// The main window: the field, the six command buttons and the two read-outs with their captions.
class TForm1 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The commands behind the six buttons. The clicked control is passed along and not used.
    void BitBtn1Click(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
    void BitBtn3Click(QObject* Sender);
    void BitBtn4Click(QObject* Sender);
    void BitBtn5Click(QObject* Sender);
    void BitBtn6Click(QObject* Sender);

private:
    void fitCaptions();
    void bindClicks();
    void bindKeys();
    // Presses the layout's button number n (0 for BitBtn1).
    void press(std::size_t n);
    // Does what the front end asks of the window after an event, and nothing else.
    void carryOut(const frontend::Reaction& reaction);
    static void showReadOut(QLabel& label, std::int32_t value);
    // Tells the screen reader of the read-outs' texts that it has not yet been told of.
    void tellReadOuts();

    std::unique_ptr<Ui::TForm1> ui_;
    std::unique_ptr<frontend::Interaction> interaction_;
    // The command that the layout gives each button, BitBtn1 first.
    std::array<std::optional<frontend::Command>, 6> commands_{};
    // Owned by the window, as its children.
    KeySteering* keySteering_ = nullptr;
    SpokenFeedback* spokenFeedback_ = nullptr;
    // The one timer that the front end arms, for the announcement that waits for the steps to pause.
    QTimer callBack_;
    // The read-outs' texts as the screen reader was last told them, Label2's first.
    std::array<QString, 2> toldReadOuts_;
};

// The one main window, filled in by the entry point.
extern TForm1* Form1;
