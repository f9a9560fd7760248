#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace frontend {

// What a sighted student sees on the field, followed command by command, so that the field's
// description can tell a screen-reader user the same.
class FieldSummary final {
public:
    void setUp(std::int32_t x, std::int32_t y);
    void stepped(std::int32_t x, std::int32_t y);
    void markedResult(std::int32_t x, std::int32_t y);

    // The key that says where the object is, as the layout names it ("F2"), for the description
    // to name; none is named while it is empty.
    void nameWhereKey(std::string name) { whereKey_ = std::move(name); }

    // "Поле пусто." before the first drawing; otherwise the object's position, whether it is in
    // the target square, and which marks are drawn; then the key that says where the object is.
    [[nodiscard]] std::string description() const;

    // Where the object is: "Объект X 57, Y 140, вне мишени."; empty before the first drawing.
    [[nodiscard]] std::string place() const;

private:
    bool drawn_ = false;
    bool targetDrawn_ = false;
    bool trackDrawn_ = false;
    bool resultDrawn_ = false;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::string whereKey_;
};

} // namespace frontend
