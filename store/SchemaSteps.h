#pragma once

#include "StoredColumns.h"

#include <QSqlDatabase>
#include <functional>
#include <span>
#include <string_view>

namespace store {

// One step of a database's schema, from the version of its place in the list to the next one.
// Steps are only ever added, so that every earlier database opens.
using SchemaStep = std::function<void(const QSqlDatabase&)>;

// Where a database keeps its schema's version. `read` runs inside the migration's transaction
// and may lock there, so that two programs starting together migrate once.
struct SchemaVersionPlace {
    std::function<int(const QSqlDatabase&)> read;
    std::function<void(const QSqlDatabase&, int)> write;
};

// Takes the schema from the version kept to steps.size(): every step and the new version in
// one transaction, so that a step that fails leaves the database as it was. Returns the
// version found; a later one, a later program's, is left as it is.
int MigrateSchema(const QSqlDatabase& db, std::span<const SchemaStep> steps,
                  const SchemaVersionPlace& version);

// The step that adds the rows' column `name`, typed as RowColumns has it.
SchemaStep AddRowColumn(Dialect dialect, std::string_view name);

} // namespace store
