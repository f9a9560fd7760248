#pragma once

#include <cstdint>
#include <string>

namespace frontend {

// What a sighted student sees on the field, followed command by command, so that the field's
// description can tell a screen-reader user the same.
class FieldSummary final {
public:
    void setUp(std::int32_t x, std::int32_t y);
    void stepped(std::int32_t x, std::int32_t y);
    void markedResult(std::int32_t x, std::int32_t y);

    // "Поле пусто." before the first drawing; otherwise the object's position, whether it is in
    // the target square, and which marks are drawn.
    [[nodiscard]] std::string description() const;

private:
    bool drawn_ = false;
    bool targetDrawn_ = false;
    bool trackDrawn_ = false;
    bool resultDrawn_ = false;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

} // namespace frontend
