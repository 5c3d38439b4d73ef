#pragma once

#include "ResultsStore.h"
#include "Session.h"
#include "SessionFigures.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

class QSqlQuery;

namespace store {

// The two databases that keep sessions: the station's own file and the lab's server. Both
// keep the same columns under the same names, and the same values in them; only the SQL
// types, and how a session's times are written, differ.
enum class Dialect { Sqlite, Postgres };

// What a column holds. A count is a whole number; a row's moment is whole milliseconds since
// the epoch; a session's start and end are a date and time (ISO text in the file, a time zone's
// timestamp on the server).
enum class ColumnType { Real, Count, Moment, Text, Time };

// The SQL type of a column of that type, for a schema step that adds one; the server's as its
// information_schema spells it, so that a table's columns can be checked against it.
std::string_view SqlType(ColumnType type, Dialect dialect);

// A value as a column keeps it; monostate is NULL. A value without a value is NULL in both
// databases: a NaN number, an invalid time, the onset of a row that has none. A free text is
// never NULL (a null text is kept empty). The names of kinds are the program's constants.
using StoredValue =
    std::variant<std::monostate, double, std::int64_t, std::string_view, QString, QDateTime>;

// For visiting a column's field with one lambda per member type.
template <typename... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <typename... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// A column of the rows table, and of the long CSV, tied to the member of SessionRow it keeps.
// The member's type says how: double is a number (NULL for NaN), QDateTime whole milliseconds
// since the epoch (NULL when invalid), RowKind, Onset and Device their stored names (NULL for
// none).
struct RowColumn {
    std::string_view name;    // in both databases
    std::string_view csvName; // in the long CSV
    std::variant<double SessionRow::*, QDateTime SessionRow::*, RowKind SessionRow::*,
                 Onset SessionRow::*, Device SessionRow::*>
        field;
    // NULL (an empty field in the long CSV) is a value of it; in a required column it makes
    // the row unreadable.
    bool optional = true;
};

// The rows' columns in the order both databases and the long CSV have them. A new column is a
// member of SessionRow (and its operator==), a line here, and a schema step for each database
// (AddRowColumn): the stores, the uploader and the long CSV then carry it.
inline constexpr std::array<RowColumn, 10> RowColumns{{
    {"kind", "row_kind", &SessionRow::kind, false},
    {"trial", "trial", &SessionRow::trial, false},
    // No value where the row's kind allows none (MayLackTime), such as a false start the
    // platform could not time.
    {"ms", "rt_ms", &SessionRow::ms},
    {"at", "time", &SessionRow::at, false},
    {"cycles_ms", "cycles_ms", &SessionRow::cyclesMs},
    {"reported_ms", "reported_clock_ms", &SessionRow::reportedClockMs},
    {"onset", "onset", &SessionRow::onset},
    {"uncertainty_ms", "uncertainty_ms", &SessionRow::uncertaintyMs},
    {"measured_ms", "measured_rt_ms", &SessionRow::measuredMs},
    {"device", "device", &SessionRow::device},
}};

// A column of the sessions table, tied to the member of SessionHeader it keeps.
struct HeaderColumn {
    std::string_view name;
    std::variant<QString SessionHeader::*, SessionKind SessionHeader::*, QDateTime SessionHeader::*>
        field;
    // Changed by later writes of the session; the others are set when it is made.
    bool changes = false;
};

inline constexpr std::array<HeaderColumn, 7> HeaderColumns{{
    {"uid", &SessionHeader::uid},
    {"kind", &SessionHeader::kind},
    {"station", &SessionHeader::station},
    {"participant", &SessionHeader::participant, true},
    {"started", &SessionHeader::started},
    {"ended", &SessionHeader::ended, true},
    {"settings", &SessionHeader::settings, true},
}};

// The figures the sessions list shows, kept beside the header so that a list reads no rows.
struct FigureColumn {
    std::string_view name;
    std::variant<int SessionFigures::*, double SessionFigures::*> field;
};

inline constexpr std::array<FigureColumn, 6> FigureColumns{{
    {"n", &SessionFigures::count},
    {"mean", &SessionFigures::mean},
    {"median", &SessionFigures::median},
    {"deviation", &SessionFigures::deviation},
    {"fastest", &SessionFigures::fastest},
    {"slowest", &SessionFigures::slowest},
}};

ColumnType TypeOf(const RowColumn& column);
ColumnType TypeOf(const HeaderColumn& column);
ColumnType TypeOf(const FigureColumn& column);

StoredValue Stored(const SessionRow& row, const RowColumn& column);
StoredValue Stored(const SessionHeader& header, const HeaderColumn& column, Dialect dialect);
StoredValue Stored(const SessionFigures& figures, const FigureColumn& column);

// A stored value as a value bound to a query; NULL keeps the column's type, which the
// server's driver needs.
QVariant Bound(const StoredValue& value, ColumnType type);

// "kind, trial, ms, …": the rows' columns for a SELECT or an INSERT.
QString RowColumnList();
// The header's columns, all or only those that change, and the figures': their names.
enum class Changing { All, Only };
QStringList HeaderColumnNames(Changing changing = Changing::All);
QStringList FigureColumnNames();
// The header's columns and the figures', as a SELECT of `dialect` reads them.
QString SummaryColumnList(Dialect dialect);
// "?, ?, …" for `count` values.
QString Placeholders(std::size_t count);

// A row or session the program cannot read: refused, as in the station's own file, which only
// this program writes; or left out, as on a server others may write to, where an onset of a
// later version reads as none.
enum class Unreadable { Refuse, LeaveOut };

// What a query that selects RowColumnList() holds from column `first` on. Raises StoreError
// for a row this program cannot read: a kind (or, refusing, an onset) of a later version, NULL
// in a required column, no time where the row's kind needs one.
SessionRow ReadRow(const QSqlQuery& query, Unreadable unreadable, int first = 0);
// What a query that selects SummaryColumnList(dialect) holds from column `first` on; the id
// is left to the caller. Raises StoreError for a kind of a later version.
SessionSummary ReadSummary(const QSqlQuery& query, Dialect dialect, int first = 0);

// Every row of an executed query of RowColumnList(), in its order.
std::vector<SessionRow> ReadRows(QSqlQuery& query, Unreadable unreadable);

// Refuses a row whose kind needs a time it does not have (StoreError).
void CheckTime(const SessionRow& row);

} // namespace store
