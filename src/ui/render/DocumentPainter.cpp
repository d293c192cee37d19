/*
 * Draws laid-out list pages, measured in millimetres, onto a QPainter, and drives whole documents
 * through a printer or PDF device. paintPage scales every item by pixels per millimetre and draws
 * pictures, lines, boxes, then texts, so texts lie on top. writePdf wraps paintDocument in a
 * QSaveFile.
 */
#include "ui/render/DocumentPainter.h"

#include "ui/render/QtFontMetrics.h"

#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kw::ui {

namespace {

// Any alignment other than Center and Right falls back to left.
Qt::Alignment alignmentOf(lists::Align align) {
    switch (align) {
    case lists::Align::Center:
        return Qt::AlignHCenter;
    case lists::Align::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// A page wider than it is high counts as landscape, and a square page counts as portrait.
QPageLayout::Orientation orientationOf(const lists::Page& page) {
    return page.widthMm > page.heightMm ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A picture read by its content, whatever its file name says.
QImage readPicture(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    // The image is null for a missing or unreadable file, and paintPage then skips that picture.
    return reader.read();
}

} // namespace

void paintPage(QPainter& painter, const lists::Page& page, double pixelsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::black);
    const double s = pixelsPerMm;
    for (const lists::PictureItem& p : page.pictures) {
        const QImage image = readPicture(p.path);
        if (!image.isNull()) painter.drawImage(QRectF(p.x * s, p.y * s, p.width * s, p.height * s), image);
    }
    for (const lists::LineItem& l : page.lines) {
        // Line widths are in millimetres too, so the pen width scales with the page.
        painter.setPen(QPen(Qt::black, l.widthMm * s));
        painter.drawLine(QPointF(l.x1 * s, l.y1 * s), QPointF(l.x2 * s, l.y2 * s));
    }
    for (const lists::BoxItem& b : page.boxes) {
        painter.setPen(QPen(Qt::black, b.lineWidthMm * s));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(b.x * s, b.y * s, b.width * s, b.height * s));
    }
    painter.setPen(Qt::black);
    for (const lists::TextRun& t : page.texts) {
        QFont font = listFont(t.font);
        // The font's size in device pixels, whatever resolution the device reports.
        font.setPixelSize(std::max(1, int(t.font.sizePt * lists::kMmPerPt * s + 0.5)));
        painter.setFont(font);
        // A run without a width gets a 1000 mm box. Without clipping and left-aligned, it is
        // simply drawn from its x.
        const double width = t.width > 0 ? t.width : 1000;
        const QRectF box(t.x * s, t.y * s, width * s, t.height * s);
        painter.drawText(box,
                         int(alignmentOf(t.align) | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine),
                         QString::fromStdString(t.text));
    }
    painter.restore();
}

bool paintDocument(QPagedPaintDevice& device, const lists::Document& document, int copies) {
    if (document.pages.empty()) return false;
    QPageLayout layout(QPageSize(QPageSize::A4), orientationOf(document.pages.front()),
                       QMarginsF(0, 0, 0, 0));
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    bool first = true;
    // A copies value below 1 still gives one copy.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (const lists::Page& page : document.pages) {
            // The first page uses the layout set before begin. Every later page sets its own
            // orientation before newPage.
            if (!first) {
                layout.setOrientation(orientationOf(page));
                device.setPageLayout(layout);
                if (!device.newPage()) return false;
            }
            first = false;
            const QRect full = layout.fullRectPixels(device.logicalDpiX());
            // A4 at 600 dpi is 4961 pixels wide, so a 210 mm page gives about 23.62 pixels per mm.
            const double pixelsPerMm = full.width() / page.widthMm;
            paintPage(painter, page, pixelsPerMm);
        }
    }
    return painter.end();
}

bool writePdf(const lists::Document& document, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator(QStringLiteral("Kielwasser"));
        if (!paintDocument(writer, document)) {
            file.cancelWriting();
            error = QStringLiteral("the list has no page or the PDF could not be started");
            return false;
        }
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace kw::ui
