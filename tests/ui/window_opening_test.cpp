// What an opening leaves the window to redraw: a record opened over another repaints the
// panes and the message list, not the whole window (the tabs, their option buttons), and
// the message list it fills again is not hidden and shown in between; the Texts tab's copy
// of the record is the copy of the record as the checks left it.

#include <QEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>

#include <map>
#include <set>

#include "platform/files.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/list_box.h"
#include "ui_test_support.h"

namespace {

using ui_test::NameRecord;
using ui_test::WindowTest;

// Counts the events of some kinds each watched widget receives while it is on.
class EventCounter : public QObject {
public:
    explicit EventCounter(std::set<QEvent::Type> kinds) : kinds_(std::move(kinds)) {}
    void Watch(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        widget->installEventFilter(this);
        counts_[widget];
    }
    int Count(QWidget* widget, QEvent::Type kind) const {
        const auto it = counts_.find(widget);
        if (it == counts_.end()) return -1;
        const auto k = it->second.find(kind);
        return k == it->second.end() ? 0 : k->second;
    }
    bool On = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (On && kinds_.count(event->type()) > 0) ++counts_[static_cast<QWidget*>(object)][event->type()];
        return false;
    }

private:
    std::set<QEvent::Type> kinds_;
    std::map<QWidget*, std::map<QEvent::Type, int>> counts_;
};

class WindowOpening : public WindowTest {
protected:
    // The record of a fuzz-found 670: six fields and some forty validation messages.
    static std::string FuzzFound() {
        std::string record;
        EXPECT_TRUE(ReadWholeFile(std::string(DARO_FIXTURES_DIR) + "/finish/open-slow-670-record.mrc", record));
        return record;
    }
    void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// The second opening of a record with validation messages, settled as the first was.
TEST_F(WindowOpening, ARecordOpenedOverAnotherRepaintsOnlyWhatChanged) {
    OpenAuthority(FuzzFound());
    Settle();
    ASSERT_TRUE(window.isVisible());
    ASSERT_TRUE(window.MessageList()->isVisible()) << "the record has validation messages";
    ASSERT_GT(window.MessageList()->count(), 1);

    EventCounter counter({QEvent::Paint, QEvent::Move, QEvent::Resize, QEvent::Hide, QEvent::Show});
    QTabBar* tabBar = window.Tabs()->tabBar();
    counter.Watch(tabBar);
    counter.Watch(window.MessageList());
    std::vector<QWidget*> options;
    for (int i = 0; i <= 31; ++i)
        if (auto* o = window.findChild<QRadioButton*>("optTexts(" + QString::number(i) + ")")) {
            options.push_back(o);
            counter.Watch(o);
        }
    ASSERT_FALSE(options.empty());

    counter.On = true;
    OpenAuthority(FuzzFound());
    Settle();
    counter.On = false;

    for (const QEvent::Type kind : {QEvent::Paint, QEvent::Move, QEvent::Resize})
        EXPECT_EQ(counter.Count(tabBar, kind), 0) << "tab bar, event " << kind;
    for (QWidget* o : options)
        EXPECT_EQ(counter.Count(o, QEvent::Paint), 0) << o->objectName().toStdString();
    EXPECT_EQ(counter.Count(window.MessageList(), QEvent::Hide), 0);
    EXPECT_EQ(counter.Count(window.MessageList(), QEvent::Show), 0);
    EXPECT_TRUE(window.MessageList()->isVisible());
    EXPECT_EQ(window.MessageList()->item(0)->text().toStdString(), "-- VALIDATION --");
}

// Whatever step of the opening changed the record (the fuzz-found record's 046 gets a $2
// on arrival; the validation takes a redundant 400 out), the copy shown on the Texts tab
// is the copy of the record as it stands in slot 0, made afresh by the copy routine.
TEST_F(WindowOpening, TheTextsTabCopyIsOfTheRecordAsTheChecksLeftIt) {
    // A 400 that repeats the 100 is taken out by the validation itself, after the
    // opening's own steps.
    std::string redundant;
    {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(NameRecord());
        ASSERT_TRUE(r.FldFindFirst("100", ""));
        const std::string indicators = r.FldInd(), text = r.FldText();
        r.FldAdd("400", indicators, text, false);
        redundant = r.MarcRecordOut();
    }
    ASSERT_EQ(ui_test::CountOf(redundant, "400"), ui_test::CountOf(NameRecord(), "400") + 1);
    struct Case {
        const char* what;
        std::string record;
        int removed400s;
    } cases[] = {{"a personal name with nine 670s", NameRecord(), 0},
                 {"the fuzz-found 670", FuzzFound(), 0},
                 {"a 400 that repeats the 100", redundant, 1}};
    for (const Case& c : cases) {
        OpenAuthority(c.record);
        const auto& slot = Session().SessionSlots[0];
        ASSERT_FALSE(slot.RecordText().empty()) << c.what;
        EXPECT_EQ(ui_test::CountOf(slot.RecordText(), "400"), ui_test::CountOf(c.record, "400") - c.removed400s) << c.what;
        Utf8MarcRecordClass& record = MyMarcRecord2();
        record.SetMarcRecordIn(slot.RecordText());
        EXPECT_TRUE(slot.ShortDisplay == Preview_CopyRecord(record, MyScratchRecord())) << c.what;
    }
}

}  // namespace
