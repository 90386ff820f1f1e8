#include "number_buttons.h"

#include "analysis/number_classes.h"
#include "sources/picture_match.h"

#include <QGridLayout>
#include <QPushButton>

namespace window {

namespace {

QString buttonStyle(int number) {
    const char* background = number == 0                                               ? "#0a7a2a"
                             : analysis::redBlackSide(number) == analysis::Side::First ? "#c0161c"
                                                                                       : "#1b1b1b";
    return QStringLiteral("QPushButton { background-color: %1; color: white; font-weight: bold; }")
        .arg(QLatin1String(background));
}

} // namespace

NumberButtons::NumberButtons(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto add = [this, grid](int meaning, const QString& text, int row, int column, int rowSpan,
                                  int columnSpan) {
        auto* button = new QPushButton(text, this);
        button->setMinimumSize(32, 28);
        button->setAutoDefault(false);
        if (meaning != sources::kNoNumber)
            button->setStyleSheet(buttonStyle(meaning));
        connect(button, &QPushButton::clicked, this, [this, meaning] { emit chosen(meaning); });
        grid->addWidget(button, row, column, rowSpan, columnSpan);
        m_buttons[meaning] = button;
    };
    add(0, QStringLiteral("0"), 0, 0, 3, 1);
    // Rows from the top: 3, 6, ... 36; 2, 5, ... 35; 1, 4, ... 34.
    for (int number = 1; number <= 36; ++number)
        add(number, QString::number(number), 2 - (number - 1) % 3, 1 + (number - 1) / 3, 1, 1);
    add(sources::kNoNumber, QString::fromUtf8(kNoNumberText), 3, 0, 1, 13);
}

} // namespace window
