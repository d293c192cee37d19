/*
 * Creates the four-button navigator row, each button named prefix plus a fixed suffix and given a
 * symbol-and-word caption, with a trailing stretch that keeps the buttons at the left.
 */
#include "ui/NavigatorBar.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kw::ui {

QWidget* navigatorBar(const QString& prefix, QWidget* parent) {
    auto* bar = new QWidget(parent);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, const char*> buttons[] = {{"Einfuegen", "+ Neu"},
                                                           {"Loeschen", "− Löschen"},
                                                           {"Speichern", "✓ Speichern"},
                                                           {"Abbrechen", "✗ Abbrechen"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), bar);
        b->setObjectName(prefix + name);
        // autoDefault is off, so a focused button does not become the default for Enter.
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    layout->addStretch();
    return bar;
}

} // namespace kw::ui
