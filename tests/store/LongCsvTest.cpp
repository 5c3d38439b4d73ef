/*
 * Checks the long CSV export in both directions. WriteLongCsv turns sessions into text with one
 * line per row, and each line also carries its session's columns; ReadLongCsv turns such text back
 * into sessions. The fixture's two sessions cover quoting, a settings field spanning two lines and
 * per-row onset data. They are compared after a round trip and as Python's csv module reads them.
 * Further cases show that an older header without the onset columns still reads, that malformed or
 * conflicting input raises a StoreError naming the line, that repeated copies of a session
 * collapse into one, and that formula-like texts gain a mark on writing and lose it on reading.
 */
#include "LongCsv.h"
#include "FileSystemHelpers.h"
#include "Patience.h"
#include "StoreError.h"
#include "StoreFixture.h"

#include <QProcess>
#include <cmath>

using namespace store;

namespace {

struct LongCsvTest : StoreFixture {
    // A reaction session with an awkward participant and a calibration session with its
    // settings on several lines.
    std::vector<Session> Sessions() {
        // The participant holds a comma, double quotes and non-ASCII letters, so the name comes
        // back only if the writer quotes the field, doubles the inner quotes and keeps UTF-8
        // intact.
        Session reaction = SessionOf({231, 250.5, 199}, QStringLiteral("Jovanović, \"Đorđe\""));
        reaction.rows[1].kind = RowKind::Imported;
        // Only rows 0 and 2 get an onset, uncertainty and device, and row 1 keeps the defaults, so
        // the round trip covers both filled and empty onset columns.
        reaction.rows[0].onset = Onset::Frame;
        reaction.rows[0].uncertaintyMs = 0.515;
        reaction.rows[2].onset = Onset::Drawing;
        reaction.rows[2].uncertaintyMs = 8.9;
        reaction.rows[0].device = Device::Mouse;
        reaction.rows[2].device = Device::Key;
        // cyclesMs is set to ms + 0.001, so 17.012 becomes 17.013; the cycles column then differs
        // from rt_ms, and any mix-up of the two would break the round trip.
        Session calibration = SessionOf({17.012, 16.998});
        calibration.header.kind = SessionKind::Calibration;
        // A quoted field with an embedded line break must survive both ReadLongCsv and Python's
        // reader, which counts exactly one newline in it.
        calibration.header.settings = QStringLiteral("sleep=17\niterations=2");
        for (SessionRow& r : calibration.rows) {
            r.kind = RowKind::Calibration;
            r.cyclesMs = r.ms + 0.001;
            r.reportedClockMs = 17;
        }
        return {reaction, calibration};
    }
};

TEST_F(LongCsvTest, ReadsBackTheSessionsItWrote) {
    const std::vector<Session> sessions = Sessions();
    // Equal headers and rows mean every field set in Sessions() survives, and the sessions come
    // back in the order they were given.
    const std::vector<Session> back = ReadLongCsv(WriteLongCsv(sessions));
    ASSERT_EQ(back.size(), sessions.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].header, sessions[i].header);
        EXPECT_EQ(back[i].rows, sessions[i].rows);
    }
}

// What a statistics package sees: one line per row, its numbers exactly as kept.
TEST_F(LongCsvTest, PythonsCsvReaderGetsTheSameNumbers) {
    const QString file = folder.filePath(QStringLiteral("sesije.csv"));
    WriteFile(file, QByteArray::fromStdString(WriteLongCsv(Sessions())));
    QProcess python;
    // The script prints the row count, the repr of the rt_ms sum, the first row's participant and
    // the number of line breaks in the fourth row's settings; the fourth row is the first
    // calibration row, after the reaction's three.
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv,sys\n"
                        "rows=list(csv.DictReader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
                        "print(len(rows), repr(sum(float(r['rt_ms']) for r in rows)), "
                        "rows[0]['participant'], rows[3]['settings'].count(chr(10)))"),
         file});
    ASSERT_TRUE(python.waitForFinished(Patience::GenerousMs));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u' ');
    ASSERT_GE(out.size(), 3);
    EXPECT_EQ(out[0], QStringLiteral("5"));
    // Summed in file order on both sides, so the doubles agree to the last bit.
    EXPECT_EQ(out[1].toDouble(), 231 + 250.5 + 199 + 17.012 + 16.998);
    // out.mid(2) joins those pieces again: the participant as the csv reader unquotes it, then 1
    // for the single line break in "sleep=17\niterations=2".
    EXPECT_EQ(out.mid(2).join(u' '), QStringLiteral("Jovanović, \"Đorđe\" 1"));
}

