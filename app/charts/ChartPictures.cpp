// Saving the results chart and the histogram as pictures, and printing them.
#include "ChartPictures.h"

#include "ChartImage.h"
#include "Guarded.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// In the order of PictureFormat.
std::vector<platform::FileType> PictureTypes() {
    return {
        {QCoreApplication::translate("ChartPictures", "PNG slika"), QStringLiteral("png")},
        {QCoreApplication::translate("ChartPictures", "SVG crtež"), QStringLiteral("svg")},
        {QCoreApplication::translate("ChartPictures", "PDF dokument"), QStringLiteral("pdf")},
    };
}

} // namespace

void SaveChartPicture(const platform::Services& services, TCustomChartPanel& chart,
                      RememberedFile& file, const QString& firstName) {
    const auto answer = file.Ask(services.files, RememberedFile::Purpose::Save,
                                 QCoreApplication::translate("ChartPictures", "Snimi sliku"),
                                 firstName, PictureTypes());
    if (!answer)
        return;
    const PictureFormat picked =
        answer->type < PictureTypes().size() ? PictureFormat(answer->type) : PictureFormat::Png;
    // A PNG named "…@2x.png" or "…@3x.png" is drawn at twice or three times the chart's size.
    const PictureFormat format = PictureFormatOf(answer->path, picked);
    const int scale = PictureScaleOf(answer->path);
    Guarded(services.errors, [&] {
        SaveFileSafely(answer->path,
                       [&](QIODevice& file) { WriteChartPicture(file, chart, format, scale); });
    });
}

void PrintChartPicture(const platform::Services& services, TCustomChartPanel& chart,
                       const QString& documentName) {
    Guarded(services.errors, [&] {
        const std::unique_ptr<QPagedPaintDevice> printer =
            services.printing.AskPrinter(documentName);
        if (!printer)
            return;
        // Printing to a file would write it in place, leaving a broken PDF over the old one
        // when the disk fills: such a file is drawn on the printer's page in memory and saved
        // like every other file.
        auto* toFile = dynamic_cast<QPrinter*>(printer.get());
        if (toFile && toFile->outputFormat() == QPrinter::PdfFormat &&
            !toFile->outputFileName().isEmpty()) {
            SaveFileSafely(toFile->outputFileName(), [&](QIODevice& file) {
                QPdfWriter pdf(&file);
                pdf.setPageLayout(toFile->pageLayout());
                pdf.setResolution(toFile->resolution());
                pdf.setTitle(documentName);
                PrintChart(pdf, chart);
            });
            return;
        }
        PrintChart(*printer, chart);
    });
}
