#include "number_question_window.h"

#include "number_buttons.h"
#include "read_pictures.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace window {

NumberQuestionWindow::NumberQuestionWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_picture(new QLabel(this)),
      m_nearestRow(new QHBoxLayout), m_buttons(new NumberButtons(this)) {
    setWindowTitle(QStringLiteral("Welche Zahl?"));
    auto* layout = new QVBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("Der Leser erkennt dieses Bild nicht sicher. Welche Zahl zeigt das "
                                  "Feld? Bis zur Antwort wartet er; was der Tisch inzwischen zeigt, "
                                  "geht nicht verloren. Wer dieses Fenster schließt, überspringt das "
                                  "Bild."),
                   this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_picture->setMinimumSize(160, 160);
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture);
    layout->addLayout(m_nearestRow);
    layout->addWidget(m_buttons);
    connect(m_buttons, &NumberButtons::chosen, this, &NumberQuestionWindow::answered);
}

void NumberQuestionWindow::ask(const sources::ReaderQuestion& question) {
    const QImage picture = imageOf(question.picture);
    m_picture->setPixmap(picture.isNull()
                             ? QPixmap()
                             : QPixmap::fromImage(picture.scaled(QSize(160, 160), Qt::KeepAspectRatio,
                                                                 Qt::FastTransformation)));
    // Later: the answer may come from one of them, still in its click.
    for (QAbstractButton* button : m_nearest) {
        button->hide();
        button->deleteLater();
    }
    m_nearest.clear();
    for (const int meaning : question.nearest) {
        const QString text =
            meaning == sources::kNoNumber ? QString::fromUtf8(kNoNumberText) : QString::number(meaning);
        auto* button = new QPushButton(text, this);
        QFont font = button->font();
        font.setPointSize(font.pointSize() * 2);
        font.setBold(true);
        button->setFont(font);
        button->setMinimumHeight(56);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, meaning] { emit answered(meaning); });
        m_nearestRow->addWidget(button);
        m_nearest.push_back(button);
    }
    show();
    raise();
}

} // namespace window

namespace window {

void NumberQuestionWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit skipped();
}

} // namespace window
