#pragma once

#include <cstddef>

namespace session {

// A change of the current session as its views are told of it. A row's index counts every row
// of the session, false starts too; Reset means the rows were replaced as a whole (an open, a new
// session, a calibration run), so a view reads them all again.
struct RowChange {
    enum class What { Inserted, Changed, Removed, Reset };
    What what = What::Reset;
    std::size_t row = 0;
    // Inserted: how many rows, from `row` on.
    std::size_t count = 1;
    // Removed: the row was a result, which the results table showed.
    bool result = true;

    bool operator==(const RowChange& other) const = default;
};

} // namespace session
