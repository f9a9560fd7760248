#pragma once

#include "exercise/field.h"
#include "frontend/commands.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Ui {
class TForm1;
}

class QLabel;
class QPushButton;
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
    void bindArrowKeys();
    [[nodiscard]] exercise::Field& field() const;
    // Runs the button's command and shows what it changed: its pixels and, after a step, the new
    // coordinates.
    void run(const QPushButton& button);
    static void showReadOut(QLabel& label, std::int32_t value);

    std::unique_ptr<Ui::TForm1> ui_;
    // Owned by the window, as its children.
    KeySteering* keySteering_ = nullptr;
    SpokenFeedback* spokenFeedback_ = nullptr;
    // Each button with the command that the layout gives it.
    std::vector<std::pair<const QPushButton*, frontend::Command>> commands_;
};

// The one main window, filled in by the entry point.
extern TForm1* Form1;
