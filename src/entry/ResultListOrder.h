#pragma once

#include "entry/RaceEntries.h"

#include <string>

namespace kw::entry {

// The list mode of the results page: the shown list in the order of the results (places, times,
// codes) or of the sail numbers; a second click on the title of the same kind of column reverses it.
class ResultListOrder {
public:
    enum class Order { Place, SailNumber };

    Order order() const { return order_; }
    bool reversed() const { return reversed_; }
    RaceEntries::Mode mode() const {
        return order_ == Order::SailNumber ? RaceEntries::Mode::ListBySailNumber : RaceEntries::Mode::List;
    }

    // The title of the grid column of this field was clicked: true when the column orders the list
    // (the order is then taken), false for any other column.
    bool titleClicked(const std::string& field) {
        Order order = Order::Place;
        if (field == "SNr")
            order = Order::SailNumber;
        else if (field != "GesegRg" && field != "GestopZt" && field != "GesegZt" && field != "DNF" &&
                 field != "WiedGutPk")
            return false;
        reversed_ = order == order_ ? !reversed_ : false;
        order_ = order;
        return true;
    }

private:
    Order order_ = Order::Place;
    bool reversed_ = false;
};

} // namespace kw::entry
