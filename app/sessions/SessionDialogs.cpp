/*
 * Shows the two modal dialogs the sessions page asks for: a settings form and a one-line text
 * question. Both are parented to the active window and take their captions from the
 * "SessionDialogs" translation context. The settings form is filled from a SettingsValues, and
 * writes the edited fields back into it only when the user accepts. The text question gives back
 * the trimmed text on acceptance and nothing on cancel.
 */
#include "SessionDialogs.h"

#include "Language.h"
#include "ResponseKey.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

// Every widget is created with the stack dialog as its parent, so all of them go when the method
// returns. On cancel, values is left untouched and false is returned. On OK, the text fields are
// trimmed before they are stored.
bool SystemSettingsDialog::Edit(platform::SettingsValues& values) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QCoreApplication::translate("SessionDialogs", "Podešavanja"));
    auto* layout = new QFormLayout(&dialog);
    auto* station = new QLineEdit(values.station, &dialog);
    station->setObjectName(QStringLiteral("StationEdit"));
    auto* database = new QLineEdit(values.database, &dialog);
    database->setObjectName(QStringLiteral("DatabaseEdit"));
    database->setMinimumWidth(360);
    auto* server = new QLineEdit(values.server, &dialog);
    server->setObjectName(QStringLiteral("ServerEdit"));
    // Only a placeholder; an empty field stays empty.
    server->setPlaceholderText(
        QCoreApplication::translate("SessionDialogs", "postgresql://korisnik@računar:5432/baza"));
    server->setToolTip(QCoreApplication::translate(
        "SessionDialogs", "Prazno: rezultati se čuvaju samo na ovom računaru. Novi server važi "
                          "od sledećeg pokretanja. Lozinka se ne piše ovde: program je uzima iz "
                          "~/.pgpass ili PGPASSWORD."));
    layout->addRow(QCoreApplication::translate("SessionDialogs", "Naziv računara (stanica):"),
                   station);
    layout->addRow(QCoreApplication::translate("SessionDialogs", "Baza rezultata:"), database);
    layout->addRow(QCoreApplication::translate("SessionDialogs", "Server laboratorije:"), server);
    // The range of 1 to 100000 keeps both limits positive, as LimitSetting requires when reading
    // them back. QSpinBox clamps a stored value that lies outside the range.
    const auto limit = [&](const char* name, int value) {
        auto* spin = new QSpinBox(&dialog);
        spin->setObjectName(QLatin1StringView(name));
        spin->setRange(1, 100000);
        spin->setSuffix(QCoreApplication::translate("SessionDialogs", " ms"));
        spin->setValue(value);
        return spin;
    };
    auto* anticipation = limit("AnticipationEdit", values.anticipationMs);
    auto* lapse = limit("LapseEdit", values.lapseMs);
    layout->addRow(QCoreApplication::translate("SessionDialogs", "Anticipacija: rezultat ispod"),
                   anticipation);
    layout->addRow(QCoreApplication::translate("SessionDialogs", "Propust: rezultat od"), lapse);
    // Each language by its own name, so that a user finds theirs whatever the window speaks.
    auto* language = new QComboBox(&dialog);
    language->setObjectName(QStringLiteral("LanguageEdit"));
    // The item data is the language code. findData gives -1 for an unknown code, and std::max then
    // selects the first entry.
    language->addItem(QStringLiteral("Srpski"), LanguageCode(Language::Serbian));
    language->addItem(QStringLiteral("English"), LanguageCode(Language::English));
    language->setCurrentIndex(std::max(0, language->findData(values.language)));
    layout->addRow(QCoreApplication::translate("SessionDialogs", "Jezik (od sledećeg pokretanja):"),
                   language);
    auto* response = new QComboBox(&dialog);
    response->setObjectName(QStringLiteral("ResponseEdit"));
    // QT_TRANSLATE_NOOP only marks the names for extraction; translate, in the same context, turns
    // them into captions at addItem. Each item's data is the enum as an int, which is cast back
    // when the dialog is read.
    for (const auto& [choice, name] :
         {std::pair{platform::ResponseChoice::Mouse, QT_TRANSLATE_NOOP("SessionDialogs", "miš")},
          std::pair{platform::ResponseChoice::Key, QT_TRANSLATE_NOOP("SessionDialogs", "taster")},
          std::pair{platform::ResponseChoice::MouseOrKey,
                    QT_TRANSLATE_NOOP("SessionDialogs", "miš ili taster")}})
        response->addItem(QCoreApplication::translate("SessionDialogs", name), int(choice));
    response->setCurrentIndex(std::max(0, response->findData(int(values.response))));
    layout->addRow(QCoreApplication::translate("SessionDialogs", "Odgovor:"), response);
    auto* responseKey = new QComboBox(&dialog);
    responseKey->setObjectName(QStringLiteral("ResponseKeyEdit"));
    // A saved key that is not offered leaves the first offered key selected.
    for (const int key : OfferedResponseKeys())
        responseKey->addItem(ResponseKeyName(key), key);
    responseKey->setCurrentIndex(std::max(0, responseKey->findData(values.responseKey)));
    layout->addRow(QCoreApplication::translate("SessionDialogs", "Taster za odgovor:"),
                   responseKey);
    auto* fullScreen = new QCheckBox(
        QCoreApplication::translate("SessionDialogs", "Merenje preko celog ekrana"), &dialog);
    fullScreen->setObjectName(QStringLiteral("FullScreenEdit"));
    fullScreen->setChecked(values.fullScreen);
    layout->addRow(fullScreen);
    layout->addRow(new QLabel(
        QCoreApplication::translate("SessionDialogs",
                                    "Nova baza rezultata važi od sledećeg pokretanja programa."),
        &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("SessionDialogs", "U redu"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("SessionDialogs", "Otkaži"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // Returns before anything is written into values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values.station = station->text().trimmed();
    values.database = database->text().trimmed();
    values.server = server->text().trimmed();
    values.anticipationMs = anticipation->value();
    values.lapseMs = lapse->value();
    values.language = language->currentData().toString();
    values.response = platform::ResponseChoice(response->currentData().toInt());
    values.responseKey = responseKey->currentData().toInt();
    values.fullScreen = fullScreen->isChecked();
    return true;
}

// nullopt means cancelled; an accepted answer is trimmed and may be empty.
std::optional<QString> SystemTextInput::AskText(const platform::TextQuestion& question) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(question.title);
    dialog.setLabelText(question.label);
    dialog.setTextValue(question.text);
    dialog.setOkButtonText(QCoreApplication::translate("SessionDialogs", "U redu"));
    dialog.setCancelButtonText(QCoreApplication::translate("SessionDialogs", "Otkaži"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().trimmed();
}
