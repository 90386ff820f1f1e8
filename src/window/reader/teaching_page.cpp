/*
 * Teaches the reader one picture at a time and saves the result as a profile. start() hands the
 * reader a profile and a window and sets a timer going; each tick lets the reader look at the
 * field, and showState() then redraws the page from what the reader holds. When the reader has a
 * question, the answer goes back to it through answer(), or skip() drops it. The taught pictures
 * live in the reader's profile, while the page itself remembers only whether some are unsaved and
 * under which name it last saved.
 */
#include "teaching_page.h"

#include "answer_conflict.h"
#include "number_buttons.h"
#include "profile_store.h"
#include "read_pictures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace window {

namespace {

constexpr const char* kQuestionText = "Welche Zahl zeigt das Feld?";
constexpr QSize kQuestionPictureSize(200, 200);
constexpr QSize kLivePictureSize(120, 120);

// Scales to fit `size` with the proportions kept: a box of 40 x 20 shown in 200 x 200 becomes 200
// x 100. Before the first capture there may be no picture, which gives an empty pixmap and so
// clears the label.
QPixmap shownLarge(const analysis::Image& image, QSize size) {
    const QImage picture = imageOf(image);
    if (picture.isNull())
        return {};
    // Small boxes are shown larger, with their pixels kept sharp.
    return QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation));
}

} // namespace

