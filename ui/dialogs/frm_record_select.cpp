/*
 * Lists records in a grid and turns a button press into a text answer made of a verb and a row
 * number. Fill loads the rows and remembers their count, which Press later uses to check the
 * current row. A valid press or Cancel stores the answer and then hides the dialog; an invalid
 * press only shows a message. The stored answer is what a waiting caller reads.
 */
#include "ui/dialogs/frm_record_select.h"

#include "ui/widgets/qt_text.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/startup/startup_sequence.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/message_boxes.h"

// Rows count from 1 because row 0 is the header. With 5 records, "OPEN " on row 3 gives "OPEN 3",
// while rows 0 and 6 give an empty text.
std::string RecordSelectAnswer(const std::string& verb, int row, int count) {
    if (row < 1 || row > count) return {};
    return verb + std::to_string(row);
}

FrmRecordSelect::FrmRecordSelect(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRecordSelect");
    setModal(false);
    resize(TwipsToPixels(8715), TwipsToPixels(6765));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select the record from this file that you would like to open.", this));
    grid_ = new Grid(this);
    grid_->SetCols(6);
    const char* headers[6] = {"", "Seen", "A/B", "001", "010", "Heading/Title"};
    for (int c = 0; c < 6; ++c) grid_->SetTextMatrix(0, c, headers[c]);
    // Five widths for six columns: the last one, the heading, stretches over the remaining space.
    const long widths[5] = {405, 570, 405, 1170, 1275};
    for (int c = 0; c < 5; ++c) grid_->SetColWidthTwips(c, widths[c]);
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton("?", this);
    help->setFixedWidth(TwipsToPixels(495) + 8);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setToolTip(" Nothing here is of interest ");
    cmdAdd_ = new QPushButton("&Add", this);
    cmdAdd_->setToolTip(" Pick up this record as an 'additional' record ");
    auto* open = new QPushButton("&Open", this);
    open->setToolTip(" Create a new authority record, or open a record for modification ");
    open->setDefault(true);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(open);
    layout->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, &FrmRecordSelect::PressOpen);
    connect(cmdAdd_, &QPushButton::clicked, this, &FrmRecordSelect::PressAdd);
    connect(cancel, &QPushButton::clicked, this, &FrmRecordSelect::PressCancel);
    connect(help, &QPushButton::clicked, this, [] { OpenOnlineDocumentation("fileopen"); });
}

// The grid needs one row more than there are records, for the header, so record i goes to grid row
// i + 1 and shows that number. An empty list leaves the header alone.
void FrmRecordSelect::Fill(const std::vector<RecordListRowData>& rows, const std::string& caption, bool addEnabled) {
    setWindowTitle(Q(caption));
    count_ = static_cast<int>(rows.size());
    grid_->SetRows(count_ + 1);
    for (int i = 0; i < count_; ++i) {
        const RecordListRowData& r = rows[static_cast<size_t>(i)];
        grid_->SetTextMatrix(i + 1, 0, std::to_string(i + 1));
        grid_->SetTextMatrix(i + 1, 1, r.Seen ? "Yes" : "");
        grid_->SetTextMatrix(i + 1, 2, r.Kind);
        grid_->SetTextMatrix(i + 1, 3, r.Id001);
        grid_->SetTextMatrix(i + 1, 4, r.Id010);
        grid_->SetTextMatrix(i + 1, 5, r.Heading);
    }
    // The identifiers are read whole: their columns widen when the display font needs more room
    // than their default widths.
    for (int c : {3, 4}) {
        // Read before resizing to the contents, which overwrites it. The larger one wins: a
        // default of 80 with contents of 110 gives 110, and with contents of 60 it stays 80.
        const int width = grid_->columnWidth(c);
        grid_->resizeColumnToContents(c);
        grid_->setColumnWidth(c, std::max(width, grid_->columnWidth(c)));
    }
    // Makes the first record current so that Open works at once; an empty list has no row 1 to
    // select.
    if (count_ > 0) grid_->SetRow(1);
    cmdAdd_->setEnabled(addEnabled);
    // Drops the answer of an earlier showing.
    result_.clear();
}

// With no record on the current row the message appears, the dialog stays open and the result is
// left untouched.
void FrmRecordSelect::Press(const std::string& verb) {
    const std::string answer = RecordSelectAnswer(verb, grid_->Row(), count_);
    if (answer.empty()) {
        ShowMessageBox(this, "Select a row with data in it, and try again.", kProgramTitle);
        return;
    }
    result_ = answer;
    hide();
}

void FrmRecordSelect::PressCancel() {
    result_ = "CANCEL";
    hide();
}

void FrmRecordSelect::resizeEvent(QResizeEvent* event) { QDialog::resizeEvent(event); }
