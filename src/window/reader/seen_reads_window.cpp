#include "seen_reads_window.h"

#include "read_pictures.h"
#include "sources/picture_match.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace window {

namespace {

constexpr QSize kPictureSize(64, 64);

QPixmap pictureOf(const std::filesystem::path& path) {
    // A picture deleted or damaged shows as an empty one.
    QImage image;
    if (!image.load(QString::fromStdU16String(path.u16string()), "PNG"))
        return {};
    return QPixmap::fromImage(image.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

SeenReadsWindow::SeenReadsWindow(std::optional<std::filesystem::path> folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(std::move(folder)), m_table(new QTableWidget(this)) {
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
    auto* again = new QPushButton(QStringLiteral("Neu laden"), this);
    connect(again, &QPushButton::clicked, this, &SeenReadsWindow::refresh);
    layout->addWidget(again, 0, Qt::AlignRight);
    resize(460, 520);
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

void SeenReadsWindow::refresh() {
    const std::vector<SeenRead> reads = m_folder ? seenReads(*m_folder) : std::vector<SeenRead>();
    m_table->setRowCount(static_cast<int>(reads.size()));
    for (int row = 0; row < static_cast<int>(reads.size()); ++row) {
        const SeenRead& read = reads[static_cast<std::size_t>(row)];
        auto* picture = new QTableWidgetItem;
        picture->setData(Qt::DecorationRole, pictureOf(read.picture));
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

} // namespace window
