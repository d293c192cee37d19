#pragma once

// The protocol of a registration import: one line per doubtful value, naming the boat by sail
// number, nationality and helmsman's surname.

#include <string>
#include <vector>

namespace kw::exchange {

struct RegistrationRemark {
    std::string sailNumber;
    std::string nationality;
    std::string surname;
    std::string message;

    // Sail number right-aligned in 10 characters, TAB, nationality, TAB, surname, TAB, TAB, message.
    std::string line() const;
};

class RegistrationProtocol {
public:
    static constexpr const char* kCaption = "Fehlerprotokoll für Meldedaten-Import";
    static constexpr const char* kHeader = "   Segel-Nr      Land      Segler                       Hinweis";
    static constexpr const char* kPrintTitle = "FEHLERPROTOKOLL - Meldedatenimport";
    static constexpr const char* kPrintColumns = "  Seg-Nr\tLand\tSegler\t\tHinweis";

    void clear() { remarks_.clear(); }
    void add(RegistrationRemark remark) { remarks_.push_back(std::move(remark)); }
    bool empty() const { return remarks_.empty(); }
    const std::vector<RegistrationRemark>& remarks() const { return remarks_; }
    std::vector<std::string> lines() const;

    // The printed text: the title, eight TABs and the date and time, the column line, a line with
    // one blank, then the protocol lines; lines end in CR LF.
    std::string printText(const std::string& dateAndTime) const;

private:
    std::vector<RegistrationRemark> remarks_;
};

} // namespace kw::exchange
