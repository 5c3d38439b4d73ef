#include "LongCsv.h"

#include "StoreError.h"
#include "StoredColumns.h"

#include <QCoreApplication>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace store {

namespace {

// The session's columns come first; its settings follow the first six of the rows' columns,
// where files of earlier versions ended. Later row columns follow them.
const std::array<std::string_view, 6> SessionColumns{"session", "station",     "start",
                                                     "end",     "participant", "session_kind"};
constexpr std::size_t RowColumnsBeforeSettings = 6;
constexpr std::size_t EarlierColumns = SessionColumns.size() + RowColumnsBeforeSettings + 1;

std::vector<std::string_view> Columns() {
    std::vector<std::string_view> names(SessionColumns.begin(), SessionColumns.end());
    for (std::size_t c = 0; c < RowColumns.size(); ++c) {
        if (c == RowColumnsBeforeSettings)
            names.push_back("settings");
        names.push_back(RowColumns[c].csvName);
    }
    return names;
}

// Where a row column is in a line, counted from 0.
std::size_t PlaceOf(std::size_t rowColumn) {
    return SessionColumns.size() + rowColumn + (rowColumn < RowColumnsBeforeSettings ? 0 : 1);
}
constexpr std::size_t SettingsPlace = SessionColumns.size() + RowColumnsBeforeSettings;
// Nothing the program times lasts an hour.
constexpr double LongestMs = 3'600'000;

std::string Field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Field(const QString& text) {
    return Field(std::string_view(text.toStdString()));
}

std::string Number(double v) {
    if (std::isnan(v))
        return {};
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
    return std::string(buffer.data(), end);
}

std::string Time(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// `what` is a marked text that starts with the line, its %1; `arguments` fill %2 on.
[[noreturn]] void Refuse(int line, const char* what, const QStringList& arguments = {}) {
    throw StoreError(what, QStringList{QString::number(line)} + arguments);
}

// Splits the text into records of fields, quotes undone; line numbers from 1.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

std::vector<Record> Records(std::string_view text) {
    std::vector<Record> records;
    Record current{1, {}};
    std::string field;
    bool quoted = false, started = false;
    int line = 1;
    const auto endField = [&] {
        current.fields.push_back(std::move(field));
        field.clear();
        started = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
        } else if (c == '"' && field.empty() && !started) {
            quoted = started = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endField();
            if (!(current.fields.size() == 1 && current.fields[0].empty()))
                records.push_back(std::move(current));
            current = Record{++line, {}};
        } else {
            started = true;
            field += c;
        }
    }
    if (quoted)
        Refuse(current.line, QT_TRANSLATE_NOOP("Store", "Red %1: navodnik nije zatvoren"));
    if (started || !field.empty() || !current.fields.empty()) {
        endField();
        records.push_back(std::move(current));
    }
    return records;
}

double ReadNumber(const Record& r, const std::string& text, bool optional) {
    if (text.empty() && optional)
        return NAN;
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: \"%2\" nije broj"),
               {QString::fromStdString(text).left(40)});
    return v;
}

// A time in milliseconds: nothing the program measures is negative or lasts an hour.
double ReadMs(const Record& r, const std::string& text, bool optional) {
    const double v = ReadNumber(r, text, optional);
    if (v < 0 || v > LongestMs)
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: vreme %2 ms nije između 0 i %3 ms"),
               {QString::fromStdString(text).left(40), QString::number(LongestMs, 'f', 0)});
    return v;
}

QDateTime ReadTime(const Record& r, const std::string& text) {
    const QDateTime t = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!t.isValid())
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: \"%2\" nije vreme"),
               {QString::fromStdString(text).left(40)});
    return t.toUTC();
}

template <typename Kind>
Kind ReadName(const Record& r, const std::string& text, Kind (*fromName)(const QString&)) {
    try {
        return fromName(QString::fromUtf8(text.data(), qsizetype(text.size())));
    } catch (const StoreError& e) {
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: Nepoznata vrsta \"%2\"."),
               e.Message().Arguments());
    }
}

