#include "entry_key_filter.h"

#include "window/commands/number_entry.h"

#include <QEvent>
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
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* edit = static_cast<QLineEdit*>(watched);
            if (mouse->button() == Qt::LeftButton && edit->rect().contains(mouse->position().toPoint()))
                m_onClick();
            return false;
        }
        default:
            return false;
        }
    }

private:
    // A key that produces a character passes only when the filter keeps its
    // code; keys without a character (arrows, Delete, Home, End, Tab) pass.
    static bool swallowKey(QKeyEvent* key) {
        // The clipboard and undo shortcuts type control characters, which the
        // filter swallows; some platforms deliver them without any text.
        for (auto shortcut : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
                              QKeySequence::Redo}) {
            if (key->matches(shortcut))
                return true;
        }
        if (key->key() == Qt::Key_Backspace)
            return false;
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        const char16_t unicode = text.at(0).unicode();
        int code = unicode <= 0xFF ? int(unicode) : 0;
        zahlin_KeyPress(code);
        return code == 0 || text.size() > 1;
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
