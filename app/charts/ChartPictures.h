#pragma once

#include "Platform.h"
#include "RememberedFile.h"

class TCustomChartPanel;

// Asks where to save a picture of `chart` (PNG, SVG or PDF; the dialog starts at `file`, or at
// `firstName` the first time) and saves it; what fails is shown.
void SaveChartPicture(const platform::Services& services, TCustomChartPanel& chart,
                      RememberedFile& file, const QString& firstName);
// Asks for a printer and prints `chart` on it as `documentName`; what fails is shown.
void PrintChartPicture(const platform::Services& services, TCustomChartPanel& chart,
                       const QString& documentName);
