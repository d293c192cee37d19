#pragma once

// The exchange file of a regatta with one large low-point class: n boats, 15 races with places,
// codes and redress, a race protocol per race. `kielwasser-cli import-csv` turns it into a file
// group, so the benchmarks of the whole scoring path start from what a race office has on disk.

#include "exchange/ExchangeLayout.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace kw::bench {

// A line of the section: every field at its empty written form unless given.
inline std::string exchangeLine(exchange::Section section,
                                const std::map<std::string_view, std::string>& given) {
    const auto& layout = exchange::sectionLayout(section);
    std::string line(layout.mark);
    for (const auto& field : layout.fields) {
        if (auto it = given.find(field.name); it != given.end())
            line += it->second;
        else if (field.mark == exchange::FieldMark::Logical)
            line += "N";
        else if (field.mark != exchange::FieldMark::Text)
            line += "0";
        line += ';';
    }
    return line + "\r\n";
}

// Class 1 with `boats` entries and 15 races, Windows-1252 with CR LF. The places of race w are a
// rotation of 1..n, or of 1..999 in a larger class (the place field holds three digits); odd and even
// races run in opposite directions, so totals fall together and many ties are broken. Every 97th
// boat did not come (DNC), and now and then a boat did not finish (DNF) or got redress (RDG 4,5).
inline std::string largeClassExchangeFile(int boats) {
    using exchange::Section;
    const std::string n = std::to_string(boats);
    std::string out = exchangeLine(
        Section::Reg, {{"RegName", "Gro\xDFregatta"}, {"Sprache", "Deutsch"}, {"GrafikName", ",:"}});
    out += exchangeLine(Section::Kla, {{"KlNr", "1"},
                                       {"KlName", "Opti A"},
                                       {"Wert_Art", "K"},
                                       {"W_Art", "Klassen-Wertung"},
                                       {"Erg_Art", "R"},
                                       {"E_Art", "Rangplatz"},
                                       {"Pkt_System", "LPS"},
                                       {"Msch_St", "1"},
                                       {"Kl_Art", "P"},
                                       {"Anz_Strei", "2"},
                                       {"Anz_Segler", n},
                                       {"ZtVersatz", std::string(24, '0')},
                                       {"Gewert_Ok", "N"},
                                       {"Gewert_Wf", std::string(15, '0')},
                                       {"PrimWert", "J"},
                                       {"StartZeit",
                                        [] {
                                            std::string times;
                                            for (int w = 0; w < 15; ++w)
                                                times += "00:00:00";
                                            return times;
                                        }()},
                                       {"DrProtokoll", "1"}});
    auto sailNo = [](int i) { return std::to_string(10000 + i); };
    auto keyOf = [&](int i) {
        const std::string snr = sailNo(i);
        return "00" + std::string(10 - snr.size(), ' ') + snr + "GER&&&0100";
    };
    for (int i = 0; i < boats; ++i)
        out += exchangeLine(Section::Seg, {{"SSNr", keyOf(i)},
                                           {"LNr", std::to_string(i + 1)},
                                           {"Nat", "GER"},
                                           {"SNr", sailNo(i)},
                                           {"StmName", "M\xFCller " + std::to_string(i)},
                                           {"StmVName", "J\xF6rg"},
                                           {"StmClub", "SCM"},
                                           {"PKl", "1"},
                                           {"StGeld", "25"}});
    for (int i = 0; i < boats; ++i)
        for (int w = 1; w <= 15; ++w) {
            const int k = (w + 1) / 2;
            const int places = std::min(boats, 999); // the place field holds three digits
            const int place = w % 2 == 1 ? (i + k * 131) % places + 1 : places - (i + k * 131) % places;
            std::map<std::string_view, std::string> fields{{"SSNr", keyOf(i)},
                                                           {"Wfx", std::to_string(w)},
                                                           {"Wf", std::to_string(w)},
                                                           {"SNr", sailNo(i)},
                                                           {"Nat", "GER"}};
            if (i % 97 == 5)
                fields["DNF"] = "DNC";
            else if ((i + w) % 37 == 0)
                fields["DNF"] = "DNF";
            else if ((i * 3 + w) % 53 == 0)
                fields["DNF"] = "RDG", fields["WiedGutPkt"] = "4,5";
            else
                fields["GesegRang"] = std::to_string(place);
            out += exchangeLine(Section::Er, fields);
        }
    for (int w = 1; w <= 15; ++w) {
        const std::string race = (w < 10 ? "0" : "") + std::to_string(w);
        out += exchangeLine(Section::WfP, {{"KlWf", "01" + race + "G1"},
                                           {"KlNr", "1"},
                                           {"WfNr", std::to_string(w)},
                                           {"WfArt", "G\xFCltige Wf"},
                                           {"WfStart", "10:00"}});
    }
    return out;
}

} // namespace kw::bench
