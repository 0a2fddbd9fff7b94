/*
 * Builds the 371 address frame and connects its widgets to the Assist371 logic, which sees them
 * only through the FrameView interface. BuildAddressFrame creates the widgets, enters them in the
 * view by number and returns the frame hidden. The first show fills the country and jurisdiction
 * lists; after that, list choices and the two buttons call Assist371 with the same view. Event
 * filters and button handlers share ownership of the view, while the widgets belong to the frame
 * through Qt's parent links.
 */
#include "ui/main_window/assist_371_frame.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <memory>

#include "session/assist/address_371.h"
#include "session/assist/field371_code.h"
#include "session/editing/brace_notation.h"
#include "settings/pellworth_state.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/qt_text.h"

namespace {

// Lets Field371Code fill a QComboBox without knowing Qt. It does not own the box.
class ComboAdapter : public Field371Code::ComboBoxView {
public:
    explicit ComboAdapter(QComboBox* box) : box_(box) {}
    void Clear() override { box_->clear(); }
    void AddItem(const std::string& text) override { box_->addItem(Q(text)); }
    int ItemCount() const override { return box_->count(); }
    // Setting the index from code does not emit activated(), so filling a list does not run the
    // AddressListClick handler.
    void SetListIndex(int index) override { box_->setCurrentIndex(index); }

private:
    QComboBox* box_;
};

// The frame's widgets behind the builder's view; txtGeneric(n) and cmbGeneric(n) by index.
class FrameView : public Assist371::Address371View {
public:
    // The maps are keyed by control number. An unknown number reads as empty, hidden or -1, and
    // writing to it does nothing, so the logic may ask for any control.
    std::map<int, QLineEdit*> texts;
    std::map<int, QComboBox*> lists;
    // Holds at most one entry, the "X" of the box that last had the focus.
    std::map<int, std::string> tags;
    QLabel* caption = nullptr;
    QWidget* frame = nullptr;

    std::string Text(int txt) const override { return texts.count(txt) ? S(texts.at(txt)->text()) : ""; }
    void SetText(int txt, const std::string& text) override {
        if (texts.count(txt)) texts.at(txt)->setText(Q(text));
    }
    // Visible as the frame would show it: the box's own flag, whatever the frame's state.
    bool TextVisible(int txt) const override { return texts.count(txt) && !texts.at(txt)->isHidden(); }
    void SetTextVisible(int txt, bool visible) override {
        if (texts.count(txt)) texts.at(txt)->setVisible(visible);
    }
    std::string TextTag(int txt) const override { return tags.count(txt) ? tags.at(txt) : ""; }
    long TextSelectionStart(int txt) const override {
        if (!texts.count(txt)) return 0;
        const QLineEdit* box = texts.at(txt);
        // With a selection the cursor may stand at either end of it, so the start is asked for
        // explicitly.
        const int position = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        // The offset is counted in the converted std::string, whose length can differ from the
        // number of characters in the box. SetTextSelectionStart converts back the same way.
        return static_cast<long>(S(box->text().left(position)).size());
    }
    void SetTextSelectionStart(int txt, long start) override {
        if (!texts.count(txt)) return;
        QLineEdit* box = texts.at(txt);
        const std::string text = S(box->text());
        // Clamped to the text: a negative start goes to the beginning and one past the end goes to
        // the end.
        box->setCursorPosition(Q(text.substr(0, std::min<size_t>(static_cast<size_t>(std::max(start, 0L)),
                                                                    text.size())))
                                   .size());
    }
    void FocusText(int txt) override {
        if (texts.count(txt)) texts.at(txt)->setFocus();
    }
    int ListIndex(int cmb) const override { return lists.count(cmb) ? lists.at(cmb)->currentIndex() : -1; }
    std::string ListText(int cmb) const override { return lists.count(cmb) ? S(lists.at(cmb)->currentText()) : ""; }
    // Reads the list's own flag, as TextVisible does, so a list counts as visible even while the
    // frame is hidden.
    bool ListVisible(int cmb) const override { return lists.count(cmb) && !lists.at(cmb)->isHidden(); }
    void SetListVisible(int cmb, bool visible) override {
        if (lists.count(cmb)) lists.at(cmb)->setVisible(visible);
    }
    void SetJurisdictionCaption(const std::string& text) override {
        if (caption) caption->setText(Q(text));
    }
    void ShowMessage(const std::string& text, const std::string& title) override {
        ShowMessageBox(frame, text, title);
    }
};

// Marks the box that receives the focus as the one "Insert" works on.
class FocusMark : public QObject {
public:
    FocusMark(std::shared_ptr<FrameView> view, int txt, QObject* parent)
        : QObject(parent), view_(std::move(view)), txt_(txt) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // Cleared first so that a single box is marked. The mark outlives the focus: the
            // diacritics list and the "Insert" button carry no such filter, so moving to them
            // keeps the last text box as the target.
            view_->tags.clear();
            view_->tags[txt_] = "X";
        }
        // The base filter returns false, so the box still handles its own focus event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::shared_ptr<FrameView> view_;
    int txt_;
};

