#pragma once

#include "Platform.h"
#include "RememberedFile.h"

#include <optional>
#include <vector>

class TChartSeries;

// Asks for the results file to save to or import from; the dialog starts at `file`.
std::optional<platform::FileAnswer> AskResultsFile(const platform::Services& services,
                                                   RememberedFile& file,
                                                   RememberedFile::Purpose purpose);
// Saves the results of `results` (its points' X and Y) to `path`, replacing it safely.
void WriteResultsFile(const QString& path, const TChartSeries& results);
// The times of the results file at `path`, read whole; a large file shows its progress and can
// be stopped (EAbort). Raises when the file holds no result or a bad row.
std::vector<double> ReadResultsFile(const platform::Services& services, const QString& path);
// A file's name as a message or the memo shows it.
QString ShownFileName(const QString& path);
