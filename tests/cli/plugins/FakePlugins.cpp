// Stand-ins for the list renderer and the results server plug-ins, built as libraries of their own so
// that the tests load them as kielwasser-cli loads the real ones. Built three ways:
//   FAKE_CURRENT  the stamp of this build: the program uses them;
//   FAKE_STALE    the stamp of another build: the program must refuse them;
//   FAKE_FOREIGN  no entry function: a library of that name that is no plug-in of the program.
// They use nothing of the program but its headers: every call into it goes through its interfaces.
#include "lists/ListRenderer.h"
#include "live/Transport.h"
#include "shell/PluginInterface.h"

#include <fstream>

#if defined(FAKE_FOREIGN)

KW_PLUGIN_EXPORT int kielwasser_other_library() {
    return 0;
}

#else

namespace {

// Every character a fifth of the font size wide, lines 1.2 times the font size high.
class FakeMetrics : public kw::lists::FontMetrics {
public:
    double textWidthMm(const kw::lists::FontSpec& font, std::string_view text) const override {
        return double(text.size()) * font.sizePt * kw::lists::kMmPerPt / 5;
    }
    double lineHeightMm(const kw::lists::FontSpec& font) const override { return font.sizePt * kw::lists::kMmPerPt * 1.2; }
};

// Writes what it was given as a line of text instead of a PDF.
class FakeRenderer : public kw::lists::ListRenderer {
public:
    const kw::lists::FontMetrics& metrics() override { return metrics_; }
    bool writePdf(const kw::lists::Document& document, const std::string& path, std::string& error) override {
        std::ofstream file(path, std::ios::binary);
        file << "fake renderer: " << document.pages.size() << " pages\n";
        if (!file.flush()) error = "cannot write " + path;
        return bool(file);
    }

private:
    FakeMetrics metrics_;
};

// Answers one request for the overview page and says what it got, instead of listening.
class FakeServer : public kw::live::ResultsServer {
public:
    int serveUntilInterrupted(kw::live::RequestAnswers& site, const kw::live::ServeOptions& options,
                              std::ostream& out, std::ostream&) override {
        const kw::live::Response answer = site.answer({"GET", "/", ""});
        out << "fake server on " << options.address << ":" << options.port << ", GET / " << answer.status << " "
            << answer.body.size() << " bytes\n";
        return answer.status == 200 ? 0 : 1;
    }
};

#if defined(FAKE_STALE)
constexpr const char* kStamp = "0.0.1 another build";
#else
constexpr const char* kStamp = KW_PLUGIN_STAMP;
#endif

void* makeRenderer() {
    return static_cast<kw::lists::ListRenderer*>(new FakeRenderer);
}

void* makeServer() {
    return static_cast<kw::live::ResultsServer*>(new FakeServer);
}

} // namespace

KW_PLUGIN_EXPORT const KwPluginEntry* kielwasser_list_renderer() {
    static const KwPluginEntry entry{kStamp, &makeRenderer};
    return &entry;
}

KW_PLUGIN_EXPORT const KwPluginEntry* kielwasser_results_server() {
    static const KwPluginEntry entry{kStamp, &makeServer};
    return &entry;
}
#endif
