/*
 * Factories for page widgets. Each one creates the widget with the page as its parent, sets its
 * object name from the given C string and returns it; the chart widget is returned as an owning
 * unique_ptr. Grids and navigators also get the error and question services, a data source and an
 * accessible name. SetTabOrder chains a list of widgets in the order given.
 */
#include "PageParts.h"

#include "Button.h"
#include "ChartWidget.h"
#include "SpinEdit.h"
#include "frame/DBChart.h"

#include <QLabel>

namespace PageParts {

QFont FormFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    // setPixelSize fixes the size in pixels rather than points.
    f.setPixelSize(11);
    return f;
}

QLabel* CreateLabel(const char* name, const QString& caption, QWidget* page) {
    auto* label = new QLabel(caption, page);
    // The name is read as Latin-1, so plain ASCII names keep their exact text.
    label->setObjectName(QLatin1StringView(name));
    return label;
}

TButton* CreateButton(const char* name, const QString& caption, QWidget* page) {
    auto* button = new TButton(caption, page);
    button->setObjectName(QLatin1StringView(name));
    return button;
}

std::unique_ptr<TChartWidget> CreateChartWidget(TDBChart& chart, const char* name, QWidget* page) {
    // The caller holds the widget in a unique_ptr, and the page is its parent as well.
    auto widget = std::make_unique<TChartWidget>(chart, page);
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

TDBGrid* CreateGrid(const platform::Services& services, const char* name, TDataSource& source,
                    std::vector<TDBGridColumn> columns, QWidget* page) {
    auto* grid = new TDBGrid(services.errors, services.questions, page);
    grid->setObjectName(QLatin1StringView(name));
    grid->setAccessibleName(QLatin1StringView(name));
    grid->SetDataSource(&source);
    grid->SetColumns(std::move(columns));
    return grid;
}

TDBNavigator* CreateNavigator(const platform::Services& services, const char* name,
                              TDataSource& source, std::initializer_list<TNavigateBtn> buttons,
                              QWidget* page) {
    auto* navigator = new TDBNavigator(services.errors, services.questions, page);
    navigator->setObjectName(QLatin1StringView(name));
    navigator->setAccessibleName(QLatin1StringView(name));
    navigator->SetVisibleButtons(buttons);
    navigator->SetDataSource(&source);
    return navigator;
}

TSpinEdit* CreateSpinEdit(const platform::Services& services, const char* name, int value,
                          QWidget* page) {
    auto* spin = new TSpinEdit(value, page);
    spin->setObjectName(QLatin1StringView(name));
    // A refused key sounds the services' beep. The lambda keeps only a pointer to it, so the
    // services must outlive the spin edit.
    spin->OnRefusedKey = [beep = &services.beep] { beep->Sound(); };
    return spin;
}

void SetTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // Each widget follows the one before it in tab order; a list of fewer than two widgets
        // changes nothing.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace PageParts
