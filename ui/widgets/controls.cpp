#include "ui/widgets/controls.h"

#include "ui/widgets/qt_text.h"

#include <QHeaderView>

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int before = previous_;
        previous_ = index;
        if (before >= 0) emit TabClicked(before);
    });
}

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
}

void Grid::SetRows(int rows) { setRowCount(rows > 1 ? rows - 1 : 0); }

void Grid::SetTextMatrix(int row, int col, const std::string& text) {
    const QString t = Q(text);
    if (row == 0) {
        setHorizontalHeaderItem(col, new QTableWidgetItem(t));
        return;
    }
    if (row - 1 >= rowCount()) setRowCount(row);
    setItem(row - 1, col, new QTableWidgetItem(t));
}

std::string Grid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    if (it == nullptr) return {};
    return S(it->text());
}

void Grid::SetRow(int row) {
    if (row <= 0) {
        setCurrentCell(-1, -1);
        clearSelection();
        return;
    }
    setCurrentCell(row - 1, 0);
}
