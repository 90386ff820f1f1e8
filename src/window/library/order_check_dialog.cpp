#include "order_check_dialog.h"

#include "files/library/permanence_record.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace window {

namespace {

constexpr std::size_t kShownSpins = 5;

} // namespace

QString spinName(std::uint8_t spin) {
    return spin == files::kDoubleZero ? QStringLiteral("00") : QString::number(spin);
}

QString spinList(const std::vector<std::uint8_t>& spins) {
    QStringList names;
    for (std::uint8_t spin : spins)
        names.append(spinName(spin));
    return names.join(QStringLiteral(", "));
}

OrderCheckDialog::OrderCheckDialog(const std::string& fileName, const std::vector<std::uint8_t>& spins,
                                   QWidget* parent)
    : QDialog(parent), m_spins(spins) {
    setWindowTitle(QStringLiteral(" Reihenfolge prüfen "));
    const std::size_t shown = std::min(kShownSpins, spins.size());
    const std::vector<std::uint8_t> first(spins.begin(), spins.begin() + static_cast<std::ptrdiff_t>(shown));
    const std::vector<std::uint8_t> last(spins.end() - static_cast<std::ptrdiff_t>(shown), spins.end());

    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(
        QStringLiteral("Die Datei „%1“ sagt nicht, in welcher Reihenfolge ihre %2 Würfe stehen. Übernommen "
                       "wird der erste Wurf der Datei als ältester, wenn Sie die Reihenfolge nicht umkehren.")
            .arg(QString::fromStdString(fileName))
            .arg(spins.size()),
        this);
    question->setWordWrap(true);
    layout->addWidget(question);
    layout->addWidget(
        new QLabel(QStringLiteral("Die ersten Würfe der Datei: %1").arg(spinList(first)), this));
    layout->addWidget(
        new QLabel(QStringLiteral("Die letzten Würfe der Datei: %1").arg(spinList(last)), this));
    m_flip =
        new QCheckBox(QStringLiteral("Reihenfolge umkehren (die Datei beginnt mit dem neuesten Wurf)"), this);
    layout->addWidget(m_flip);
    m_oldest = new QLabel(this);
    layout->addWidget(m_oldest);

    auto* buttons = new QDialogButtonBox(this);
    m_take = buttons->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    m_leaveOut = buttons->addButton(QStringLiteral("Nicht übernehmen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(m_flip, &QCheckBox::toggled, this, &OrderCheckDialog::showOldest);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, [this] { emit taken(m_flip->isChecked()); });
    connect(this, &QDialog::rejected, this, &OrderCheckDialog::leftOut);
    showOldest();
}

void OrderCheckDialog::showOldest() {
    if (m_spins.empty()) {
        m_oldest->setText(QStringLiteral("Die Datei hat keine Würfe."));
        return;
    }
    const bool flip = m_flip->isChecked();
    m_oldest->setText(QStringLiteral("Ältester Wurf: %1, neuester Wurf: %2")
                          .arg(spinName(flip ? m_spins.back() : m_spins.front()),
                               spinName(flip ? m_spins.front() : m_spins.back())));
}

} // namespace window