// A file exported before the results kept their onset reads, its rows without one.
TEST_F(LongCsvTest, AnEarlierFileWithoutTheOnsetColumnsReads) {
    // Thirteen columns ending at settings; the data line has thirteen fields, with the participant
    // and the last three fields empty.
    const std::vector<Session> back = ReadLongCsv(
        "session,station,start,end,participant,session_kind,row_kind,trial,rt_ms,time,cycles_ms,"
        "reported_clock_ms,settings\r\n"
        "u1,s,2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,,reaction,measured,0,250,"
        "2026-01-01T10:00:00.000Z,,,\r\n");
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].rows.size(), 1u);
    EXPECT_EQ(back[0].rows[0].ms, 250);
    EXPECT_EQ(back[0].rows[0].onset, Onset::None);
    // An absent uncertainty reads as NaN rather than 0.
    EXPECT_TRUE(std::isnan(back[0].rows[0].uncertaintyMs));
}

using namespace std::string_literals;

// name becomes the test's name through the lambda closing the instantiation; says must appear as a
// substring of the error's text.
struct BadCase {
    const char* name;
    std::string text;
    const char* says;
};

class LongCsvRefusesTest : public ::testing::TestWithParam<BadCase> {};

// Only a StoreError whose message holds the expected piece passes; input read without throwing
// fails as "accepted".
TEST_P(LongCsvRefusesTest, NamesTheLineItCannotRead) {
    try {
        ReadLongCsv(GetParam().text);
        FAIL() << "accepted";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

constexpr const char* Header = "session,station,start,end,participant,session_kind,row_kind,trial,"
                               "rt_ms,time,cycles_ms,reported_clock_ms,settings\r\n";
constexpr const char* HeaderWithOnset =
    "session,station,start,end,participant,session_kind,row_kind,trial,rt_ms,time,cycles_ms,"
    "reported_clock_ms,settings,onset,uncertainty_ms\r\n";
// The six session columns of u1, ending in a comma so that Row's row columns can follow directly.
const std::string Good = "u1,s,2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,,reaction,";
const std::string Other = "u2,s,2026-01-01T11:00:00.000Z,2026-01-01T11:00:00.000Z,,reaction,"
                          "measured,0,300,2026-01-01T11:00:00.000Z,,,\r\n";
// The row columns of a measured row of `ms`, after a session's columns.
std::string Row(const std::string& ms) {
    // Leaves cycles_ms, reported_clock_ms and settings empty, which fills Header's thirteen
    // columns.
    return "measured,0," + ms + ",2026-01-01T10:00:00.000Z,,,\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongCsvRefusesTest,
    ::testing::Values(
        BadCase{"Empty", "", "nijednu"},
        BadCase{"ForeignHeader", "Redni broj merenja,Vreme reakcije [ms]\r\n1,250\r\n", "Red 1"},
        BadCase{"ShortLine", std::string(Header) + "u1,s\r\n", "Red 2"},
        BadCase{"NotANumber",
                std::string(Header) + Good + "measured,0,abc,2026-01-01T10:00:00.000Z,,,\r\n",
                "Red 2"},
        BadCase{"UnknownRowKind",
                std::string(Header) + Good + "guessed,0,250,2026-01-01T10:00:00.000Z,,,\r\n",
                "Red 2"},
        BadCase{"UnknownOnset",
                std::string(HeaderWithOnset) + Good +
                    "measured,0,250,2026-01-01T10:00:00.000Z,,,,guessed,1\r\n",
                "Red 2"},
        BadCase{"OpenQuote", std::string(Header) + "\"u1,s", "navodnik"},
        // One uid, two sessions: a copy edited, or another station's session under its uid.
        BadCase{"SameUidOtherRows",
                std::string(Header) + Good + Row("250") + Other + Good + Row("251"),
                "Red 4: sesija u1 je već u redu 2"},
        BadCase{"SameUidOtherStation",
                std::string(Header) + Good + Row("250") +
                    "u1,t,2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,,reaction," +
                    Row("251"),
                "Red 3: sesija u1 ima drugačije podatke nego u redu 2"},
        BadCase{"Windows1250",
                std::string(Header) +
                    "u1,s,2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,Jovanovi\xE6,"
                    "reaction," +
                    Row("250"),
                "Red 2: tekst nije zapisan u kodu UTF-8"},
        BadCase{"InvalidUtf8InTheUid",
                std::string(Header) + Good + Row("250") +
                    "u\xC0\xAF,s,2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,,reaction," +
                    Row("250"),
                "Red 3: tekst nije zapisan u kodu UTF-8"},
        BadCase{"BomOnlyUid",
                std::string(Header) +
                    "\xEF\xBB\xBF,s,2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,,reaction," +
                    Row("250"),
                "Red 2: sesija nema oznaku"},
        BadCase{"SpaceUid",
                std::string(Header) +
                    " ,s,2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,,reaction," + Row("250"),
                "Red 2: sesija nema oznaku"},
        BadCase{"NulInTheParticipant",
                std::string(Header) +
                    // The s suffix keeps the NUL inside the text.
                    "u1,s,2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,a\0b,reaction,"s +
                    Row("250"),
                "Red 2: tekst sadrži kontrolne znake"},
        BadCase{"LineEndInTheStation",
                std::string(Header) +
                    "u1,\"s\nt\",2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,,reaction," +
                    Row("250"),
                "Red 2: tekst sadrži kontrolne znake"},
        BadCase{"LongStation",
                std::string(Header) + "u1," + std::string(64, 's') +
                    ",2026-01-01T10:00:00.000Z,2026-01-01T10:00:00.000Z,,reaction," + Row("250"),
                "Red 2: ime stanice je duže od 63 znakova"},
        BadCase{"NegativeTime", std::string(Header) + Good + Row("-5"), "Red 2: vreme -5 ms"},
        BadCase{"HugeTime", std::string(Header) + Good + Row("1e308"), "Red 2: vreme 1e308 ms"},
        BadCase{"OverAnHour", std::string(Header) + Good + Row("3600000.5"),
                "Red 2: vreme 3600000.5 ms"},
        BadCase{"Infinity", std::string(Header) + Good + Row("inf"), "Red 2: \"inf\" nije broj"},
        BadCase{"NegativeUncertainty",
                std::string(HeaderWithOnset) + Good +
                    "measured,0,250,2026-01-01T10:00:00.000Z,,,,frame,-1\r\n",
                "Red 2: vreme -1 ms"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exports joined one after the other, or a session written twice: each session once, its rows
// once.
TEST(LongCsvCopies, ASessionWrittenTwiceIsReadOnce) {
    // Session u1 with rows of 250 and 260 ms, then u2 with 300 ms; every case below must read back
    // as exactly these two sessions.
    const std::string one = std::string(Header) + Good + Row("250") + Good + Row("260") + Other;
    struct Case {
        const char* name;
        std::string text;
    };
    // The copies come as a repeated header mid-text, a UTF-8 byte order mark before each copy, u1
    // repeated after u2, or u1 again under the header with empty onset columns. Each repeat
    // matches the first copy and is dropped rather than refused, unlike SameUidOtherRows, where
    // the repeated rows differ.
    for (const Case& c :
         {Case{"JoinedExports", one + one},
          Case{"JoinedWithAMarkEach", "\xEF\xBB\xBF" + one + "\xEF\xBB\xBF" + one},
          Case{"RepeatedAfterAnother", one + Good + Row("250") + Good + Row("260")},
          Case{"EarlierAndLaterColumns",
               one + HeaderWithOnset + Good + "measured,0,250,2026-01-01T10:00:00.000Z,,,,,\r\n" +
                   Good + "measured,0,260,2026-01-01T10:00:00.000Z,,,,,\r\n"}}) {
        SCOPED_TRACE(c.name);
        const std::vector<Session> back = ReadLongCsv(c.text);
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0].header.uid, QStringLiteral("u1"));
        ASSERT_EQ(back[0].rows.size(), 2u);
        EXPECT_EQ(back[0].rows[1].ms, 260);
        EXPECT_EQ(back[1].rows.size(), 1u);
    }
}

// A spreadsheet shows a participant or station that starts like a formula as text, and the
// import gives back exactly what was exported.
TEST_F(LongCsvTest, TextsThatLookLikeFormulasAreMarkedAsText) {
    struct Case {
        QString text;
        const char* written;
    };
    // As the fragments show, an apostrophe goes before a leading =, +, - or @, and before an
    // apostrophe that precedes =; 'Đorđe and a=b are written unchanged, and reading removes
    // exactly what was added.
    for (const Case& c :
         {Case{QStringLiteral("=HYPERLINK(\"http://x\")"), "'=HYPERLINK("},
          Case{QStringLiteral("+381"), ",'+381,"}, Case{QStringLiteral("-5"), ",'-5,"},
          Case{QStringLiteral("@SUM(A1)"), ",'@SUM(A1),"}, Case{QStringLiteral("'=x"), ",''=x,"},
          Case{QStringLiteral("'Đorđe"), ",'Đorđe,"}, Case{QStringLiteral("a=b"), ",a=b,"}}) {
        SCOPED_TRACE(c.text.toStdString());
        Session s = SessionOf({250}, c.text);
        s.header.station = c.text;
        const std::string csv = WriteLongCsv(std::vector<Session>{s});
        // The first case checks only a prefix, since the text holds quotes and the whole field is
        // therefore quoted.
        EXPECT_NE(csv.find(c.written), std::string::npos) << csv;
        const std::vector<Session> back = ReadLongCsv(csv);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].header.participant, c.text);
        EXPECT_EQ(back[0].header.station, c.text);
    }
}

} // namespace
