#pragma once

// Reading a taught table from the main window: one reader, ticked every
// 100 ms, each tick run by the main window as one batch of the journal; the
// window "Welche Zahl?" while the reader asks; a notice that does not stop
// the reading while the table's box cannot be read; the profile saved again
// as soon as an answer has taught it a picture.

#include "analysis/platform.h"
#include "profile_store.h"
#include "sources/profile_reader.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QMessageBox;
class QTimer;
class QWidget;

namespace window {

class NumberQuestionWindow;

inline constexpr const char* kBetvoyagerReadingText =
    "Betvoyager liest gerade die Zahlen; ein eingelernter Tisch kann nicht zugleich gelesen werden.";

class ProfileReading : public QObject {
    Q_OBJECT
public:
    // Runs `work` as one command of the main window: one journal batch, the
    // widgets brought up to date once.
    using BatchRunner = std::function<void(const std::function<void()>& work)>;

    ProfileReading(analysis::FormModel& form, sources::WindowCapture& capture, const ProfileStore& store,
                   sources::ReadPictureKeeper& keeper, analysis::MessageBoxService& messages,
                   BatchRunner runBatch, QWidget* window);
    ~ProfileReading() override;

    // Reads the stored table (a table read before stops first). False, having
    // said why, when its file is damaged or its window is not open.
    bool start(const StoredProfile& stored);
    void stop();
    bool reading() const;
    // The name of the table read.
    std::string profileName() const { return m_reader.profile().name; }

    // One tick of the reader, and what the player is told after it.
    void tick();
    // The player's answer to the question shown.
    void answer(int meaning);
    // A read of this table found wrong: its picture taught as `meaning`,
    // and the profile saved.
    void relearn(const sources::PictureFingerprint& picture, int meaning);
    // The question window closed without an answer: the picture is neither
    // taught nor committed, and the reader goes on; a question after it is
    // asked in the window again.
    void skip();

    const sources::ProfileReader& reader() const { return m_reader; }
    // The window "Welche Zahl?" once it was needed, else null.
    NumberQuestionWindow* questionWindow() const;
    // The notice that says why the table is not read (notReadingText()),
    // once one was needed, else null; it does not block, and it goes when
    // the table is read again.
    QMessageBox* notice() const;

signals:
    void readingChanged();
    // A read was committed (its picture kept, if it could be).
    void committed();

private:
    void followState();
    void tellNotReading();

    analysis::FormModel& m_form;
    sources::WindowCapture& m_capture;
    const ProfileStore& m_store;
    analysis::MessageBoxService& m_messages;
    BatchRunner m_runBatch;
    QWidget* m_window;
    sources::ProfileReader m_reader;
    QTimer* m_timer;
    // Windows of `m_window`'s, which deletes them.
    QPointer<NumberQuestionWindow> m_question;
    QPointer<QMessageBox> m_notice;
    // The picture asked about in the window, to ask each only once.
    std::optional<sources::PictureFingerprint> m_asked;
    // What the notice said last while the table is not read: closed, it is
    // not shown again for the same reason.
    QString m_toldText;
    // Ticks in a row the table was not read.
    int m_unreadTicks = 0;
};

} // namespace window
