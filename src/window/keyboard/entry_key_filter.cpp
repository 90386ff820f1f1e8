#include "entry_key_filter.h"

#include "analysis/number_entry.h"

#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace window {

namespace {

class EntryFilter : public QObject {
public:
    EntryFilter(QLineEdit* edit, std::function<void()> onClick)
        : QObject(edit), m_onClick(std::move(onClick)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            return swallowKey(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The middle button pastes the selection on X11; only the left
            // button places the cursor.
            return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return true;
            auto* edit = static_cast<QLineEdit*>(watched);
            if (edit->rect().contains(mouse->position().toPoint()))
                m_onClick();
            return false;
        }
        case QEvent::InputMethodQuery:
            answerInputMethodQuery(static_cast<QLineEdit*>(watched),
                                   static_cast<QInputMethodQueryEvent*>(event));
            return true;
        case QEvent::InputMethod: // text that does not come as a typed key
            return true;
        default:
            return false;
        }
    }

private:
    // The box takes no input method, so the platform sends every key as a key
    // press, which the filter sees. Every other question the box answers.
    static void answerInputMethodQuery(const QLineEdit* edit, QInputMethodQueryEvent* query) {
        for (unsigned bit = 1; bit != 0; bit <<= 1) {
            const auto asked = Qt::InputMethodQuery(query->queries().toInt() & bit);
            if (asked)
                query->setValue(asked,
                                asked == Qt::ImEnabled ? QVariant(false) : edit->inputMethodQuery(asked));
        }
        query->accept();
    }

    // Keys that type no character move the focus or delete; their texts
    // ("\t", "\x7f") are not typed characters.
    static bool typesNoCharacter(const QKeyEvent* key) {
        return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete;
    }

    // A key that types a character passes only when the box takes that
    // character; keys without a character (arrows, Delete, Home, End, Tab)
    // pass.
    static bool swallowKey(QKeyEvent* key) {
        // The clipboard and undo shortcuts type control characters, which the
        // filter swallows; some platforms deliver them without any text, and
        // Shift+Delete and Shift+Insert are Cut and Paste. (Ctrl+Z, Ctrl+Y and
        // Ctrl+Shift+Z never get here: text_box_undo.h takes them first.)
        for (auto shortcut : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
                              QKeySequence::Redo}) {
            if (key->matches(shortcut))
                return true;
        }
        if (key->key() == Qt::Key_Backspace || typesNoCharacter(key))
            return false;
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        return text.size() > 1 || !analysis::isEntryCharacter(text.at(0).unicode());
    }

    std::function<void()> m_onClick;
};

} // namespace

void installEntryKeyFilter(QLineEdit* edit, std::function<void()> onClick) {
    edit->installEventFilter(new EntryFilter(edit, std::move(onClick)));
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
}

} // namespace window
