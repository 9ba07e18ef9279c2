#pragma once

#include <memory>
#include <string>

#include "stage/base/geometry.h"

namespace stage {

// The window (or headless frame) the game draws into.
class View {
public:
    explicit View(std::string title) : title_(std::move(title)) {}
    static std::unique_ptr<View> create(std::string title) { return std::make_unique<View>(std::move(title)); }

    [[nodiscard]] const std::string& title() const { return title_; }

private:
    std::string title_;
};

}  // namespace stage
