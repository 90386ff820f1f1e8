#pragma once

// "Reihenfolge prüfen": a file that does not say in which order its spins
// stand is taken oldest first unless the player turns it round here. Shows
// the file's first five and last five spins and which would be the oldest.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace window {

class OrderCheckDialog : public QDialog {
    Q_OBJECT
public:
    // `spins` in the order the file gives them.
    OrderCheckDialog(const std::string& fileName, const std::vector<std::uint8_t>& spins,
                     QWidget* parent = nullptr);

    // "Reihenfolge umkehren": the file starts with the newest spin.
    QCheckBox* flipBox() const { return m_flip; }
    // "Übernehmen" and "Nicht übernehmen".
    QPushButton* takeButton() const { return m_take; }
    QPushButton* leaveOutButton() const { return m_leaveOut; }
    QLabel* oldestLabel() const { return m_oldest; }

signals:
    // "Übernehmen": the file is imported, turned round when `flip`.
    void taken(bool flip);
    // "Nicht übernehmen" or the dialog closed: the file is left out.
    void leftOut();

private:
    void showOldest();

    std::vector<std::uint8_t> m_spins;
    QCheckBox* m_flip;
    QLabel* m_oldest;
    QPushButton* m_take;
    QPushButton* m_leaveOut;
};

// A spin as the player reads it: 0 to 36, or "00".
QString spinName(std::uint8_t spin);
// Spins separated by commas: "12, 0, 00, 5".
QString spinList(const std::vector<std::uint8_t>& spins);

} // namespace window
