// Qt's own dialogs speak German once the program has installed Qt's translations: the labels and
// buttons of the file dialog, the buttons of a message box and the print dialog's title.

#include "ui/GermanDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

QString labelText(const QWidget& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(name);
    return label ? label->text() : QString("<missing %1>").arg(name);
}

QString fileDialogButton(const QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
    const auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
    return box && box->button(which) ? box->button(which)->text() : QString("<missing button>");
}

} // namespace

class GermanDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Run first: without the translations the same widgets are English, so the checks below
    // see the translations and not a German default.
    void withoutTranslationsTheDialogsAreEnglish() {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(labelText(dialog, "lookInLabel"), QString("Look in:"));
    }

    void fileMessageAndPrintDialogsSpeakGerman() {
        QVERIFY(kw::ui::GermanDialogs::install(*QCoreApplication::instance()));

        QFileDialog open;
        open.setOption(QFileDialog::DontUseNativeDialog);
        const std::pair<const char*, const char*> labels[] = {{"lookInLabel", "Suchen in:"},
                                                              {"fileNameLabel", "Datei&name:"},
                                                              {"fileTypeLabel", "Dateien des Typs:"}};
        for (const auto& [name, german] : labels)
            QCOMPARE(labelText(open, name), QString::fromUtf8(german));
        QCOMPARE(fileDialogButton(open, QDialogButtonBox::Cancel), QString("Abbrechen"));
        QCOMPARE(fileDialogButton(open, QDialogButtonBox::Open), QString::fromUtf8("&Öffnen"));

        QFileDialog save;
        save.setOption(QFileDialog::DontUseNativeDialog);
        save.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(fileDialogButton(save, QDialogButtonBox::Save), QString("S&peichern"));

        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Nein"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Abbrechen"));

        QPrinter printer;
        QPrintDialog print(&printer);
        QCOMPARE(print.windowTitle(), QString("Drucken"));
    }
};

QTEST_MAIN(GermanDialogsTest)
#include "GermanDialogsTest.moc"
