#include "live/Transport.h"

namespace kw::live {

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