TeachingPage::TeachingPage(analysis::FormModel& form, sources::WindowCapture& capture,
                           const ProfileStore& store, analysis::MessageBoxService& messages, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_store(store), m_reader(form, capture),
      m_timer(new QTimer(this)), m_live(new QLabel(this)), m_questionPicture(new QLabel(this)),
      m_questionText(new QLabel(this)), m_buttons(new NumberButtons(this)), m_missing(new QLabel(this)),
      m_status(new QLabel(this)), m_saveNote(new QLabel(this)), m_name(new QLineEdit(this)),
      m_save(new QPushButton(QStringLiteral("Speichern"), this)),
      m_skip(new QPushButton(QStringLiteral("Bild überspringen"), this)) {
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(QStringLiteral("Lassen Sie den Tisch laufen. Zu jedem Bild, das der Leser noch "
                                  "nicht kennt, fragt er hier nach der Zahl. Lernen Sie auch das "
                                  "Bild zwischen zwei Zahlen ein (keine Zahl / Wartebild)."),
                   this);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    // Everything above the answers keeps its size, and what changes its
    // length lies below them: no button moves under the player's mouse.
    auto* pictures = new QHBoxLayout;
    auto* liveColumn = new QVBoxLayout;
    liveColumn->addWidget(new QLabel(QStringLiteral("Das Feld jetzt:"), this));
    m_live->setFixedSize(kLivePictureSize);
    m_live->setAlignment(Qt::AlignCenter);
    liveColumn->addWidget(m_live);
    liveColumn->addStretch();
    pictures->addLayout(liveColumn);
    auto* questionColumn = new QVBoxLayout;
    m_questionText->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    m_questionText->setText(QString::fromUtf8(kQuestionText));
    // Measured after the bold style and the text are set, as both change the height the label asks
    // for.
    m_questionText->setFixedHeight(m_questionText->sizeHint().height());
    questionColumn->addWidget(m_questionText);
    m_questionPicture->setFixedSize(kQuestionPictureSize);
    m_questionPicture->setAlignment(Qt::AlignCenter);
    questionColumn->addWidget(m_questionPicture);
    pictures->addLayout(questionColumn, 1);
    layout->addLayout(pictures);
    layout->addWidget(m_buttons);
    // Keeps Enter in the name field from skipping the picture in question.
    m_skip->setAutoDefault(false);
    m_skip->setToolTip(
        QStringLiteral("Das Bild nicht einlernen, etwa weil es mitten in einem Wechsel aufgenommen wurde"));
    layout->addWidget(m_skip, 0, Qt::AlignLeft);
    m_missing->setWordWrap(true);
    layout->addWidget(m_missing);
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    layout->addWidget(m_status);
    m_saveNote->setWordWrap(true);
    m_saveNote->setStyleSheet(QStringLiteral("QLabel { color: #006000; }"));
    m_saveNote->hide();
    layout->addWidget(m_saveNote);
    layout->addStretch(1);

    auto* saving = new QHBoxLayout;
    saving->addWidget(new QLabel(QStringLiteral("Name des Tisches:"), this));
    m_name->setPlaceholderText(QStringLiteral("z. B. Roulette Tisch 1"));
    saving->addWidget(m_name, 1);
    m_save->setAutoDefault(false);
    saving->addWidget(m_save);
    layout->addLayout(saving);

    connect(m_timer, &QTimer::timeout, this, &TeachingPage::tick);
    connect(m_buttons, &NumberButtons::chosen, this, &TeachingPage::answer);
    connect(m_save, &QPushButton::clicked, this, &TeachingPage::save);
    connect(m_skip, &QPushButton::clicked, this, &TeachingPage::skip);
    // Without a question yet, this disables the answers and lists what is still to be taught.
    showState();
}

void TeachingPage::start(const sources::TableProfile& profile, sources::WindowHandle window) {
    // The comparison and the copy of the pictures have to happen before startTeaching(), which
    // puts the new profile in place of this one.
    const sources::TableProfile& before = m_reader.profile();
    sources::TableProfile teaching = profile;
    // Back on this page with the same field of the same window: what was
    // taught goes on; pictures of another field would not fit.
    if (window == m_reader.window() && profile.box == before.box &&
        profile.insideWidth == before.insideWidth && profile.insideHeight == before.insideHeight &&
        profile.windowClass == before.windowClass) {
        teaching.pictures = before.pictures;
    } else {
        // Another field starts afresh. With the saved name cleared, the next save asks before it
        // replaces a stored table of the same name, even one saved from this page earlier.
        m_unsaved = false;
        m_savedName.clear();
    }
    // A profile without a name leaves the field as it is, so a name typed before going back a page
    // is kept.
    if (!profile.name.empty())
        m_name->setText(QString::fromStdString(profile.name));
    m_reader.startTeaching(std::move(teaching), window);
    m_saveNote->hide();
    // Ten looks a second; a timer already running is restarted.
    m_timer->start(100);
    // The box at once: where it lies, and the live picture.
    tick();
}

// The reader's profile is still needed afterwards: start() compares with it to go on with the same
// field.
void TeachingPage::stop() {
    m_timer->stop();
    m_reader.stop();
}

void TeachingPage::hideEvent(QHideEvent* event) {
    // Hidden with the dialog or left for an earlier page: nothing is read
    // behind the player's back.
    m_timer->stop();
    QWidget::hideEvent(event);
}

// The reader goes first, so that the page shows the capture and the question of this very tick.
void TeachingPage::tick() {
    m_reader.tick();
    showState();
}

// Passes the chosen number, or kNoNumber for the picture between two numbers, to the reader. Only
// a picture really taught marks the page as unsaved and hides the note of the last save, which
// would no longer be true.
void TeachingPage::answer(int meaning) {
    if (!m_reader.question())
        return;
    const sources::ProfileReader::Answer answer = m_reader.answer(meaning);
    if (answer == sources::ProfileReader::Answer::Taught) {
        m_unsaved = true;
        m_saveNote->hide();
    }
    // Redrawn before the message about a conflict, so the page behind it already shows where the
    // reader stands.
    showState();
    if (answer == sources::ProfileReader::Answer::Conflicts)
        tellAnswerConflicts(m_messages);
}

// Stores a copy of the reader's profile under the name typed, without blanks at its ends. On
// false, for a missing name, a refusal or a failed write, m_unsaved stays as it was and closing
// the dialog still warns.
bool TeachingPage::save() {
    const std::string name = m_name->text().trimmed().toStdString();
    if (name.empty()) {
        m_messages.show("Bitte geben Sie dem Tisch einen Namen.", " Name fehlt ",
                        analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation);
        m_name->setFocus();
        return false;
    }
    sources::TableProfile profile = m_reader.profile();
    profile.name = name;
    // Saved again under the same name: no question.
    if (!m_store.save(profile, name != m_savedName))
        return false;
    m_savedName = name;
    m_unsaved = false;
    m_saveNote->setText(QStringLiteral("Gespeichert als „%1“ (%2 Bilder). Gelesen wird der Tisch über das "
                                       "Menü der rechten Maustaste im Hauptfenster: „Tisch lesen“ → „%1“.")
                            .arg(QString::fromStdString(name))
                            .arg(profile.pictures.size()));
    m_saveNote->show();
    // Sent last, when the page's own state already counts the profile as saved.
    emit saved(QString::fromStdString(name));
    return true;
}

// A set, because one number can be taught with several pictures. It also holds kNoNumber once the
// waiting picture is taught.
std::set<int> TeachingPage::taughtMeanings() const {
    std::set<int> meanings;
    for (const sources::TaughtPicture& picture : m_reader.profile().pictures.taught())
        meanings.insert(picture.meaning);
    return meanings;
}

// The numbers 0 to 36 without a picture, in rising order. With 0, 5 and 5 again taught, it gives 1
// to 4 and 6 to 36, 35 numbers in all; kNoNumber plays no part here.
std::vector<int> TeachingPage::missingNumbers() const {
    const std::set<int> taught = taughtMeanings();
    std::vector<int> missing;
    for (int number = 0; number <= 36; ++number) {
        if (!taught.count(number))
            missing.push_back(number);
    }
    return missing;
}

// Leaves m_unsaved alone, as a skipped picture adds nothing that could be lost.
void TeachingPage::skip() {
    m_reader.skipQuestion();
    showState();
}

// Redraws everything that depends on the reader, and is called after each step that may change it.
// It changes nothing in the reader, so an extra call does no harm.
void TeachingPage::showState() {
    const analysis::Image& live = m_reader.lastCapture();
    m_live->setPixmap(shownLarge(live, kLivePictureSize));

    const std::optional<sources::ReaderQuestion>& question = m_reader.question();
    m_questionText->setText(question ? QString::fromUtf8(kQuestionText)
                                     : QStringLiteral("Der Leser wartet auf ein neues Bild."));
    m_questionPicture->setPixmap(question ? shownLarge(question->picture, kQuestionPictureSize) : QPixmap());
    // Answers and skipping are open only while a question is; answer() checks this again for
    // itself.
    m_buttons->setEnabled(question.has_value());
    m_skip->setEnabled(question.has_value());

    const std::vector<int> missing = missingNumbers();
    QString missingText;
    if (missing.empty()) {
        missingText = QStringLiteral("Alle Zahlen von 0 bis 36 sind eingelernt.");
    } else {
        QStringList numbers;
        for (int number : missing)
            numbers << QString::number(number);
        missingText =
            QStringLiteral("Noch nicht eingelernt: ") + numbers.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    // Told apart from the numbers, so the text can say that all of 0 to 36 are taught and the
    // waiting picture is still missing.
    missingText += taughtMeanings().count(sources::kNoNumber)
                       ? QStringLiteral(" Das Wartebild ist eingelernt.")
                       : QStringLiteral(" Das Wartebild fehlt noch.");
    m_missing->setText(missingText);

    const QString status = QString::fromStdString(sources::notReadingText(m_reader));
    m_status->setText(status);
    // An empty text means there is nothing to report, and the label then takes no room.
    m_status->setVisible(!status.isEmpty());
}

} // namespace window