// Fills the lists on the first show.
class FirstShow : public QObject {
public:
    FirstShow(std::shared_ptr<FrameView> view, QObject* parent) : QObject(parent), view_(std::move(view)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Show arrives each time the frame appears. The flag limits filling to once, and the count
        // check leaves a country list alone that already has entries.
        if (event->type() == QEvent::Show && !filled_ && view_->lists.at(4)->count() == 0) {
            filled_ = true;
            ComboAdapter a4(view_->lists.at(4)), a5(view_->lists.at(5)), a6(view_->lists.at(6)),
                a7(view_->lists.at(7)), a8(view_->lists.at(8));
            // The array order is the order of the controls, 4 to 8: the country list, then the
            // four jurisdiction lists.
            Field371Code::ComboBoxView* boxes[Field371Code::kListCount] = {&a4, &a5, &a6, &a7, &a8};
            Field371Code::FillCountryCombos(PellworthState().FldOrderFolder, PellworthState().Field371DefaultCountry,
                                            boxes);
            // Choosing the default country from code sends no activated(), so the click is made by
            // hand to bring the jurisdiction controls into line with it.
            Assist371::AddressListClick(4, *view_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::shared_ptr<FrameView> view_;
    bool filled_ = false;
};

}  // namespace

// Each control is handed to `name` together with its indexed name, such as "txtGeneric(9)". The
// frame comes back hidden, and the caller decides when to show it.
QWidget* BuildAddressFrame(QWidget* parent, const std::function<void(const std::string&, QWidget*)>& name) {
    auto* frame = new QGroupBox("371: Address", parent);
    name("frm046(6)", frame);
    auto view = std::make_shared<FrameView>();
    view->frame = frame;
    auto* grid = new QGridLayout(frame);
    // One grid line: the label's number, its caption and the number of its text box.
    struct Row {
        int label;
        const char* caption;
        int txt;
    };
    const Row rows[] = {{13, "$a Address", 9},       {14, "$b City", 10},         {16, "$c Intermediate jurisdiction", 6},
                        {15, "$d Country", 7},       {17, "$e Postal code", 11},  {18, "$m E-mail address", 12},
                        {19, "$s Start period", 13}, {20, "$t End period", 14},   {21, "$v Source of information", 15},
                        {22, "$z Public note", 16}};
    int line = 0;
    for (const Row& row : rows) {
        auto* label = new QLabel(row.caption, frame);
        name("lblGeneric(" + std::to_string(row.label) + ")", label);
        // The $c caption is the one SetJurisdictionCaption rewrites.
        if (row.label == 16) view->caption = label;
        grid->addWidget(label, line, 0);
        auto* box = new QLineEdit(frame);
        name("txtGeneric(" + std::to_string(row.txt) + ")", box);
        view->texts[row.txt] = box;
        // The filter is a child of its box and goes away with it.
        box->installEventFilter(new FocusMark(view, row.txt, box));
        if (row.txt == 6) {
            // The jurisdiction lists share the $c line with its free-text boxes.
            for (int cmb = 5; cmb <= 8; ++cmb) {
                auto* list = new QComboBox(frame);
                list->setEditable(true);
                list->setToolTip(" Select the intermediate jurisdiction (if any) ");
                name("cmbGeneric(" + std::to_string(cmb) + ")", list);
                view->lists[cmb] = list;
                // Hidden explicitly, so showing the frame does not bring the list up; it stays
                // down until SetListVisible is called.
                list->setVisible(false);
                // The four lists and text box 6 share one grid cell, which works as long as only
                // one of them is visible at a time.
                grid->addWidget(list, line, 1);
            }
            auto* beside = new QLineEdit(frame);
            name("txtGeneric(8)", beside);
            view->texts[8] = beside;
            beside->installEventFilter(new FocusMark(view, 8, beside));
            beside->setVisible(false);
            // Box 8 has a column of its own, so it can stand next to a list or next to box 6.
            grid->addWidget(beside, line, 2);
            grid->addWidget(box, line, 1);
        } else if (row.txt == 7) {
            auto* countries = new QComboBox(frame);
            countries->setToolTip(" Select the country ");
            name("cmbGeneric(4)", countries);
            view->lists[4] = countries;
            grid->addWidget(countries, line, 1);
            // The country's free-text box sits beside its list, not in the same cell, so both can
            // be seen together.
            grid->addWidget(box, line, 2);
        } else {
            // Plain rows have no list, so the box spans both columns.
            grid->addWidget(box, line, 1, 1, 2);
        }
        ++line;
    }
    auto* diacritics = new QComboBox(frame);
    name("cmbGeneric(9)", diacritics);
    for (const std::string& n : SortedBraceNames()) diacritics->addItem(Q(n));
    grid->addWidget(diacritics, line, 0);
    auto* insert = new QPushButton("Insert", frame);
    name("cmd371Insert", insert);
    grid->addWidget(insert, line, 1);
    auto* add = new QPushButton("Add 371", frame);
    name("cmd371Add", add);
    grid->addWidget(add, line, 2);

    // activated() comes from the user's choice only, even when the same entry is picked again.
    // Each handler keeps its own copy of the list number.
    for (int cmb = 4; cmb <= 8; ++cmb)
        QObject::connect(view->lists[cmb], &QComboBox::activated, frame,
                         [view, cmb](int) { Assist371::AddressListClick(cmb, *view); });
    QObject::connect(insert, &QPushButton::clicked, frame, [view, diacritics] {
        Assist371::Insert371Diacritic(*view, S(diacritics->currentText()));
    });
    QObject::connect(add, &QPushButton::clicked, frame, [view] { Assist371::Add371(*view); });
    // Installed after lists 4 to 8 are in the view, because the filter looks them up with at(),
    // which throws for a missing key.
    frame->installEventFilter(new FirstShow(view, frame));
    frame->setVisible(false);
    return frame;
}
