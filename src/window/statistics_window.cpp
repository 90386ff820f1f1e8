#include "statistics_window.h"

#include "statistics_table_model.h"
#include "surplus_chart.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace window {

namespace {

QTableView* makeTableView(const char* name, QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return view;
}

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QWidget* titled(const QString& title, QWidget* content, QPushButton* button, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QHBoxLayout;
    auto* label = new QLabel(title, box);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    heading->addWidget(label);
    heading->addStretch();
    heading->addWidget(button);
    layout->addLayout(heading);
    layout->addWidget(content, 1);
    return box;
}

} // namespace

StatisticsWindow::StatisticsWindow(const analysis::Statistics& statistics, StatisticsExport exporter,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), m_export(exporter),
      m_numbers(new StatisticsTableModel([&statistics] { return analysis::numberTable(statistics); }, this)),
      m_chances(new StatisticsTableModel([&statistics] { return analysis::chanceTable(statistics); }, this)) {
    setObjectName(QStringLiteral("statisticsWindow"));
    setWindowTitle(QStringLiteral("Statistik"));

    // The numbers sort by their values, not their texts.
    auto* sortedNumbers = new QSortFilterProxyModel(this);
    sortedNumbers->setSourceModel(m_numbers);
    sortedNumbers->setSortRole(StatisticsTableModel::kSortRole);
    m_numberView = makeTableView("numberTable", sortedNumbers, this);
    m_numberView->setSortingEnabled(true);
    m_numberView->sortByColumn(0, Qt::AscendingOrder);

    m_chanceView = makeTableView("chanceTable", m_chances, this);
    // The surplus and the alternation belong to the chance: one cell over
    // both of its sides.
    for (int row = 0; row < m_chances->rowCount(); row += 2) {
        m_chanceView->setSpan(row, analysis::kChanceSurplusColumn, 2, 1);
        m_chanceView->setSpan(row, analysis::kChanceAlternationColumn, 2, 1);
    }
    m_chart = new SurplusChart(statistics, this);

    auto* saveNumbers = makeButton("saveNumberTable", QStringLiteral("Als CSV speichern …"), this);
    auto* saveChances = makeButton("saveChanceTable", QStringLiteral("Als CSV speichern …"), this);
    auto* saveChart = makeButton("saveChart", QStringLiteral("Als PNG speichern …"), this);
    connect(saveNumbers, &QPushButton::clicked, this, [this] { m_export.saveNumberTable(); });
    connect(saveChances, &QPushButton::clicked, this, [this] { m_export.saveChanceTable(); });
    connect(saveChart, &QPushButton::clicked, this, [this] { m_export.saveChart(m_chart->size()); });

    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(titled(QStringLiteral("Einfache Chancen"), m_chanceView, saveChances, right));
    right->addWidget(titled(QStringLiteral("Überschuss je Wurf (gestrichelt: Ende einer Rotation)"), m_chart,
                            saveChart, right));
    right->setStretchFactor(1, 1);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(titled(QStringLiteral("Zahlen"), m_numberView, saveNumbers, split));
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    // The number table wide enough for its five columns.
    split->setSizes({450, 730});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    resize(1180, 640);
}

void StatisticsWindow::refresh() {
    m_numbers->refresh();
    m_chances->refresh();
    m_chart->update();
}

} // namespace window
