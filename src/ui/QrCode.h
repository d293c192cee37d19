#pragma once

#include <QImage>
#include <QString>

namespace kw::ui {

// The QR code of a text (an address), black modules on white with the quiet zone of four modules
// around them, each module `moduleSize` pixels wide; a null image when the text cannot be encoded.
QImage qrCodeImage(const QString& text, int moduleSize);

} // namespace kw::ui
