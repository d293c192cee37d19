#pragma once

#include "lists/Document.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kw::lists::test {

// Reading a laid-out document the way a reader of the paper would: texts of a column from top to
// bottom, the texts of a page, whether a text is on a page.
inline std::vector<std::string> columnTexts(const Page& page, const std::string& column) {
    std::vector<const TextRun*> runs;
    for (const TextRun& t : page.texts)
        if (t.column == column) runs.push_back(&t);
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TextRun* a, const TextRun* b) { return a->y < b->y; });
    std::vector<std::string> texts;
    for (const TextRun* t : runs)
        texts.push_back(t->text);
    return texts;
}

inline std::vector<std::string> columnTexts(const Document& doc, const std::string& column) {
    std::vector<std::string> texts;
    for (const Page& page : doc.pages)
        for (std::string& t : columnTexts(page, column))
            texts.push_back(std::move(t));
    return texts;
}

inline bool hasText(const Page& page, const std::string& text) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const TextRun& t) { return t.text == text; });
}

// The text of a column on the same line (top edge) as another text.
inline std::string textBeside(const Page& page, const std::string& anchor, const std::string& anchorColumn,
                              const std::string& column) {
    for (const TextRun& a : page.texts)
        if (a.text == anchor && a.column == anchorColumn)
            for (const TextRun& t : page.texts)
                if (t.column == column && std::abs(t.y - a.y) < 0.01) return t.text;
    return "<none>";
}

} // namespace kw::lists::test
