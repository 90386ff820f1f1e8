#include "number_question_window.h"

#include "analysis/number_classes.h"
#include "number_buttons.h"
#include "read_pictures.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace window {

GuessPlaces keptPlaces(const GuessPlaces& before, const std::vector<int>& nearest) {
    GuessPlaces places;
    places.fill(kNoGuess);
    const auto offered = [&](int meaning) {
        return std::find(nearest.begin(), nearest.end(), meaning) != nearest.end();
    };
    for (std::size_t at = 0; at < kGuessPlaces; ++at) {
        if (before[at] != kNoGuess && offered(before[at]))
            places[at] = before[at];
    }
    for (const int meaning : nearest) {
        if (std::find(places.begin(), places.end(), meaning) != places.end())
            continue;
        const auto free = std::find(places.begin(), places.end(), kNoGuess);
        if (free == places.end())
            break;
        *free = meaning;
    }
    return places;
}

namespace {

QString guessStyle(int meaning, bool nearest) {
    const char* background = meaning == sources::kNoNumber                              ? "#5a5f66"
                             : meaning == 0                                             ? "#0a7a2a"
                             : analysis::redBlackSide(meaning) == analysis::Side::First ? "#c0161c"
                                                                                        : "#1b1b1b";
    return QStringLiteral("QPushButton { background-color: %1; color: white; font-weight: bold; "
                          "border: %2; padding: 6px; }")
        .arg(QLatin1String(background),
             nearest ? QStringLiteral("4px solid #f0c020") : QStringLiteral("1px solid #808080"));
}

} // namespace

NumberQuestionWindow::NumberQuestionWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_picture(new QLabel(this)),
      m_buttons(new NumberButtons(this)), m_note(new QLabel(this)) {
    m_places.fill(kNoGuess);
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
    m_picture->setFixedSize(160, 160);
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    // The big buttons keep their places, shown or not.
    auto* guesses = new QHBoxLayout;
    for (std::size_t at = 0; at < kGuessPlaces; ++at) {
        auto* button = new QPushButton(this);
        QFont font = button->font();
        font.setPointSize(font.pointSize() * 2);
        font.setBold(true);
        button->setFont(font);
        button->setMinimumHeight(56);
        button->setAutoDefault(false);
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        button->setSizePolicy(policy);
        button->hide();
        // The guess is read when the button is clicked: an answer that asks
        // the next question moves no other button's meaning under it.
        connect(button, &QPushButton::clicked, this, [this, at] {
            if (m_places[at] != kNoGuess)
                emit answered(m_places[at]);
        });
        guesses->addWidget(button, 1);
        m_guesses.push_back(button);
    }
    layout->addLayout(guesses);
    layout->addWidget(m_buttons);
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    m_note->hide();
    layout->addWidget(m_note);
    connect(m_buttons, &NumberButtons::chosen, this, &NumberQuestionWindow::answered);
}

void NumberQuestionWindow::ask(const sources::ReaderQuestion& question) {
    const QImage picture = imageOf(question.picture);
    m_picture->setPixmap(picture.isNull()
                             ? QPixmap()
                             : QPixmap::fromImage(picture.scaled(QSize(160, 160), Qt::KeepAspectRatio,
                                                                 Qt::FastTransformation)));
    m_places = keptPlaces(m_places, question.nearest);
    for (std::size_t at = 0; at < kGuessPlaces; ++at) {
        QAbstractButton* button = m_guesses[at];
        const int meaning = m_places[at];
        if (meaning == kNoGuess) {
            button->hide();
            continue;
        }
        button->setText(meaning == sources::kNoNumber ? QString::fromUtf8(kNoNumberText)
                                                      : QString::number(meaning));
        const bool nearest = !question.nearest.empty() && question.nearest.front() == meaning;
        button->setStyleSheet(guessStyle(meaning, nearest));
        button->setToolTip(nearest ? QStringLiteral("Am ähnlichsten") : QString());
        button->show();
    }
    show();
    raise();
}

void NumberQuestionWindow::setNote(const QString& note) {
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

void NumberQuestionWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit skipped();
}

} // namespace window
