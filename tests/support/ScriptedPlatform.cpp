#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>

namespace kw::test {

using platform::Answer;
using platform::Buttons;
using platform::MsgKind;

namespace {
bool textMatches(const std::string& pattern, const std::string& text) {
    if (!pattern.empty() && pattern.back() == '*')
        return text.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == text;
}
} // namespace

ScriptedMessageBox::~ScriptedMessageBox() {
    for (const auto& e : expected_)
        ADD_FAILURE() << "Expected message was never shown: " << platform::kindName(e.kind) << ": " << e.text;
}

ScriptedMessageBox& ScriptedMessageBox::expect(MsgKind kind, std::string text, Answer answer) {
    expected_.push_back({kind, std::move(text), answer});
    return *this;
}

Answer ScriptedMessageBox::show(MsgKind kind, const std::string& text, Buttons buttons) {
    shown_.push_back({kind, text, buttons});
    if (!expected_.empty()) {
        Expected e = expected_.front();
        expected_.pop_front();
        EXPECT_EQ(platform::kindName(e.kind), std::string(platform::kindName(kind)))
            << "for message: " << text;
        EXPECT_TRUE(textMatches(e.text, text))
            << "expected message: " << e.text << "\n   shown message: " << text;
        return e.answer;
    }
    if (allowAll_) return *allowAll_;
    ADD_FAILURE() << "Unexpected message: " << platform::kindName(kind) << ": " << text;
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<std::string> ScriptedFileDialogs::next() {
    if (answers_.empty()) {
        if (cancelAll_) return std::nullopt;
        ADD_FAILURE() << "A file dialog was opened but no answer was queued";
        return std::nullopt;
    }
    auto answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedFileDialogs::openFile(const platform::FileDialogRequest& request) {
    requests_.push_back(request);
    return next();
}

std::optional<std::string> ScriptedFileDialogs::saveFile(const platform::FileDialogRequest& request) {
    requests_.push_back(request);
    return next();
}

std::optional<std::string> ScriptedFileDialogs::chooseFolder(const std::string& title,
                                                             const std::string& startFolder) {
    platform::FileDialogRequest request;
    request.title = title;
    request.startFolder = startFolder;
    requests_.push_back(request);
    return next();
}

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("kwtest-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate.string();
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const {
    return (std::filesystem::path(path_) / name).string();
}

std::string dataFile(const std::string& relative) {
    return (std::filesystem::path(KW_TEST_DATA_DIR) / relative).string();
}

} // namespace kw::test
