// The day of a permanence the main window saved, in every locale Qt knows:
// the save writes the locale's short date with a four-digit year (as the
// window's LocaleDate does) into the creation line, and the importer reads
// that day back, told the order of the same system's short date. Locales
// whose dates are written in other digits lose them to Windows-1252 on
// saving; they are counted, not read.
#include "files/import/permanence_import.h"
#include "files/permanence_writer.h"
#include "window/library/system_date_order.h"
#include "window/services/qt_file_services.h"

#include <QDate>
#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

namespace {

bool hasOtherDigits(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isDigit(c) && (c < U'0' || c > U'9'))
            return true;
    }
    return false;
}

} // namespace

TEST(ImportDates, ReadsTheDayTheSaveWroteInEveryLocale) {
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 300);
    const std::vector<double> spins = {17, 5};
    QSet<QString> formats;
    int read = 0;
    int otherDigits = 0;
    for (const QLocale& locale : locales) {
        const QString format = window::fourDigitYearFormat(locale);
        for (const QDate day : {QDate(2027, 1, 3), QDate(2027, 11, 23), QDate(2024, 2, 29)}) {
            const QString written = locale.toString(day, format);
            SCOPED_TRACE((locale.name() + " " + format + " " + written).toStdString());
            if (hasOtherDigits(written)) {
                ++otherDigits;
                continue;
            }
            files::ImportChoices choices;
            choices.slashDates = window::slashDateOrderOf(locale);
            const files::ImportResult result = files::importPermanence(
                files::writePermanence(spins, written.toStdString()), "p.txt", choices);
            ASSERT_TRUE(result.accepted()) << result.refusal;
            EXPECT_EQ(result.permanence.info.date, day.toString(Qt::ISODate).toStdString());
            EXPECT_TRUE(result.report.skipped.empty());
            // A day above 12 needs no word of the system's order.
            if (day.day() > 12) {
                const files::ImportResult alone =
                    files::importPermanence(files::writePermanence(spins, written.toStdString()), "p.txt");
                EXPECT_EQ(alone.permanence.info.date, day.toString(Qt::ISODate).toStdString());
            }
            formats.insert(format);
            ++read;
        }
    }
    EXPECT_GT(read, 1500);
    // Qt 6.4's data has 27 short forms; two are written only in other
    // digits (Arabic-Indic, Bengali, Myanmar, ...).
    EXPECT_GE(formats.size(), 25);
    std::cout << read << " days read in " << formats.size() << " forms; " << otherDigits
              << " written in other digits\n";
}

// The order of the importing system's short date, where it writes slashes.
TEST(ImportDates, TheSystemsOrderOfDayAndMonthWhereItWritesSlashes) {
    struct Case {
        QLocale locale;
        files::SlashDateOrder order;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), files::SlashDateOrder::MonthFirst},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), files::SlashDateOrder::DayFirst},
        {QLocale(QLocale::English, QLocale::Australia), files::SlashDateOrder::DayFirst},
        {QLocale(QLocale::Spanish, QLocale::Spain), files::SlashDateOrder::DayFirst},
        {QLocale(QLocale::German, QLocale::Germany), files::SlashDateOrder::Unknown},
        {QLocale(QLocale::Swedish, QLocale::Sweden), files::SlashDateOrder::Unknown},
        {QLocale::c(), files::SlashDateOrder::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(window::slashDateOrderOf(c.locale), c.order);
    }
}
