// Saving the results to a file and reading them back.
#include "ResultFiles.h"

#include "DataErrors.h"
#include "FileTypes.h"
#include "ResultsCsv.h"
#include "SafeFile.h"
#include "ShownText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <stdexcept>

namespace {

// A file this large takes long enough to read that the window shows how far it is and lets
// the user stop.
constexpr qint64 LargeImport = qint64(4) << 20;
constexpr int ProgressSteps = 1000;

} // namespace

QString ShownFileName(const QString& path) {
    return QString::fromStdString(ShownText(QFileInfo(path).fileName().toStdString(), 255));
}

std::optional<platform::FileAnswer> AskResultsFile(const platform::Services& services,
                                                   RememberedFile& file,
                                                   RememberedFile::Purpose purpose) {
    return file.Ask(services.files, purpose,
                    purpose == RememberedFile::Purpose::Save
                        ? QCoreApplication::translate("ResultFiles", "Snimi rezultate")
                        : QCoreApplication::translate("ResultFiles", "Uvezi rezultate"),
                    QCoreApplication::translate("ResultFiles", "rezultati.csv"),
                    {CsvFile(), AnyFile()});
}

void WriteResultsFile(const QString& path, const TChartSeries& results) {
    const std::string text = WriteResultsCsv(results);
    SaveFileSafely(path, [&](QIODevice& file) { file.write(text.data(), qint64(text.size())); });
}

std::vector<double> ReadResultsFile(const platform::Services& services, const QString& path) {
    const QString name = ShownFileName(path);
    std::optional<platform::ProgressShown> shown;
    if (QFileInfo(path).size() > LargeImport)
        shown.emplace(
            services.progress,
            QCoreApplication::translate("ResultFiles", "Uvozim rezultate iz %1…").arg(name),
            ProgressSteps);
    // Reading fills the first half of the bar, parsing the second; a cancel leaves the
    // results as they were.
    const auto stepTo = [&](double part) {
        if (shown && !shown->Step(int(part * ProgressSteps)))
            throw EAbort();
    };
    const QByteArray bytes = LoadWholeFile(path, [&](double part) { stepTo(part / 2); });
    // Read whole before anything is added: a bad row leaves the results as they were.
    std::vector<double> times =
        ReadResultsCsv(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                       [&](double part) { stepTo(0.5 + part / 2); });
    stepTo(1);
    shown.reset();
    if (times.empty())
        throw std::runtime_error(
            QCoreApplication::translate("ResultFiles", "Datoteka \"%1\" ne sadrži nijedan rezultat")
                .arg(name)
                .toStdString());
    return times;
}
