// What the finish after a change leaves behind, in the real main window, on real
// authority records: the record, the messages, the undo state, the menu items, the
// window's caption and what the panes and the message list show. The committed results
// (tests/fixtures/finish/results.txt) were made before the finish was made faster; the
// finish must still reproduce them, to the last pane's formatting.
//
// DARO_WRITE_GOLDEN=1 writes the file instead of comparing (only when what the finish
// does is meant to change, e.g. a validator message). The results of every run are also
// written to finish_results.actual in the temporary folder, for a diff.

#include "ui_test_support.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "record/model/record_view.h"
#include "record/text/text_helpers.h"
#include "sources/files/marc_file.h"
#include "ui/widgets/list_box.h"

namespace {

using ui_test::WindowTest;

const std::filesystem::path kGolden = std::filesystem::path(DARO_FIXTURES_DIR) / "finish" / "results.txt";

std::string Today() {
    const std::time_t now = std::time(nullptr);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d", std::localtime(&now));
    return date;
}

// The 005 the finish stamps (today's date and the time) as "<now>", today's date as
// "<today>": the results must not depend on when the test runs.
std::string Stable(std::string text) {
    const std::string today = Today();
    for (size_t at = 0; (at = text.find(today, at)) != std::string::npos;) {
        size_t length = today.size();
        std::string token = "<today>";
        if (at + length + 6 <= text.size() && AllDigits(std::string_view(text).substr(at + length, 6))) {
            length += 6;
            token = "<now>";
        }
        text.replace(at, length, token);
        at += token.size();
    }
    return text;
}

// FNV-1a, 64 bits: a text too long to keep whole in the results, as a number.
std::string Digest(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[24];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string Visible(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == kDelimiter) out += '$';
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string RecordLines(const std::string& iso) {
    if (iso.empty()) return "  (none)\n";
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(iso);
    std::string out = "  LDR " + iso.substr(0, std::min<size_t>(24, iso.size())) + "\n";
    for (const FieldView field : record.Fields()) {
        out += "  " + std::string(field.Tag());
        if (field.IsControl()) {
            out += " " + std::string(field.ControlData()) + "\n";
            continue;
        }
        out += " [" + std::string(field.Indicators()) + "] ";
        for (const SubfieldView sub : field.Subfields()) out += "$" + std::string(sub.Code) + std::string(sub.Text);
        out += "\n";
    }
    return Stable(out);
}

std::string ControlNumber(const std::string& iso) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(iso);
    for (const FieldView field : record.Fields())
        if (field.Tag() == "001") return TrimBlanks(std::string(field.ControlData()));
    return "(no 001)";
}

class FinishResults : public WindowTest {
protected:
    // Everything the finish leaves that a cataloguer or a later command can see. Not the
    // slot's caret tag: the window's paint empties it, and whether a paint falls between
    // the caret's move and this point depends on the yields inside a validation, which
    // run pending events only when a few milliseconds have passed, so on the machine's load.
    void Capture(const std::string& id, const std::string& step) {
        const auto& s = Session();
        const auto& slot = s.SessionSlots[0];
        std::ostringstream out;
        out << "=== " << id << ": " << step << "\n";
        out << "record\n" << RecordLines(slot.RecordText());
        out << "undo level " << s.gbllUndoLast << ", stack " << s.UndoStack.size() << ":";
        for (const RecordSnapshot& state : s.UndoStack) out << " " << Digest(Stable(state.Text()));
        out << "\n";
        for (const char* item : {"mnuEditUndo", "mnuEditAddDeathDate", "mnuEditFixWithStar", "mnuEditChange",
                                 "mnuEditDelete", "mnuEditCombine", "mnuMove"})
            out << "item " << item << " \"" << window.ItemCaption(item) << "\" "
                << (window.ItemEnabled(item) ? "enabled" : "disabled") << "\n";
        out << "caption " << window.Caption() << "\n";
        out << "messages (selected " << s.SelectedMessageLine << ")\n";
        for (const std::string& line : s.MessageLines) out << "  " << Visible(Stable(line)) << "\n";
        ListBox* list = window.MessageList();
        out << "message list " << (list->isVisibleTo(&window) ? "shown" : "hidden") << ", row " << list->ListIndex()
            << ", " << list->ListCount() << " rows, " << Digest(ListText(*list)) << "\n";
        out << "tooltip " << s.MessageList.ToolTip << "\n";
        RichTextBox* pane = window.AuthorityPane();
        out << "authority pane selection " << pane->SelStart() << "+" << pane->SelLength() << ", text "
            << Digest(Stable(pane->Text())) << ", formatted " << Digest(Stable(pane->TextRtf())) << "\n";
        out << "source pane text " << Digest(Stable(window.SourcePane()->Text())) << ", formatted "
            << Digest(Stable(window.SourcePane()->TextRtf())) << "\n";
        out << "slot displays " << Digest(Stable(slot.RtfDisplay)) << " " << Digest(Stable(slot.ShortDisplay))
            << ", caret " << slot.CaretFieldPointer << "\n";
        results += out.str();
    }

