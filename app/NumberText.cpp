/*
 * Formats a double with a fixed number of decimals through FormatNumber and a picture such as
 * "0.000" for 3 decimals, or "0" for zero or fewer. Infinities and NaN fall back to
 * QString::number, and the two-argument form uses the locale's decimal point.
 */
#include "NumberText.h"

#include "NumberFormat.h"

#include <QLocale>
#include <cmath>
#include <string>

QString FormatFixed(double value, int decimals, QChar decimalSeparator) {
    if (!std::isfinite(value))
        return QString::number(value);
    std::string picture = "0";
    if (decimals > 0)
        picture.append(".").append(std::size_t(decimals), '0');
    return QString::fromStdString(
        FormatNumber(value, picture, {"", QString(decimalSeparator).toStdString()}));
}

QString FormatFixed(double value, int decimals) {
    const QString point = QLocale().decimalPoint();
    return FormatFixed(value, decimals, point.isEmpty() ? QChar(u'.') : point[0]);
}
