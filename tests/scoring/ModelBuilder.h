#pragma once

#include "scoring/WorkingModel.h"
#include "util/DecimalText.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kw::scoring::test {

// Builds a small working model for the scoring tests. Boats get the sail numbers "1", "2", ...
// and keys in the same order. Results are written as short tokens per boat:
//   "4"         finishing place 4
//   "DNF"       a code
//   "ZFP@4*2"   ZFP at place 4 with two Z-flag penalties
//   "SCP@9=3"   SCP at place 9 with 3 penalty places
//   "RDG=5,7"   RDG with 5.7 redress points (no place)
//   ""          no result
class ModelBuilder {
public:
    explicit ModelBuilder(int boats) {
        for (int i = 1; i <= boats; ++i) {
            ScoreEntry entry;
            entry.Key = "k" + std::to_string(100 + i);
            entry.Nat = "GER";
            entry.SailNo = std::to_string(i);
            entry.Yardstick = 100;
            boats_.push_back(&model.append(std::move(entry)));
        }
    }

    ScoreEntry& boat(int number) { return *boats_.at(std::size_t(number - 1)); }

    // Results of race w, one token per boat in boat-number order.
    ModelBuilder& race(int w, std::initializer_list<std::string_view> tokens) {
        int i = 1;
        for (std::string_view token : tokens)
            set(boat(i++).race(w), token);
        return *this;
    }
    // Stored points of a fixed race, one per boat.
    ModelBuilder& points(int w, std::initializer_list<float> values) {
        int i = 1;
        for (float value : values)
            boat(i++).race(w).Points = value;
        return *this;
    }

    static void set(RaceResult& r, std::string_view token) {
        std::size_t i = 0;
        if (!token.empty() && (token[0] < '0' || token[0] > '9')) {
            r.Code = PenaltyCodes::fromText(token.substr(0, 3));
            i = 3;
        }
        while (i < token.size()) {
            char tag = r.Code == PenaltyCode::None && i == 0 ? '@' : token[i++];
            std::size_t end = token.find_first_of("@=*", i);
            std::string_view value =
                token.substr(i, end == std::string_view::npos ? token.size() - i : end - i);
            double number = util::parseDecimal(value).value_or(0.0);
            if (tag == '@') r.Rank = std::int16_t(number);
            if (tag == '=') r.Redress = float(number);
            if (tag == '*') r.ZFlags = std::int16_t(number);
            i = end == std::string_view::npos ? token.size() : end;
        }
    }

    WorkingModel model;

private:
    std::vector<ScoreEntry*> boats_; // in boat-number order, whatever the list order
};

} // namespace kw::scoring::test
