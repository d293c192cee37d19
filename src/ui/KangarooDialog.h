#pragma once

#include "kangaroo/TKaenguruh.h"
#include "ui/PageBinder.h"

#include <QDialog>
#include <QKeySequence>

#include <memory>

namespace kw::shell {
class Program;
}

namespace kw::ui {

class QtFontMetrics;

// The view of the kangaroo start dialog: class, race, duration, the computed list in a fixed-pitch
// font with tab stops under its column heading, the zero-boat note and the buttons. Closing the
// window in any way is "Schließen".
class KangarooDialog : public QDialog {
public:
    explicit KangarooDialog(kangaroo::TKaenguruh& model, QWidget* parent = nullptr);
    ~KangarooDialog() override;

    // The window's close button and Escape: "Schließen".
    void reject() override;

private:
    kangaroo::TKaenguruh& model_;
    std::unique_ptr<PageBinder> binder_;
};

// Lets a main-menu shortcut win over the editing key of a text field that has the focus: Ctrl+U
// would otherwise clear the line of the field being typed in instead of opening its command.
class ShortcutBeforeFields : public QObject {
public:
    ShortcutBeforeFields(QKeySequence key, QObject* parent) : QObject(parent), key_(std::move(key)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QKeySequence key_;
};

// The kangaroo start of the desktop program: the dialog on the open regatta, the main menu's
// "Känguruh-Startliste erstellen..." (Ctrl+U), its remembered settings and window position.
class KangarooStartSetup {
public:
    KangarooStartSetup(shell::Program& program, QWidget* parent);
    ~KangarooStartSetup();

    kangaroo::TKaenguruh& model() { return model_; }
    KangarooDialog& dialog() { return *dialog_; }

private:
    shell::Program& program_;
    kangaroo::TKaenguruh model_;
    std::unique_ptr<QtFontMetrics> metrics_;
    std::unique_ptr<KangarooDialog> dialog_;
};

} // namespace kw::ui