    static std::string ListText(const ListBox& list) {
        std::string text;
        for (int i = 0; i < list.ListCount(); ++i) text += Stable(list.List(i)) + "\n";
        return text;
    }

    // The caret on the first field of the pane whose tag begins with `digit`; false for none.
    bool CaretOnFirst(char digit) {
        const std::string text = window.AuthorityPane()->Text();
        for (size_t at = 0, end = 0; at < text.size(); at = end + 2) {
            end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            if (end - at > 6 && text[at + 2] == digit && text[at + 5] == ':') {
                window.AuthorityPane()->SetSelection(static_cast<long>(at + 8), 0);
                window.UpdateEditMenu();
                return true;
            }
        }
        return false;
    }

    // Opens the record, makes three changes as the Edit menu's commands make them (a 670
    // added, the heading's $a changed, the first 4XX deleted with Edit, Delete) and undoes
    // them one by one with Edit, Undo, keeping what each step leaves.
    void Walk(const std::string& iso) {
        const std::string id = ControlNumber(iso);
        OpenAuthority(iso);
        Capture(id, "opened");

        Utf8MarcRecordClass& record = MyMarcRecord2();
        record.SetMarcRecordIn(SlotText());
        record.FldAdd("670", "  ", std::string(1, kDelimiter) + "aHer book, 2001:" + kDelimiter +
                                       "bt.p. (Eileen Maloy, b. 1950)", false);
        Preview_GenericFinishForChanges(record, 1, "670", true);
        Capture(id, "670 added");

        record.SetMarcRecordIn(SlotText());
        if (record.FldFindFirst("1", "") && record.SfdFindFirst("a", "")) {
            record.SfdChange("a", record.SfdText() + " Test");
            Preview_GenericFinishForChanges(record, 2, record.FldTag(), true);
            Capture(id, "heading changed");
        }

        if (CaretOnFirst('4')) {
            window.RunCommand("mnuEditDelete");
            Capture(id, "first 4XX deleted");
        }
        while (Session().gbllUndoLast > 0) {
            window.RunCommand("mnuEditUndo");
            Capture(id, "undone to " + std::to_string(Session().gbllUndoLast));
        }
    }

    std::string results;
};

std::vector<std::string> FixtureRecords() {
    std::vector<std::string> records = ui_test::Records(ui_test::Fixture("auth-lc-rda.mrc"));
    // Two personal names: of 63 fields (a record as the national library's service hands
    // it out, read whole), and of 20 (from a collection, through the file reader).
    std::string xml;
    ReadWholeFile(std::filesystem::path(DARO_FIXTURES_DIR) / "web" / "n79021164.marcxml.xml", xml);
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetXmlRecordIn(xml);
    records.push_back(record.MarcRecordOut());
    Utf8MarcFileClass reader;
    reader.OpenFile(std::string(DARO_FIXTURES_DIR) + "/engine/evergreen-concerto_enhanced-authorities.xml");
    while (reader.ReadNextRecord(xml)) {
        record.SetXmlRecordIn(xml);
        if (ControlNumber(record.MarcRecordOut()) == "111") records.push_back(record.MarcRecordOut());
    }
    return records;
}

TEST_F(FinishResults, ChangesAndUndoOnRealRecordsLeaveWhatTheyLeftBefore) {
    const std::vector<std::string> records = FixtureRecords();
    ASSERT_EQ(records.size(), 16u);
    for (const std::string& record : records) Walk(record);
    std::ofstream(std::filesystem::temp_directory_path() / "finish_results.actual", std::ios::binary) << results;

    // The file's leading "#" lines say how its results were judged; they are no result,
    // and a rewrite keeps them for the reviewer to bring up to date.
    std::string golden, judged;
    const bool read = ReadWholeFile(kGolden, golden);
    while (golden.rfind("#", 0) == 0) {
        const size_t end = golden.find('\n');
        judged += golden.substr(0, end == std::string::npos ? golden.size() : end + 1);
        golden.erase(0, end == std::string::npos ? golden.size() : end + 1);
    }
    const char* regenerate = std::getenv("DARO_WRITE_GOLDEN");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        std::filesystem::create_directories(kGolden.parent_path());
        std::ofstream(kGolden, std::ios::binary) << judged << results;
        return;
    }
    ASSERT_TRUE(read) << kGolden;
    // Compared step by step: a difference names the record and the step.
    std::istringstream want(golden), got(results);
    std::string wantLine, gotLine, step;
    int line = 0;
    while (true) {
        const bool moreWant = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        ++line;
        if (!moreWant && !moreGot) break;
        if (moreWant && wantLine.rfind("=== ", 0) == 0) step = wantLine;
        ASSERT_EQ(gotLine, wantLine) << "line " << line << " of the results, in " << step
                                     << " (all of them: finish_results.actual in the temporary folder)";
    }
}

}  // namespace
