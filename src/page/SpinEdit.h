#pragma once

#include "page/Control.h"

#include <algorithm>

namespace kw::page {

// A whole number between a lower and an upper bound, with up and down buttons.
class SpinEdit : public Control {
public:
    using Control::Control;

    int value() const { return value_; }
    void setValue(int value) {
        value = std::clamp(value, min_, max_);
        if (value_ == value) return;
        value_ = value;
        changed();
    }
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    // The bounds; the value is moved inside them.
    void setRange(int minValue, int maxValue) {
        min_ = minValue;
        max_ = std::max(minValue, maxValue);
        value_ = std::clamp(value_, min_, max_);
        changed();
    }

    // The operator changed the value.
    std::function<void()> OnChange;

    void viewValueChanged(int value) {
        value_ = std::clamp(value, min_, max_);
        setModified(true);
        fire(OnChange);
    }

private:
    int value_ = 0;
    int min_ = 0;
    int max_ = 100;
};

} // namespace kw::page
