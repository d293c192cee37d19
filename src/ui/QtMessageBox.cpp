/*
 * Maps the platform's message kinds and button sets onto QMessageBox. lookOf picks the icon and
 * the German title, and buttonsOf and escapeOf pick the standard buttons and the Escape answer.
 * kButtons does two jobs: it relabels the buttons and maps the clicked one back to an Answer.
 * Texts pass through displayText so that "\r" becomes a line break, are shown as plain text, and
 * are widened by keepOwnLineBreaks. warnBeforeStep builds its own box with a custom proceed button
 * instead of standard buttons.
 */
#include "ui/QtMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace kw::ui {

using platform::Answer;
using platform::Buttons;
using platform::MsgKind;

namespace {

struct KindLook {
    QMessageBox::Icon icon;
    const char* title;
};

KindLook lookOf(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning:
        return {QMessageBox::Warning, "Warnung"};
    case MsgKind::Error:
        return {QMessageBox::Critical, "Fehler"};
    case MsgKind::Information:
        return {QMessageBox::Information, "Information"};
    case MsgKind::Confirmation:
        return {QMessageBox::Question, "Bestätigen"};
    }
    // Used only for a kind outside the cases above: no icon, with the program name as title.
    return {QMessageBox::NoIcon, "Kielwasser"};
}

struct ButtonLook {
    QMessageBox::StandardButton button;
    const char* caption;
    Answer answer;
};

// A button set that uses a standard button missing from this table keeps Qt's caption, and show()
// then falls back to its default answer.
const ButtonLook kButtons[] = {{QMessageBox::Yes, "&Ja", Answer::Yes},
                               {QMessageBox::No, "&Nein", Answer::No},
                               {QMessageBox::Ok, "OK", Answer::Ok},
                               {QMessageBox::Cancel, "Abbrechen", Answer::Cancel}};

QMessageBox::StandardButtons buttonsOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Escape and the close button give the answer that changes nothing.
QMessageBox::StandardButton escapeOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::YesNo:
        return QMessageBox::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The box breaks lines where the message does: its text gets the width of its longest line, as far
// as the screen allows (the box would otherwise wrap lines longer than half the screen).
void keepOwnLineBreaks(QMessageBox& box) {
    // "qt_msgbox_label" is the object name of the box's text label; when no such label is found,
    // Qt's own wrapping stays.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    int widest = 0;
    for (const QString& line : label->text().split('\n'))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    // The label stays 160 pixels narrower than the screen's available width. For example, a widest
    // line of 900 on a screen 1280 wide gives min(904, 1120) = 904. Without a screen, the widest
    // line is used without a limit.
    const int limit = screen ? screen->availableGeometry().width() - 160 : widest;
    label->setMinimumWidth(std::min(widest + 4, limit));
}

} // namespace

std::string QtMessageBox::displayText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // "a\r\nb\rc" becomes "a\nb\nc". A "\r" followed by "\n" is dropped because the "\n" already
    // breaks the line. A lone or final "\r" becomes "\n".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

Answer QtMessageBox::show(MsgKind kind, const std::string& text, Buttons buttons) {
    const KindLook look = lookOf(kind);
    QMessageBox box(look.icon, QString::fromUtf8(look.title), QString::fromStdString(displayText(text)),
                    buttonsOf(buttons), QApplication::activeWindow());
    // Plain text keeps characters such as "<" in a message from being read as markup.
    box.setTextFormat(Qt::PlainText);
    for (const ButtonLook& b : kButtons)
        if (QAbstractButton* button = box.button(b.button)) button->setText(QString::fromUtf8(b.caption));
    box.setEscapeButton(escapeOf(buttons));
    keepOwnLineBreaks(box);
    box.exec();
    // Escape or the close button count as a click on the escape button. With no click at all,
    // standardButton gives NoButton.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonLook& b : kButtons)
        if (b.button == clicked) return b.answer;
    // Reached when the clicked button matches no table entry: a box with only OK answers Ok, and
    // every other box answers Cancel.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

bool QtMessageBox::warnBeforeStep(const std::string& text, const std::string& proceed) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8("Warnung"),
                    QString::fromStdString(displayText(text)), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // The object name lets the proceed button be found by name.
    QPushButton* go = box.addButton(QString::fromStdString(proceed), QMessageBox::AcceptRole);
    go->setObjectName("BtnTrotzdem");
    QPushButton* cancel = box.addButton(QString::fromUtf8("Abbrechen"), QMessageBox::RejectRole);
    // Cancel is the default, so pressing Enter does not proceed.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Escape or closing the box gives the cancel button, so the answer is false.
    return box.clickedButton() == go;
}

} // namespace kw::ui
