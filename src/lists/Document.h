#pragma once

// A laid-out list: pages of positioned text runs, lines, boxes and pictures, in millimetres from
// the top left corner of the sheet. The report engine fills it; the renderer draws it onto the
// preview, the printer or a PDF file, and tests read it.

#include <string>
#include <vector>

namespace kw::lists {

// The three type faces of the lists: a sans-serif face with the widths of Arial, a serif face with
// those of Times New Roman and a fixed-pitch face with those of Courier New.
enum class FontFamily { Sans, Serif, Mono };

struct FontSpec {
    FontFamily family = FontFamily::Sans;
    double sizePt = 8.0;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum class Align { Left, Center, Right };

// A text in a box: x/y is the top left corner, width the box width within which the text is
// aligned, height the line height of its font. `column` names the column the text belongs to
// ("rank", "sailno", "race3" ...), empty for free texts.
struct TextRun {
    double x = 0, y = 0, width = 0, height = 0;
    std::string text;
    FontSpec font;
    Align align = Align::Left;
    std::string column;
};

struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double widthMm = 0.2;
};

struct BoxItem {
    double x = 0, y = 0, width = 0, height = 0;
    double lineWidthMm = 0.2;
};

// A picture file stretched into its box; the renderer reads it by its content.
struct PictureItem {
    double x = 0, y = 0, width = 0, height = 0;
    std::string path;
};

struct Page {
    double widthMm = 210, heightMm = 297;
    std::vector<TextRun> texts;
    std::vector<LineItem> lines;
    std::vector<BoxItem> boxes;
    std::vector<PictureItem> pictures;
};

struct Document {
    std::string title;
    std::vector<Page> pages;

    // Appends the pages of another document (one list after the other, as several classes print).
    void append(Document other);
};

} // namespace kw::lists
