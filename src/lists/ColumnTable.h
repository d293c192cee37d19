#pragma once

// Columns of the lists that are laid out line by line: each column by its tag with its width and
// alignment, header texts on numbered header lines, and lines of cells addressed by column tag.

#include "lists/Captions.h"
#include "lists/FrameData.h"
#include "lists/ReportEngine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kw::lists::table {

struct Column {
    std::string tag;
    double width = 0; // 0: shares the rest of the body width
    Align align = Align::Left;
    double x = 0;
};

struct HeadText {
    std::string tag;
    int line = 0;
    std::string text;
};

struct Cell {
    std::string tag;
    std::string text;
};
using Line = std::vector<Cell>;

class Columns {
public:
    void add(std::string tag, double width, Align align = Align::Left) {
        columns_.push_back({std::move(tag), width, align, 0});
    }
    void head(const std::string& tag, int line, std::string text) {
        heads_.push_back({tag, line, std::move(text)});
    }
    void place(double bodyWidth) {
        double fixed = 0;
        int flexible = 0;
        for (const Column& c : columns_) {
            fixed += c.width;
            if (c.width == 0) ++flexible;
        }
        const double share = flexible > 0 ? std::max(12.0, (bodyWidth - fixed) / flexible) : 0;
        double x = 0;
        for (Column& c : columns_) {
            if (c.width == 0) c.width = share;
            c.x = x;
            x += c.width;
        }
    }
    const Column* find(const std::string& tag) const {
        for (const Column& c : columns_)
            if (c.tag == tag) return &c;
        return nullptr;
    }
    bool has(const std::string& tag) const { return find(tag) != nullptr; }
    const std::vector<Column>& all() const { return columns_; }
    int headLines() const {
        int lines = 1;
        for (const HeadText& h : heads_)
            lines = std::max(lines, h.line + 1);
        return lines;
    }
    void printHead(BandCanvas& c, const FontSpec& font, double lineStep) const {
        for (const HeadText& h : heads_)
            if (const Column* col = find(h.tag))
                c.text(col->x, 0.6 + lineStep * h.line, col->width, h.text, font, col->align,
                       "head." + h.tag);
    }
    void printLine(BandCanvas& c, const Line& line, const FontSpec& font, double y = 0.4) const {
        for (const Cell& cell : line)
            if (const Column* col = find(cell.tag))
                if (!cell.text.empty()) c.text(col->x, y, col->width, cell.text, font, col->align, cell.tag);
    }

private:
    std::vector<Column> columns_;
    std::vector<HeadText> heads_;
};

// The first columns of the prize-giving and team lists: rank, country and sail number, the yacht name
// or bow number over the sail number or in its place.
inline void addRankAndBoatColumns(Columns& cols, const Captions& captions, const FrameData& data) {
    cols.add("rank", 8, Align::Center);
    cols.head("rank", 0, captions(0));
    cols.head("rank", 1, captions(1));
    if (data.showsCountry()) {
        cols.add("nat", 9);
        cols.head("nat", 1, captions(2));
    }
    if (data.showsSailNo()) {
        cols.add("sailno", 19);
        cols.head("sailno", 1, captions(3));
        if (data.showsYachtColumn()) cols.head("sailno", 0, data.yachtHeader());
    } else if (data.showsYachtColumn()) {
        cols.add("sailno", 25);
        cols.head("sailno", 1, data.yachtHeader());
    }
}

} // namespace kw::lists::table
