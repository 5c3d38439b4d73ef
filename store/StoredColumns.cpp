/*
 * Maps the session types' members to SQL columns by visiting the member pointers in the column
 * tables. TypeOf chooses a column type, Stored turns a member into a StoredValue, and Bound turns
 * that into a QVariant for a query. ReadRow and ReadSummary go the other way, reading query
 * columns in table order from `first`. The list builders emit names in the same table order, so
 * statements built from them line up with the bind and read loops. Only the header's times differ
 * by dialect: ISO text in UTC in SQLite, and on the server a timestamp written directly but read
 * back as epoch milliseconds.
 */
#include "StoredColumns.h"

#include "StoreError.h"

#include <QSqlQuery>
#include <cmath>

namespace store {

namespace {

StoredValue Number(double v) {
    // NaN is this code's "no value" for numbers, so it is kept as NULL; ReadRow turns NULL back
    // into NaN.
    return std::isnan(v) ? StoredValue() : StoredValue(v);
}

StoredValue Moment(const QDateTime& t) {
    // Whole milliseconds since the epoch; an invalid time is NULL, and MomentOf reverses both
    // cases.
    return t.isValid() ? StoredValue(std::int64_t(t.toMSecsSinceEpoch())) : StoredValue();
}

// An empty stored name is kept as NULL.
StoredValue Name(std::string_view name) {
    return name.empty() ? StoredValue() : StoredValue(name);
}

// An onset or a device a later version knows leaves the time itself as good as any.
template <typename Known>
Known KnownName(const QVariant& v, Known (*fromName)(const QString&), Unreadable unreadable) {
    // NULL becomes None without calling fromName.
    if (v.isNull())
        return Known::None;
    try {
        return fromName(v.toString());
    } catch (const StoreError&) {
        // Refuse lets the unknown name fail the whole read; LeaveOut keeps the row with None in
        // its place.
        if (unreadable == Unreadable::Refuse)
            throw;
        return Known::None;
    }
}

QDateTime MomentOf(const QVariant& v) {
    // Read back in UTC, so a value written by Moment keeps its instant.
    return v.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(v.toLongLong(), Qt::UTC);
}

[[noreturn]] void RefuseNull(std::string_view column) {
    throw StoreError(QT_TRANSLATE_NOOP("Store", "Kolona %1 nema vrednost."),
                     {QString::fromLatin1(column.data(), qsizetype(column.size()))});
}

// Comma-separated with no leading separator; no columns gives an empty string.
QString Joined(auto columns, auto name) {
    QString list;
    for (const auto& c : columns) {
        if (!list.isEmpty())
            list += QStringLiteral(", ");
        list += name(c);
    }
    return list;
}

QString Latin(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// NULL of the column's type: the server's driver needs it.
QVariant NullOf(ColumnType type) {
    // Text falls through to the final return, which also covers any value outside the listed
    // cases.
    switch (type) {
    case ColumnType::Real:
        return QVariant(QMetaType::fromType<double>());
    case ColumnType::Count:
    case ColumnType::Moment:
        return QVariant(QMetaType::fromType<qlonglong>());
    case ColumnType::Time:
        return QVariant(QMetaType::fromType<QDateTime>());
    case ColumnType::Text:
        break;
    }
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

std::string_view SqlType(ColumnType type, Dialect dialect) {
    const bool sqlite = dialect == Dialect::Sqlite;
    switch (type) {
    case ColumnType::Real:
        return sqlite ? "REAL" : "double precision";
    case ColumnType::Count:
        return sqlite ? "INTEGER" : "integer";
    case ColumnType::Moment:
        // A Moment needs bigint on the server because epoch milliseconds exceed a 32-bit integer.
        return sqlite ? "INTEGER" : "bigint";
    case ColumnType::Text:
        return sqlite ? "TEXT" : "text";
    case ColumnType::Time:
        // The file keeps Time as text, matching the ISO string that Stored writes for SQLite.
        return sqlite ? "TEXT" : "timestamp with time zone";
    }
    return {};
}

ColumnType TypeOf(const RowColumn& column) {
    // A row's QDateTime is a Moment in milliseconds, while a header's QDateTime (below) is a Time,
    // so the same C++ type gets different columns.
    return std::visit(Overloaded{[](double SessionRow::*) { return ColumnType::Real; },
                                 [](QDateTime SessionRow::*) { return ColumnType::Moment; },
                                 [](auto) { return ColumnType::Text; }},
                      column.field);
}

ColumnType TypeOf(const HeaderColumn& column) {
    return std::visit(Overloaded{[](QDateTime SessionHeader::*) { return ColumnType::Time; },
                                 [](auto) { return ColumnType::Text; }},
                      column.field);
}

ColumnType TypeOf(const FigureColumn& column) {
    return std::visit(Overloaded{[](int SessionFigures::*) { return ColumnType::Count; },
                                 [](double SessionFigures::*) { return ColumnType::Real; }},
                      column.field);
}

StoredValue Stored(const SessionRow& row, const RowColumn& column) {
    return std::visit(Overloaded{[&](double SessionRow::*m) { return Number(row.*m); },
                                 [&](QDateTime SessionRow::*m) { return Moment(row.*m); },
                                 [&](RowKind SessionRow::*m) { return Name(StoredName(row.*m)); },
                                 [&](Onset SessionRow::*m) { return Name(StoredName(row.*m)); },
                                 [&](Device SessionRow::*m) { return Name(StoredName(row.*m)); }},
                      column.field);
}

StoredValue Stored(const SessionHeader& header, const HeaderColumn& column, Dialect dialect) {
    return std::visit(
        Overloaded{[&](QString SessionHeader::*m) {
                       const QString& text = header.*m;
                       // A null text is written as empty, so this column never gets NULL.
                       return StoredValue(text.isNull() ? QStringLiteral("") : text);
                   },
                   [&](SessionKind SessionHeader::*m) { return StoredValue(KindName(header.*m)); },
                   [&](QDateTime SessionHeader::*m) {
                       // Converted to UTC first, so ISO text written from any time zone reads back
                       // as the same instant.
                       const QDateTime t = (header.*m).toUTC();
                       if (dialect == Dialect::Postgres)
                           return StoredValue(t);
                       return StoredValue(t.toString(Qt::ISODateWithMs));
                   }},
        column.field);
}

StoredValue Stored(const SessionFigures& figures, const FigureColumn& column) {
    return std::visit(
        Overloaded{[&](int SessionFigures::*m) { return StoredValue(std::int64_t(figures.*m)); },
                   [&](double SessionFigures::*m) { return StoredValue(figures.*m); }},
        column.field);
}

QVariant Bound(const StoredValue& value, ColumnType type) {
    // Only monostate needs the column type, to make a typed NULL; string_view names are bound as
    // Latin-1 text.
    return std::visit(Overloaded{[&](std::monostate) { return NullOf(type); },
                                 [](double v) { return QVariant(v); },
                                 [](std::int64_t v) { return QVariant(qlonglong(v)); },
                                 [](std::string_view v) { return QVariant(Latin(v)); },
                                 [](const QString& v) { return QVariant(v); },
                                 [](const QDateTime& v) { return QVariant(v); }},
                      value);
}

QString RowColumnList() {
    return Joined(RowColumns, [](const RowColumn& c) { return Latin(c.name); });
}

QStringList HeaderColumnNames(Changing changing) {
    QStringList names;
    for (const HeaderColumn& c : HeaderColumns)
        if (c.changes || changing == Changing::All)
            names << Latin(c.name);
    return names;
}

QStringList FigureColumnNames() {
    QStringList names;
    for (const FigureColumn& c : FigureColumns)
        names << Latin(c.name);
    return names;
}

QString SummaryColumnList(Dialect dialect) {
    // The server's times as milliseconds since the epoch: reading ten thousand timestamps as
    // text would take most of a listing.
    const QString header = Joined(HeaderColumns, [&](const HeaderColumn& c) {
        if (dialect == Dialect::Postgres && TypeOf(c) == ColumnType::Time)
            return QStringLiteral("(extract(epoch FROM %1) * 1000)::bigint").arg(Latin(c.name));
        return Latin(c.name);
    });
    return header + QStringLiteral(", ") + FigureColumnNames().join(QStringLiteral(", "));
}

QString Placeholders(std::size_t count) {
    QString list;
    for (std::size_t i = 0; i < count; ++i)
        list += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return list;
}

SessionRow ReadRow(const QSqlQuery& query, Unreadable unreadable, int first) {
    SessionRow row;
    // `first` lets a SELECT put other columns before the row's own.
    int at = first;
    for (const RowColumn& c : RowColumns) {
        const QVariant v = query.value(at++);
        // A NULL is refused here only in a required column; in an optional one a number reads as
        // NaN and a time as invalid.
        if (v.isNull() && !c.optional)
            RefuseNull(c.name);
        std::visit(
            Overloaded{
                [&](double SessionRow::*m) { row.*m = v.isNull() ? NAN : v.toDouble(); },
                [&](QDateTime SessionRow::*m) { row.*m = MomentOf(v); },
                [&](RowKind SessionRow::*m) { row.*m = RowKindFromName(v.toString()); },
                [&](Onset SessionRow::*m) { row.*m = KnownName(v, &OnsetFromName, unreadable); },
                [&](Device SessionRow::*m) { row.*m = KnownName(v, &DeviceFromName, unreadable); }},
            c.field);
    }
    // Checked after every column is read, since whether ms may be missing depends on the row's
    // kind.
    CheckTime(row);
    return row;
}

SessionSummary ReadSummary(const QSqlQuery& query, Dialect dialect, int first) {
    SessionSummary s;
    int at = first;
    for (const HeaderColumn& c : HeaderColumns) {
        const QVariant v = query.value(at++);
        std::visit(
            Overloaded{[&](QString SessionHeader::*m) { s.header.*m = v.toString(); },
                       [&](SessionKind SessionHeader::*m) {
                           s.header.*m = SessionKindFromName(v.toString());
                       },
                       [&](QDateTime SessionHeader::*m) {
                           // SQLite's text is parsed as ISO with milliseconds; the server's value
                           // is already epoch milliseconds from SummaryColumnList.
                           s.header.*m =
                               dialect == Dialect::Postgres
                                   ? MomentOf(v)
                                   : QDateTime::fromString(v.toString(), Qt::ISODateWithMs).toUTC();
                       }},
            c.field);
    }
    // The figures follow the header columns, as in SummaryColumnList; a NULL reads as 0.
    for (const FigureColumn& c : FigureColumns) {
        const QVariant v = query.value(at++);
        std::visit(Overloaded{[&](int SessionFigures::*m) { s.figures.*m = v.toInt(); },
                              [&](double SessionFigures::*m) { s.figures.*m = v.toDouble(); }},
                   c.field);
    }
    return s;
}

std::vector<SessionRow> ReadRows(QSqlQuery& query, Unreadable unreadable) {
    std::vector<SessionRow> rows;
    while (query.next()) {
        // Under Refuse, the first unreadable row's StoreError ends the whole read; under LeaveOut,
        // only that row is dropped.
        if (unreadable == Unreadable::Refuse) {
            rows.push_back(ReadRow(query, unreadable));
            continue;
        }
        try {
            rows.push_back(ReadRow(query, unreadable));
        } catch (const StoreError&) {
            // Of a kind a later version writes, or left incomplete by another hand.
        }
    }
    return rows;
}

void CheckTime(const SessionRow& row) {
    // A missing time is allowed only for kinds that MayLackTime accepts.
    if (std::isnan(row.ms) && !MayLackTime(row.kind))
        RefuseNull("ms");
}

} // namespace store
