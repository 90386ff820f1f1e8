/*
 * Shows the kept reads as a table and lets the player pick one whose picture should be taught
 * again. refresh() fills m_reads from the folder and builds one row per entry, so a row number is
 * also an index into m_reads; followChoice() and askForTheRightNumber() rely on that. Choosing a
 * row decides whether the relearn button is enabled, the button opens a question, and the answer
 * leaves as relearnRequested. The window changes no profile and undoes nothing itself: it only
 * emits signals for its owner to carry out.
 */
#include "seen_reads_window.h"

#include "number_buttons.h"
#include "read_pictures.h"
#include "sources/picture_match.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace window {

namespace {

// Bounds the scaled pictures, the icon size and the row height together, so a change here keeps
// the three in step.
constexpr QSize kPictureSize(64, 64);

// Scales up as well as down and keeps the proportions: a picture of 40 by 20 becomes 64 by 32. The
// path goes through UTF-16, so folder names with umlauts do not depend on the system's narrow
// encoding.
QPixmap pictureOf(const std::filesystem::path& path) {
    // A picture deleted or damaged shows as an empty one.
    QImage image;
    if (!image.load(QString::fromStdU16String(path.u16string()), "PNG"))
        return {};
    return QPixmap::fromImage(image.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

SeenReadsWindow::SeenReadsWindow(std::optional<std::filesystem::path> folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(std::move(folder)), m_table(new QTableWidget(this)),
      m_relearnButton(new QPushButton(QStringLiteral("Bild neu einlernen …"), this)) {
    setWindowTitle(QStringLiteral("Was hat der Leser gesehen?"));
    auto* layout = new QVBoxLayout(this);
    m_table->setColumnCount(4);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Bild"), QStringLiteral("Zahl"),
                                        QStringLiteral("Sicherheit"), QStringLiteral("Zeit")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setIconSize(kPictureSize);
    m_table->verticalHeader()->setDefaultSectionSize(kPictureSize.height() + 6);
    layout->addWidget(m_table, 1);
    auto* hint = new QLabel(QString::fromUtf8(kSeenReadsHint), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_relearnButton);
    buttons->addStretch(1);
    auto* again = new QPushButton(QStringLiteral("Neu laden"), this);
    connect(again, &QPushButton::clicked, this, &SeenReadsWindow::refresh);
    buttons->addWidget(again);
    layout->addLayout(buttons);
    // Disabled by hand because nothing has been chosen yet, and followChoice() first runs when the
    // selection changes.
    m_relearnButton->setEnabled(false);
    connect(m_relearnButton, &QPushButton::clicked, this, &SeenReadsWindow::askForTheRightNumber);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &SeenReadsWindow::followChoice);
    resize(460, 520);
    // Each shortcut is connected straight to a signal, so the key press is passed on without any
    // handling here.
    const std::pair<QKeySequence, void (SeenReadsWindow::*)()> shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), &SeenReadsWindow::undoRequested},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), &SeenReadsWindow::redoRequested},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &SeenReadsWindow::redoRequested},
    };
    for (const auto& [keys, signal] : shortcuts) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, signal);
    }
    refresh();
}

// Keep the order: m_reads is replaced first, because clearing the selection can run
// followChoice(), which checks the current row against m_reads. The player's choice is lost on
// each refresh. Without a folder the table ends up with no rows.
void SeenReadsWindow::refresh() {
    m_reads = m_folder ? seenReads(*m_folder) : std::vector<SeenRead>();
    const std::vector<SeenRead>& reads = m_reads;
    m_table->clearSelection();
    m_table->setRowCount(static_cast<int>(reads.size()));
    for (int row = 0; row < static_cast<int>(reads.size()); ++row) {
        const SeenRead& read = reads[static_cast<std::size_t>(row)];
        auto* picture = new QTableWidgetItem;
        picture->setData(Qt::DecorationRole, pictureOf(read.picture));
        // The table owns its items and deletes the one it replaces, so repeated refreshes leave no
        // old items behind.
        m_table->setItem(row, 0, picture);
        const QString number =
            read.number == sources::kNoNumber ? QStringLiteral("keine") : QString::number(read.number);
        m_table->setItem(row, 1, new QTableWidgetItem(number));
        m_table->setItem(row, 2,
                         new QTableWidgetItem(QString::fromStdString(confidenceText(read.confidence))));
        m_table->setItem(row, 3, new QTableWidgetItem(QString::fromStdString(readTimeText(read.stamp))));
    }
    m_table->setColumnWidth(0, kPictureSize.width() + 8);
    m_table->resizeColumnToContents(1);
    m_table->resizeColumnToContents(2);
    m_table->horizontalHeader()->setStretchLastSection(true);
}

void SeenReadsWindow::followChoice() {
    const int row = m_table->currentRow();
    // The current row can outlast a cleared selection, so the row alone does not prove that
    // something is chosen.
    const bool chosen =
        !m_table->selectedItems().isEmpty() && row >= 0 && row < static_cast<int>(m_reads.size());
    std::error_code error;
    // A read without a table name has no profile to teach, and one without its file has no
    // picture. The overload with the error code makes an unreadable path count as missing instead
    // of throwing.
    m_relearnButton->setEnabled(
        chosen && !m_reads[static_cast<std::size_t>(row)].table.empty() &&
        std::filesystem::is_regular_file(m_reads[static_cast<std::size_t>(row)].picture, error));
}

void SeenReadsWindow::askForTheRightNumber() {
    const int row = m_table->currentRow();
    if (row < 0 || row >= static_cast<int>(m_reads.size()))
        return;
    // A copy, because the question is not modal: a refresh while it is open replaces m_reads and
    // would leave a reference dangling.
    const SeenRead read = m_reads[static_cast<std::size_t>(row)];
    // At most one question is open. The QPointer is null once a closed dialog has been deleted,
    // and deleting null does nothing.
    delete m_relearnQuestion;
    m_relearnQuestion = new QDialog(this);
    m_relearnQuestion->setAttribute(Qt::WA_DeleteOnClose);
    m_relearnQuestion->setWindowTitle(QStringLiteral("Bild neu einlernen"));
    auto* layout = new QVBoxLayout(m_relearnQuestion);
    auto* picture = new QLabel(m_relearnQuestion);
    picture->setPixmap(pictureOf(read.picture));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    auto* question = new QLabel(QString::fromStdString("Welche Zahl zeigt das Bild wirklich? Der Tisch „" +
                                                       read.table + "“ lernt sie an Stelle der gelesenen " +
                                                       std::to_string(read.number) + "."),
                                m_relearnQuestion);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* numbers = new NumberButtons(m_relearnQuestion);
    layout->addWidget(numbers);
    // Closing deletes the dialog only later, from the event loop, so the button widget still
    // exists while its signal is being handled. The captured copy of the read keeps the answer
    // tied to the picture that was asked about.
    connect(numbers, &NumberButtons::chosen, this, [this, read](int meaning) {
        m_relearnQuestion->close();
        emit relearnRequested(read, meaning);
    });
    m_relearnQuestion->show();
}

} // namespace window
