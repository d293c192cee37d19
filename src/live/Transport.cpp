/*
 * Looks up response headers and keeps the single plugged-in serve function.
 */
#include "live/Transport.h"

namespace kw::live {

const std::string* Response::header(const std::string& name) const {
    // Linear search with exact, case-sensitive names; the first match wins.
    for (const auto& [key, value] : headers)
        if (key == name) return &value;
    return nullptr;
}

namespace {
ServeFunction& plugged() {
    static ServeFunction serve;
    return serve;
}
} // namespace

void setServeFunction(ServeFunction serve) {
    plugged() = std::move(serve);
}

const ServeFunction& serveFunction() {
    return plugged();
}

} // namespace kw::live
