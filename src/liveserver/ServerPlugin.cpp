// The HTTP transport of the results server as a plug-in (the library kielwasser-live), for
// `kielwasser-cli serve`: the tool links no Qt and loads this library only for that verb.
#include "live/Transport.h"
#include "liveserver/LiveHttpServer.h"
#include "shell/PluginInterface.h"

namespace {

class QtResultsServer : public kw::live::ResultsServer {
public:
    int serveUntilInterrupted(kw::live::RequestAnswers& site, const kw::live::ServeOptions& options,
                              std::ostream& out, std::ostream& err) override {
        return kw::liveserver::serveUntilInterrupted(site, options, out, err);
    }
};

void* create() {
    return static_cast<kw::live::ResultsServer*>(new QtResultsServer);
}

} // namespace

KW_PLUGIN_EXPORT const KwPluginEntry* kielwasser_results_server() {
    static const KwPluginEntry entry{KW_PLUGIN_STAMP, &create};
    return &entry;
}
