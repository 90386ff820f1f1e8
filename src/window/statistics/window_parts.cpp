#include "window_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace window {

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLabel* headingLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QWidget* titledPart(QLabel* heading, QWidget* content, QPushButton* button, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    if (button)
        top->addWidget(button);
    layout->addLayout(top);
    layout->addWidget(content, 1);
    return box;
}

QWidget* titledPart(const QString& heading, QWidget* content, QPushButton* button, QWidget* parent) {
    return titledPart(headingLabel(heading, parent), content, button, parent);
}

} // namespace window
