/*
 * Renders the collected remarks as tab-separated text lines, for the protocol list and for the
 * printed text, in the order they were added.
 */
#include "exchange/RegistrationProtocol.h"

#include "util/Padding.h"

namespace kw::exchange {

std::string RegistrationRemark::line() const {
    // The double TAB after the surname matches the empty column between "Segler" and "Hinweis" in
    // kPrintColumns.
    return util::rightAligned(sailNumber, 10) + "\t" + nationality + "\t" + surname + "\t\t" + message;
}

std::vector<std::string> RegistrationProtocol::lines() const {
    std::vector<std::string> out;
    out.reserve(remarks_.size());
    for (const RegistrationRemark& r : remarks_)
        out.push_back(r.line());
    return out;
}

std::string RegistrationProtocol::printText(const std::string& dateAndTime) const {
    std::string text = std::string(kPrintTitle) + "\r\n" + std::string(8, '\t') + dateAndTime + "\r\n" +
                       kPrintColumns + "\r\n \r\n";
    for (const RegistrationRemark& r : remarks_)
        text += r.line() + "\r\n";
    return text;
}

} // namespace kw::exchange
