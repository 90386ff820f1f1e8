#pragma once

// "Tisch einlernen": a window of three pages in which the player chooses the
// table's window, marks the field of the number on it, and teaches the
// reader the pictures that field shows.

#include "analysis/platform.h"
#include "sources/window_capture.h"

#include <QDialog>

class QPushButton;
class QStackedWidget;

namespace analysis {
class FormModel;
}

namespace window {

class BoxMarkingPage;
class ProfileStore;
class TeachingPage;
class WindowChoicePage;

class TeachTableDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the window, not modal; null, with the reason shown, when this
    // system lets the program read no other window.
    static TeachTableDialog* open(analysis::FormModel& form, sources::WindowCapture& capture,
                                  const ProfileStore& store, analysis::MessageBoxService& messages,
                                  QWidget* parent);

    TeachTableDialog(analysis::FormModel& form, sources::WindowCapture& capture, const ProfileStore& store,
                     analysis::MessageBoxService& messages, const std::string& accessNote, QWidget* parent);
    ~TeachTableDialog() override;

    WindowChoicePage* windowChoicePage() const { return m_choice; }
    BoxMarkingPage* boxMarkingPage() const { return m_marking; }
    TeachingPage* teachingPage() const { return m_teaching; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    // The page shown: 0, 1 or 2.
    int page() const;

signals:
    // A table was saved under that name.
    void saved(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showPage(int page);
    void updateButtons();

    // Whether the window may close: when pictures were taught and not
    // saved, once the player has said so.
    bool mayClose();

    analysis::MessageBoxService& m_messages;
    QStackedWidget* m_pages;
    WindowChoicePage* m_choice;
    BoxMarkingPage* m_marking;
    TeachingPage* m_teaching;
    QPushButton* m_back;
    QPushButton* m_next;
};

} // namespace window
