/*
 * Turns a text into a QR code image with libqrencode. The text is encoded as UTF-8 bytes in 8-bit
 * mode with error-correction level M. Each dark module is then painted as a square of moduleSize
 * pixels inside a quiet zone of four modules.
 */
#include "ui/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace kw::ui {

QImage qrCodeImage(const QString& text, int moduleSize) {
    const QByteArray bytes = text.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code || moduleSize < 1) return {};
    constexpr int kQuiet = 4;
    // For example, a width of 21 modules with moduleSize 3 gives (21 + 8) * 3 = 87 pixels.
    const int side = (code->width + 2 * kQuiet) * moduleSize;
    QImage image(side, side, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Colour index 0 is white in the table above, so the whole image starts white.
    image.fill(0);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each module byte marks a dark module.
            if (!(code->data[y * code->width + x] & 1)) continue;
            for (int dy = 0; dy < moduleSize; ++dy)
                for (int dx = 0; dx < moduleSize; ++dx)
                    image.setPixel((x + kQuiet) * moduleSize + dx, (y + kQuiet) * moduleSize + dy, 1);
        }
    return image;
}

} // namespace kw::ui
