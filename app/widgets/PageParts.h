#pragma once

#include "DBGrid.h"
#include "DBNavigator.h"
#include "Platform.h"

#include <QFont>
#include <QSize>
#include <initializer_list>
#include <memory>
#include <vector>

class QLabel;
class QWidget;
class TButton;
class TChartWidget;
class TDBChart;
class TDataSource;
class TSpinEdit;

// What every page builds its widgets with, so that the pages look and behave alike.
namespace PageParts {

// The size of a tab page's client area the pages' boxes were designed for.
inline constexpr QSize DesignSize(806, 378);

QFont FormFont();

QLabel* CreateLabel(const char* name, const QString& caption, QWidget* page);
TButton* CreateButton(const char* name, const QString& caption, QWidget* page);
// The window a chart shows in; the page keeps it, so that it goes before its chart.
std::unique_ptr<TChartWidget> CreateChartWidget(TDBChart& chart, const char* name, QWidget* page);
TDBGrid* CreateGrid(const platform::Services& services, const char* name, TDataSource& source,
                    std::vector<TDBGridColumn> columns, QWidget* page);
TDBNavigator* CreateNavigator(const platform::Services& services, const char* name,
                              TDataSource& source, std::initializer_list<TNavigateBtn> buttons,
                              QWidget* page);
// A refused key beeps.
TSpinEdit* CreateSpinEdit(const platform::Services& services, const char* name, int value,
                          QWidget* page);
// Widgets listed in their tab order.
void SetTabOrder(std::initializer_list<QWidget*> widgets);

} // namespace PageParts
