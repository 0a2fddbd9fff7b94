#pragma once

// The tab control, the grid, the up-down and the progress bar as the windows use them.
// Sizes given in twips are turned into pixels at 15 twips a pixel.

#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <string>

inline int TwipsToPixels(long twips) { return static_cast<int>(twips / 15); }
inline long PixelsToTwips(int pixels) { return static_cast<long>(pixels) * 15; }

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent = nullptr);
    int Tab() const { return currentIndex(); }
    void SetTab(int index) { setCurrentIndex(index); }

signals:
    // A tab came to the front; `previous` was in front before.
    void TabClicked(int previous);

private:
    int previous_ = -1;
};

// A grid with one fixed header row: rows count from 1 for data, as the dialogs read
// them; row 0 is the header.
class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    void SetCols(int cols) { setColumnCount(cols); }
    void SetRows(int rows);
    int Rows() const { return rowCount() + 1; }
    void SetTextMatrix(int row, int col, const std::string& text);
    std::string TextMatrix(int row, int col) const;
    // The current row counted with the header: 0 the header, 1 the first data row.
    int Row() const { return currentRow() < 0 ? 0 : currentRow() + 1; }
    void SetRow(int row);
    void SetColWidthTwips(int col, long twips) { setColumnWidth(col, TwipsToPixels(twips)); }
};

class UpDown : public QSpinBox {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr) : QSpinBox(parent) {}
    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
    void SetRange(int min, int max) { setRange(min, max); }
};

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr) : QProgressBar(parent) {}
    void SetValue(int v) { setValue(v); }
    void SetMax(int max) { setMaximum(max); }
};
