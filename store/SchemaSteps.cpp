/*
 * Applies numbered schema steps in one transaction, and builds the step that adds a row column
 * from the row mapping.
 */
#include "SchemaSteps.h"

#include "SqlSteps.h"

#include <algorithm>
#include <stdexcept>

namespace store {

int MigrateSchema(const QSqlDatabase& db, std::span<const SchemaStep> steps,
                  const SchemaVersionPlace& version) {
    Transaction t(db);
    const int found = version.read(db);
    // At or past the list's end no step runs and Commit is skipped, so the Transaction rolls back
    // with nothing written.
    if (found >= int(steps.size()))
        return found; // nothing to change: the transaction rolls back
    // Step v takes version v to v + 1: found 5 with 8 steps runs steps 5, 6 and 7 and writes 8.
    for (std::size_t v = std::size_t(found); v < steps.size(); ++v)
        steps[v](db);
    version.write(db, int(steps.size()));
    t.Commit();
    return found;
}

SchemaStep AddRowColumn(Dialect dialect, std::string_view name) {
    const auto column = std::find_if(RowColumns.begin(), RowColumns.end(),
                                     [&](const RowColumn& c) { return c.name == name; });
    if (column == RowColumns.end())
        throw std::logic_error("a schema step names a row column the mapping lacks");
    const QString sql = QStringLiteral("ALTER TABLE rows ADD COLUMN %1 %2")
                            .arg(QLatin1String(column->name.data(), qsizetype(column->name.size())),
                                 QLatin1String(SqlType(TypeOf(*column), dialect).data()));
    // The statement text is built once, when the step is made, and captured by value.
    return [sql](const QSqlDatabase& db) { Run(db, sql); };
}

} // namespace store
