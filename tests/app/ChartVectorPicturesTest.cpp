// The charts saved as SVG and PDF and printed: shapes and text, looking as the screen shows them.
#include "ChartImage.h"
#include "FileSystemHelpers.h"
#include "FormFixture.h"
#include "Patience.h"
#include "SpinEdit.h"
#include "device/PainterDevice.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Every text the chart draws, taken as it leaves the canvas.
class TextRecorder : public TPainterDevice {
public:
    using TPainterDevice::TPainterDevice;
    // The text is recorded and then passed on to the base device, so the chart draws exactly as it
    // would without the recorder.
    void Text(QPointF reference, double degrees, QPointF origin, const QFont& font,
              const QString& text, const QColor& color,
              const std::optional<TextBox>& background) override {
        texts << text;
        TPainterDevice::Text(reference, degrees, origin, font, text, color, background);
    }
    QStringList texts;
};

QStringList ChartTexts(TCustomChartPanel& chart) {
    // The chart is drawn on a scratch image of its own size only to collect its texts; the pixels
    // are thrown away.
    QImage scratch(chart.Width(), chart.Height(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    TextRecorder recorder(painter);
    chart.DrawChartOn(recorder);
    return recorder.texts;
}

struct SvgContent {
    int images = 0;
    int shapes = 0;
    QStringList texts;
};

// Bitmap images, shapes (paths, polylines, polygons and rects) and texts are counted apart; a
// text's content includes its child elements, so text split into spans is read whole.
SvgContent ReadSvg(const QByteArray& svg) {
    SvgContent content;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"image")
            ++content.images;
        else if (name == u"path" || name == u"polyline" || name == u"polygon" || name == u"rect")
            ++content.shapes;
        else if (name == u"text")
            content.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // A malformed SVG fails the calling test here, while the counts found up to the error are
    // still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return content;
}

QImage Rasterized(const QByteArray& svg, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // The SVG is drawn on white so any area it leaves unpainted comes out white, as the canvas
    // behind the screen chart does.
    image.fill(Qt::white);
    QPainter painter(&image);
    QSvgRenderer renderer(svg);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The share of pixels whose channels all differ by no more than tolerance.
double Agreement(const QImage& a, const QImage& b, int tolerance) {
    // Images of different sizes count as not agreeing at all, rather than being compared over
    // their overlap.
    if (a.size() != b.size())
        return 0;
    long long same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A pixel adds 1 only when all three channels are within tolerance: with tolerance 64,
            // a red of 200 against 140 passes, but 200 against 130 does not.
            same += std::abs(qRed(p) - qRed(q)) <= tolerance &&
                    std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
                    std::abs(qBlue(p) - qBlue(q)) <= tolerance;
        }
    // For example, 494 × 304 pixels with 3,000 differing gives 147,176 / 150,176, about 0.98.
    return double(same) / (double(a.width()) * a.height());
}

// The picture is written into memory, so no file or dialog is involved; scale is passed on as it
// is.
QByteArray Written(TCustomChartPanel& chart, PictureFormat format, int scale = 1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteChartPicture(buffer, chart, format, scale);
    return bytes;
}

// The text of a PDF as a reader finds it.
QString PdfText(const QString& path) {
    QProcess process;
    // The "-" argument makes pdftotext write to standard output; if the tool is missing or times
    // out, the text is empty and the checks on it fail.
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(Patience::GenerousMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct ChartVectorPictures : FormFixture {
    QTemporaryDir dir;

    void SetUp() override {
        FormFixture::SetUp();
        // Eight results fill the results chart; the histogram spin edit is set to 20 and Button5
        // is clicked so the histogram is built from them with that setting.
        SetResults({250, 300, 275, 410, 198, 333, 287, 262});
        form->TabSheet3->HistoSpinEdit->Editor()->setText(QStringLiteral("20"));
        form->TabSheet3->Button5->click();
        // Four values for each of the three calibration series, so the calibration chart has lines
        // and labels to draw.
        for (double ms : {10.0, 10.4, 9.8, 10.1})
            form->TabSheet4->SeriesQueryPerformance.AddValue(ms);
        for (double ms : {10.2, 10.0, 10.3, 9.9})
            form->TabSheet4->SeriesRDTSC.AddValue(ms);
        for (double ms : {9.9, 10.1, 10.0, 10.2})
            form->TabSheet4->Series3.AddValue(ms);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // A chart's name for the failure trace, the chart itself and the image its page showed.
    struct Shown {
        const char* name;
        TDBChart& chart;
        QImage screen;
    };
    // The three charts as their pages show them.
    std::vector<Shown> ShownCharts() {
        std::vector<Shown> shown;
        const std::array<std::pair<const char*, TDBChart*>, 3> charts{
            {{"results", &form->TabSheet2->DBChart1},
             {"histogram", &form->TabSheet3->DBChart2},
             {"calibration", &form->TabSheet4->DBChart3}}};
        for (int i = 0; i < 3; ++i) {
            // Chart i is on page i + 1; each page is made current and its events processed before
            // the chart's image is taken, so the image is of the laid-out chart.
            form->PageControl1->setCurrentIndex(i + 1);
            QCoreApplication::processEvents();
            TDBChart& chart = *charts[std::size_t(i)].second;
            shown.push_back({charts[std::size_t(i)].first, chart, ChartImage(chart)});
        }
        return shown;
    }
};

// Rasterized again, the shapes agree with the screen pixel for pixel but for antialiased edges
// and the smooth gradients, and every text the chart draws is there as text.
TEST_F(ChartVectorPictures, AnSvgHoldsShapesAndTextThatLookAsTheScreen) {
    for (const Shown& c : ShownCharts()) {
        SCOPED_TRACE(c.name);
        const QByteArray svg = Written(c.chart, PictureFormat::Svg);
        const SvgContent content = ReadSvg(svg);
        EXPECT_EQ(content.images, 0);
        EXPECT_GT(content.shapes, 10);
        const QStringList texts = ChartTexts(c.chart);
        EXPECT_GE(texts.size(), 8);
        for (const QString& text : texts)
            EXPECT_TRUE(content.texts.contains(text)) << text.toStdString();
        // Tolerance 64 and a 98% share leave room for antialiased edges and gradients drawn a
        // little differently, but not for a missing shape or misplaced text.
        EXPECT_GE(Agreement(Rasterized(svg, c.screen.size()), c.screen, 64), 0.98);
    }
}

TEST_F(ChartVectorPictures, APdfOfTheHistogramHoldsItsTitleAndAxisLabelsAsText) {
    ShownCharts();
    // Type 2 is PDF, so the histogram is saved as a PDF through the same save button the user
    // clicks.
    fakes.files.saveAnswer = platform::FileAnswer{Path("histogram.pdf"), 2};
    form->TabSheet3->Button7Click();
    ASSERT_TRUE(fakes.errors.shown.isEmpty());
    const QByteArray pdf = ReadFile(Path("histogram.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    const QString found = PdfText(Path("histogram.pdf"));
    EXPECT_TRUE(found.contains(u"Histogram vremena reakcije")) << found.toStdString();
    // These labels are looked for as pdftotext extracts them, thousands separator included, which
    // shows the axis labels are real text and not outlines.
    for (const char* label : {"100", "500", "1,000", "0.5", "3.5"})
        EXPECT_TRUE(found.contains(QString::fromUtf8(label))) << label;
}

// The print path draws the chart as shapes at the printer's resolution, on a page turned to
// landscape for a chart wider than tall.
TEST_F(ChartVectorPictures, PrintingToAFileGivesAVectorPageInLandscape) {
    ShownCharts();
    const QString path = Path("stampa.pdf");
    fakes.printing.answer = [&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    };
    form->TabSheet3->Button6Click();
    ASSERT_TRUE(fakes.errors.shown.isEmpty());
    const QByteArray pdf = ReadFile(path);
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    EXPECT_TRUE(PdfText(path).contains(u"Histogram vremena reakcije"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(Patience::GenerousMs);
    // A line such as "Page size: 800 x 600 pts" simplifies to "800 x 600 pts"; split on spaces,
    // sides[0] is 800 and sides[2] is 600, and a width greater than the height means landscape.
    const QString pageSize = QString::fromUtf8(info.readAllStandardOutput())
                                 .section(QStringLiteral("Page size:"), 1)
                                 .section(u'\n', 0, 0);
    const QStringList sides = pageSize.simplified().split(u' ');
    ASSERT_GE(sides.size(), 3) << pageSize.toStdString();
    EXPECT_GT(sides[0].toDouble(), sides[2].toDouble()) << pageSize.toStdString();
}

TEST_F(ChartVectorPictures, APngNamedAt2xOr3xIsDrawnAtThatScale) {
    for (const auto& [name, scale] : {std::pair{"grafikon.png", 1}, std::pair{"grafikon@2x.png", 2},
                                      std::pair{"Grafikon@3X.PNG", 3}, std::pair{"g@4x.png", 1}})
        EXPECT_EQ(PictureScaleOf(QString::fromUtf8(name)), scale) << name;

    const std::vector<Shown> shown = ShownCharts();
    const QImage& screen = shown[0].screen;
    fakes.files.saveAnswer = platform::FileAnswer{Path("slika@2x.png"), 0};
    form->TabSheet2->Button3Click();
    const QImage big = QImage(Path("slika@2x.png")).convertToFormat(QImage::Format_RGB32);
    // The picture must be exactly twice the screen chart in each direction, not merely larger.
    ASSERT_EQ(big.size(), screen.size() * 2);
    // An image merely enlarged has every 2 × 2 block of one colour; one drawn at the scale has
    // edges and letters that fall inside blocks.
    int mixedBlocks = 0;
    // The image is stepped over in 2 × 2 blocks, and a block counts as mixed when any of its four
    // pixels differs from its top-left one.
    for (int y = 0; y + 1 < big.height(); y += 2)
        for (int x = 0; x + 1 < big.width(); x += 2) {
            const QRgb p = big.pixel(x, y);
            mixedBlocks += big.pixel(x + 1, y) != p || big.pixel(x, y + 1) != p ||
                           big.pixel(x + 1, y + 1) != p;
        }
    EXPECT_GT(mixedBlocks, 1000);
    // Halved again it is still the chart the screen shows.
    const QImage halved =
        big.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GE(Agreement(halved, screen, 64), 0.98);
}

} // namespace
