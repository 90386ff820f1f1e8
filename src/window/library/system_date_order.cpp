#include "system_date_order.h"

#include <QLocale>

namespace window {

files::SlashDateOrder slashDateOrderOf(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    if (day < 0 || month < 0 || format.contains(QStringLiteral("MMM")))
        return files::SlashDateOrder::Unknown;
    // Only a slash between the two makes a date ambiguous.
    const QString between = format.mid(std::min(day, month), std::abs(day - month));
    if (!between.contains(u'/'))
        return files::SlashDateOrder::Unknown;
    return day < month ? files::SlashDateOrder::DayFirst : files::SlashDateOrder::MonthFirst;
}

files::SlashDateOrder systemSlashDateOrder() {
    return slashDateOrderOf(QLocale::system());
}

} // namespace window