// The field as text; bytes that are not UTF-8 are refused, never shown as replacement
// characters, and so are control characters other than tabs and line ends.
QString Text(const Record& r, const std::string& s) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8(QByteArrayView(s));
    // A sequence cut at the field's end is no error to the decoder: it is one in a file.
    if (utf8.hasError() || text.toUtf8() != QByteArrayView(s))
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: tekst nije zapisan u kodu UTF-8"));
    if (HasControlCharacter(text, true))
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: tekst sadrži kontrolne znake"));
    return text;
}

// A text no longer than `longest` characters, or the line is refused naming `what`.
QString Bounded(const Record& r, QString text, qsizetype longest, const char* what) {
    if (text.size() > longest)
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: %2 je duže od %3 znakova"),
               {QCoreApplication::translate("Store", what), QString::number(longest)});
    return text;
}

// A spreadsheet takes a cell that starts with one of = + - @ as a formula; such a text is
// written after one ', as spreadsheets mark text, and so is one that already starts with 's
// before such a sign, so that reading takes exactly one ' away and gets the text back.
bool NeedsTextMark(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    return i < text.size() && QStringView(u"=+-@").contains(text[i]);
}

std::string FreeText(const QString& text) {
    return Field(NeedsTextMark(text) ? u'\'' + text : text);
}

QString FromFreeText(QString text) {
    if (text.startsWith(u'\'') && NeedsTextMark(text))
        text.remove(0, 1);
    return text;
}

// The header line, alone or repeated where files written one after the other were joined, as
// `cat` joins them. A file of an earlier version has fewer of the rows' columns at the end.
bool IsHeader(const Record& r) {
    const std::vector<std::string_view> known = Columns();
    if (r.fields.size() < EarlierColumns || r.fields.size() > known.size())
        return false;
    std::string_view first = r.fields[0];
    if (first.starts_with("\xEF\xBB\xBF"))
        first.remove_prefix(3);
    return first == known[0] && std::equal(r.fields.begin() + 1, r.fields.end(), known.begin() + 1);
}

// One session's lines, one after another, as a file holds them.
struct Block {
    int line = 0;
    std::vector<std::string> head; // the session's own columns as written, to compare
    Session session;
};

Session ReadHead(const Record& r) {
    const auto& f = r.fields;
    Session s;
    s.header.uid = Text(r, f[0]);
    if (s.header.uid.isEmpty() || !std::all_of(s.header.uid.begin(), s.header.uid.end(),
                                               [](QChar c) { return c.isPrint() && !c.isSpace(); }))
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: sesija nema oznaku"));
    Bounded(r, s.header.uid, LongestUid, QT_TRANSLATE_NOOP("Store", "oznaka sesije"));
    s.header.station = FromFreeText(Text(r, f[1]));
    if (HasControlCharacter(s.header.station, false))
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: tekst sadrži kontrolne znake"));
    Bounded(r, s.header.station, LongestStation, QT_TRANSLATE_NOOP("Store", "ime stanice"));
    s.header.started = ReadTime(r, f[2]);
    s.header.ended = ReadTime(r, f[3]);
    s.header.participant = Bounded(r, FromFreeText(Text(r, f[4])), LongestParticipant,
                                   QT_TRANSLATE_NOOP("Store", "ime ispitanika"));
    s.header.kind = ReadName(r, f[5], SessionKindFromName);
    s.header.settings = Bounded(r, Text(r, f[SettingsPlace]), LongestSettings,
                                QT_TRANSLATE_NOOP("Store", "opis podešavanja"));
    return s;
}

SessionRow ReadRow(const Record& r, std::size_t columns) {
    const auto& f = r.fields;
    SessionRow row;
    for (std::size_t c = 0; c < RowColumns.size() && PlaceOf(c) < columns; ++c) {
        const RowColumn& column = RowColumns[c];
        const std::string& text = f[PlaceOf(c)];
        // Every number but the trial's place is a time.
        const bool isTime = column.name != "trial";
        std::visit(
            Overloaded{[&](double SessionRow::*m) {
                           row.*m = isTime ? ReadMs(r, text, column.optional)
                                           : ReadNumber(r, text, column.optional);
                       },
                       [&](QDateTime SessionRow::*m) { row.*m = ReadTime(r, text); },
                       [&](RowKind SessionRow::*m) { row.*m = ReadName(r, text, RowKindFromName); },
                       [&](Onset SessionRow::*m) { row.*m = ReadName(r, text, OnsetFromName); },
                       [&](Device SessionRow::*m) { row.*m = ReadName(r, text, DeviceFromName); }},
            column.field);
    }
    if (std::isnan(row.ms) && !MayLackTime(row.kind))
        Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: \"%2\" nije broj"), {QString()});
    return row;
}

} // namespace

