#pragma once

// The third page of "Tisch einlernen": the reader watches the marked box
// and asks about every picture it does not know yet; the player answers
// with the number the picture shows, until every number has been taught,
// and saves the table under a name.

#include "analysis/platform.h"
#include "sources/profile_reader.h"

#include <QWidget>

#include <set>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace window {

class NumberButtons;
class ProfileStore;

class TeachingPage : public QWidget {
    Q_OBJECT
public:
    // `form` is the main window's: the teaching reader commits nothing to it.
    TeachingPage(analysis::FormModel& form, sources::WindowCapture& capture, const ProfileStore& store,
                 analysis::MessageBoxService& messages, QWidget* parent = nullptr);

    // Starts teaching `profile` (window, box and inside size chosen) from
    // `window`'s box, ticked every 100 ms. The pictures taught before on
    // this page are kept when the window and box are the same.
    void start(const sources::TableProfile& profile, sources::WindowHandle window);
    void stop();

    // One tick of the reader, and what the page shows after it.
    void tick();
    // The player's answer to the question shown.
    void answer(int meaning);
    // "Bild überspringen": the picture asked about is not taught.
    void skip();
    // "Speichern": the profile under the name given. True when it was saved.
    bool save();

    const sources::ProfileReader& reader() const { return m_reader; }
    // The numbers 0 to 36 not taught yet.
    std::vector<int> missingNumbers() const;
    // Whether pictures were taught since the last save.
    bool unsaved() const { return m_unsaved; }

    NumberButtons* numberButtons() const { return m_buttons; }
    QLineEdit* nameEdit() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* skipButton() const { return m_skip; }
    QLabel* statusLabel() const { return m_status; }
    QLabel* missingLabel() const { return m_missing; }
    // Says where the table was saved and how it is read.
    QLabel* saveNoteLabel() const { return m_saveNote; }

signals:
    void saved(const QString& name);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void showState();
    // The meanings the profile has a picture of.
    std::set<int> taughtMeanings() const;

    analysis::MessageBoxService& m_messages;
    const ProfileStore& m_store;
    sources::ProfileReader m_reader;
    bool m_unsaved = false;
    // The name saved under in this teaching.
    std::string m_savedName;
    QTimer* m_timer;
    QLabel* m_live;
    QLabel* m_questionPicture;
    QLabel* m_questionText;
    NumberButtons* m_buttons;
    QLabel* m_missing;
    QLabel* m_status;
    QLabel* m_saveNote;
    QLineEdit* m_name;
    QPushButton* m_save;
    QPushButton* m_skip;
};

} // namespace window
