// The charts saved as pictures and printed: the picture is what the chart shows.
#include "ChartImage.h"
#include "FileSystemHelpers.h"
#include "FormFixture.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Each test gets a form whose results chart holds three values, and an empty temporary directory
// where the saved pictures and printed files go; the directory is removed with the fixture.
struct ChartPictures : FormFixture {
    QTemporaryDir dir;

    void SetUp() override {
        FormFixture::SetUp();
        // Three values give the results chart a line to draw and not only empty axes, so a picture
        // that lost the series would differ from the screen.
        for (double ms : {250.0, 300.0, 275.0})
            form->TabSheet2->Series0.AddValue(ms);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    void AnswerSave(const QString& path, std::size_t type) {
        // The faked save dialog answers with this path and the index of the picked file type; the
        // cases below show 0 giving PNG, 1 SVG and 2 PDF.
        fakes.files.saveAnswer = platform::FileAnswer{path, type};
    }
    // The chart's page shown, and what its widget shows.
    QImage OnScreen(int page, QWidget* chartWidget) {
        form->PageControl1->setCurrentIndex(page);
        // Events are processed so the page just made current is laid out and painted before it is
        // grabbed; the grab is converted to RGB32 so it compares with a saved PNG by pixels alone.
        QCoreApplication::processEvents();
        return chartWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ChartPictures, APngHoldsExactlyWhatTheChartShowsAtItsSize) {
    struct Case {
        int page;
        QWidget* widget;
        std::function<void()> click;
    };
    // One case for each chart that can be saved: the page it is on, its widget, and the button
    // that saves it.
    for (const Case& c :
         {Case{1, form->TabSheet2->DBChart1Widget.get(), [&] { form->TabSheet2->Button3Click(); }},
          Case{2, form->TabSheet3->DBChart2Widget.get(),
               [&] { form->TabSheet3->Button7Click(); }}}) {
        const QImage shown = OnScreen(c.page, c.widget);
        AnswerSave(Path("slika.png"), 0);
        c.click();
        // The loaded PNG is brought to the same RGB32 format as the grab, so equality compares
        // pixels and not the file's pixel format.
        const QImage saved = QImage(Path("slika.png")).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(saved.size(), c.widget->size()) << c.widget->objectName().toStdString();
        EXPECT_TRUE(saved == shown) << c.widget->objectName().toStdString();
    }
    EXPECT_TRUE(fakes.errors.shown.isEmpty());
}

TEST_F(ChartPictures, TheFormatFollowsThePickedTypeUnlessTheNameSaysOtherwise) {
    struct Case {
        const char* name;
        std::size_t type;
        QByteArray start;
    };
    // A name with no extension follows the picked type, while an extension overrides it: "d.svg"
    // picked as PNG still starts as XML, and "e.pdf" picked as SVG starts as PDF.
    for (const Case& c : {Case{"a.png", 0, "\x89PNG"}, Case{"b", 1, "<?xml"}, Case{"c", 2, "%PDF"},
                          Case{"d.svg", 0, "<?xml"}, Case{"e.pdf", 1, "%PDF"}}) {
        AnswerSave(Path(c.name), c.type);
        form->TabSheet2->Button3Click();
        EXPECT_TRUE(ReadFile(Path(c.name)).startsWith(c.start)) << c.name;
    }
    const QByteArray svg = ReadFile(Path("b"));
    // On failure the first 600 bytes of the SVG are printed, enough to show its header and
    // viewBox.
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 494 304\"")) << svg.left(600).constData();
}

TEST_F(ChartPictures, PrintingDrawsTheChartOnTheDeviceThePrintDialogGives) {
    // The print dialog's answer is a PDF writer, so the printed chart lands in a file that can be
    // inspected.
    fakes.printing.answer = [&] { return std::make_unique<QPdfWriter>(Path("stampa.pdf")); };
    form->TabSheet2->Button4Click();
    form->TabSheet3->Button6Click();
    EXPECT_EQ(fakes.printing.documents, (QStringList{"Tavulin - grafikon", "Tavulin - histogram"}));
    const QByteArray pdf = ReadFile(Path("stampa.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // No embedded image object means the chart was drawn as shapes and not pasted in as one
    // bitmap.
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    EXPECT_TRUE(fakes.errors.shown.isEmpty());
}

TEST_F(ChartPictures, ACancelledPrintDialogPrintsNothing) {
    // With no answer set, the faked dialog is cancelled: the document is still recorded once, as
    // the dialog was opened, but no error is shown.
    form->TabSheet2->Button4Click();
    EXPECT_EQ(fakes.printing.documents.size(), 1);
    EXPECT_TRUE(fakes.errors.shown.isEmpty());
}

// Printed to a file on a full disk, the old file stays whole and the failure is told.
TEST_F(ChartPictures, PrintingToAFileGoesThroughTheSafeSave) {
    const QString path = Path("stampa.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    fakes.printing.answer = [&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    };
    {
        // While the limit is in scope, file writes fail past 200 bytes, too few for a whole PDF,
        // so the save must fail and leave the old file.
        FileSizeLimit limit(200);
        form->TabSheet2->Button4Click();
    }
    EXPECT_EQ(ReadFile(path), "old");
    ASSERT_EQ(fakes.errors.shown.size(), 1);
    EXPECT_TRUE(fakes.errors.shown[0].startsWith("Ne mogu da snimim datoteku"));
    // The limit has ended, so a second print replaces the old file with a whole PDF.
    form->TabSheet3->Button6Click();
    EXPECT_TRUE(ReadFile(path).startsWith("%PDF"));
}

TEST_F(ChartPictures, PrintToFileNeedsNoPrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("u-datoteku.pdf"));
    // PrintChart draws directly on a printer set to PDF output, with no dialog and no installed
    // printer involved.
    PrintChart(printer, form->TabSheet2->DBChart1);
    EXPECT_TRUE(ReadFile(Path("u-datoteku.pdf")).startsWith("%PDF"));
}

} // namespace
