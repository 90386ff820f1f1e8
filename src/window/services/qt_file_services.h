#pragma once

#include "files/permanence_commands.h"
#include "remembered_places.h"

class QLocale;
class QString;
class QWidget;

namespace window {

// The file dialog of the window. The filter "description|pattern" becomes
// Qt's "description (pattern)"; with flag 2 the save dialog asks before an
// existing file is replaced; with flag 4 a name typed without an extension
// gets the pattern's ("*.csv" gives ".csv"), without it none is added. The
// files are shown as a list. Every dialog starts in the folder of the file
// last chosen, in this run or an earlier one; without one, in the player's
// home folder. A dialog opens over the window the player is working in
// (DialogOwner), which is active again once it closes; the parent widget is
// the window for a dialog asked for while none of the program's is active.
class QtFileDialogs : public files::FileDialogService {
public:
    explicit QtFileDialogs(RememberedPlaces& places) : m_places(places) {}

    void setParentWidget(QWidget* parent) { m_parent = parent; }
    files::DialogChoice show(files::DialogMode mode, const std::string& title, const std::string& filter,
                             int flags) override;
    // Opens several files of the filter at once.
    std::vector<files::DialogChoice> showSeveral(const std::string& title,
                                                 const std::string& filter) override;
    // A folder; the dialog starts in the folder of the file last chosen.
    std::filesystem::path chooseFolder(const std::string& title) override;

private:
    QString startFolder() const;

    RememberedPlaces& m_places;
    QWidget* m_parent = nullptr;
};

// Today's date in the short form of the regional settings, with a four-digit
// year (dd.MM.yyyy under German settings).
class LocaleDate : public files::DateSource {
public:
    std::string shortDate() override;
};

// The short date format of a locale with its year widened to four digits.
QString fourDigitYearFormat(const QLocale& locale);

} // namespace window