std::string WriteLongCsv(std::span<const Session> sessions) {
    std::string out;
    for (const std::string_view name : Columns()) {
        if (!out.empty())
            out += ',';
        out += name;
    }
    out += "\r\n";
    for (const Session& s : sessions) {
        const std::string head = Field(s.header.uid) + ',' + FreeText(s.header.station) + ',' +
                                 Time(s.header.started) + ',' + Time(s.header.ended) + ',' +
                                 FreeText(s.header.participant) + ',' +
                                 Field(KindName(s.header.kind));
        const std::string settings = Field(s.header.settings);
        for (const SessionRow& r : s.rows) {
            out += head;
            for (std::size_t c = 0; c < RowColumns.size(); ++c) {
                if (c == RowColumnsBeforeSettings)
                    out += ',' + settings;
                out += ',';
                std::visit(Overloaded{[&](double SessionRow::*m) { out += Number(r.*m); },
                                      [&](QDateTime SessionRow::*m) { out += Time(r.*m); },
                                      [&](RowKind SessionRow::*m) { out += StoredName(r.*m); },
                                      [&](Onset SessionRow::*m) { out += StoredName(r.*m); },
                                      [&](Device SessionRow::*m) { out += StoredName(r.*m); }},
                           RowColumns[c].field);
            }
            out += "\r\n";
        }
    }
    return out;
}

std::vector<Session> ReadLongCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::vector<Record> records = Records(text);
    if (records.empty())
        throw StoreError(QT_TRANSLATE_NOOP("Store", "Datoteka ne sadrži nijednu sesiju."));
    if (!IsHeader(records.front()))
        Refuse(records.front().line,
               QT_TRANSLATE_NOOP("Store", "Red %1: zaglavlje nije zaglavlje izvezenih sesija"));

    std::vector<Session> sessions;
    // Where each session was first read, to tell a copy of it from another session of its uid.
    std::map<QString, std::pair<std::size_t, int>> seen;
    std::optional<Block> block;
    const auto finish = [&] {
        if (!block)
            return;
        const auto [at, added] =
            seen.try_emplace(block->session.header.uid, sessions.size(), block->line);
        if (added) {
            sessions.push_back(std::move(block->session));
        } else {
            const Session& first = sessions[at->second.first];
            if (!(first.header == block->session.header && first.rows == block->session.rows))
                Refuse(block->line,
                       QT_TRANSLATE_NOOP("Store", "Red %1: sesija %2 je već u redu %3, sa drugim "
                                                  "sadržajem"),
                       {first.header.uid.left(40), QString::number(at->second.second)});
        }
        block.reset();
    };
    std::size_t columns = records.front().fields.size();
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record& r = records[i];
        if (IsHeader(r)) {
            finish();
            columns = r.fields.size();
            continue;
        }
        if (r.fields.size() != columns)
            Refuse(r.line, QT_TRANSLATE_NOOP("Store", "Red %1: red treba da ima %2 polja"),
                   {QString::number(columns)});
        std::vector<std::string> head{r.fields.begin(),
                                      r.fields.begin() + std::ptrdiff_t(SessionColumns.size())};
        head.push_back(r.fields[SettingsPlace]);
        if (block && block->head[0] != head[0])
            finish();
        if (!block) {
            block = Block{r.line, head, ReadHead(r)};
        } else if (block->head != head) {
            Refuse(r.line,
                   QT_TRANSLATE_NOOP("Store", "Red %1: sesija %2 ima drugačije podatke nego u "
                                              "redu %3"),
                   {block->session.header.uid.left(40), QString::number(block->line)});
        }
        block->session.rows.push_back(ReadRow(r, columns));
    }
    finish();
    return sessions;
}

} // namespace store
