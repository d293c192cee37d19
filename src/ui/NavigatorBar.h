#pragma once

#include <QWidget>

namespace kw::ui {

// The navigator of a page: insert, delete, store and cancel buttons named with the given prefix and
// "Einfuegen", "Loeschen", "Speichern", "Abbrechen" ("NavKl" gives "NavKlEinfuegen" ...).
QWidget* navigatorBar(const QString& prefix, QWidget* parent = nullptr);

} // namespace kw::ui
