/*
 * Lets tests drive field editing without a user, a real format table or the real date. Readable
 * field texts with "$" are turned into delimited record text on the way in, and records are turned
 * back into such strings for comparison. The fixture registers a table-backed format and a fixed
 * date through global hooks, while a scripted panel, created by the test itself, answers when the
 * change panel is shown. These hooks point into the test's own objects, so they are cleared before
 * those objects go away.
 */
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session_test_support.h"
#include "settings/settings_test_support.h"

namespace editing_test {

using session_test::Sf;

// Field texts written with "$" for the delimiter, for readable expectations.
inline std::string Show(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\x1F' ? '$' : c;
    return out;
}
// And back.
inline std::string Marc(const std::string& shown) {
    std::string out;
    // Every "$" becomes a delimiter, so a literal dollar sign cannot be expressed in a field text.
    for (char c : shown) out += c == '$' ? '\x1F' : c;
    return out;
}

inline std::string AuthorityText(const std::vector<std::pair<std::string, std::string>>& fields,
                                 const std::string& f008 = session_test::kAuth008) {
    // The 008 goes in first and as given; only the listed fields pass through Marc().
    std::vector<std::pair<std::string, std::string>> all{{"008", f008}};
    for (const auto& [tag, shown] : fields) all.push_back({tag, Marc(shown)});
    return marc_test::BuildRecord(all);
}

inline void Load(Utf8MarcRecordClass& record, const std::vector<std::pair<std::string, std::string>>& fields,
                 const std::string& f008 = session_test::kAuth008) {
    record.SetMarcRecordIn(AuthorityText(fields, f008));
}

// Every undeleted field with the tag pattern: indicators + shown text.
inline std::vector<std::string> FieldsOf(Utf8MarcRecordClass& record, const std::string& pattern) {
    std::vector<std::string> out;
    for (const FieldView field : record.FindFields(pattern)) {
        std::string text;
        for (const SubfieldView s : field.Subfields()) text += "$" + std::string(s.Code) + std::string(s.Text);
        // One space separates the tag from the indicators, so a 670 with two blank indicators and
        // subfield a "Title" reads "670", three spaces, "$aTitle".
        out.push_back(std::string(field.Tag()) + " " + std::string(field.Indicators()) + text);
    }
    return out;
}

// The entry index of the first field with the tag.
inline int PointerOf(Utf8MarcRecordClass& record, const std::string& tag, int n = 0) {
    // n counts from zero and drops by one per match: n = 1 skips the first field and returns the
    // second. Too few matches give -1.
    for (const FieldView field : record.FindFields(tag))
        if (n-- == 0) return field.Index();
    return -1;
}

inline std::tm Date(int year, int month, int day) {
    std::tm d{};
    // tm counts years from 1900 and months from zero, so 2023, 9, 1 is stored as 123, 8, 1. The
    // weekday and day of the year stay zero.
    d.tm_year = year - 1900;
    d.tm_mon = month - 1;
    d.tm_mday = day;
    return d;
}

// A cataloguer at the panel: the script edits the panel and presses a button.
class ScriptedPanel {
public:
    explicit ScriptedPanel(std::function<void(frmChangeField&)> script) : script_(std::move(script)) {
        SetChangeFieldPanelShower([this](frmChangeField& panel) {
            // The count, caption and text are recorded before the script runs, so they show the
            // panel as it was presented, not as the script left it.
            ++shown;
            captions.push_back(panel.Caption);
            texts.push_back(panel.txtField);
            if (script_) script_(panel);
        });
    }
    ~ScriptedPanel() { SetChangeFieldPanelShower(nullptr); }
    int shown = 0;
    std::vector<std::string> captions, texts;

private:
    std::function<void(frmChangeField&)> script_;
};

// The format as a small table: tag -> indicator values and subfield string.
class TableFormat : public ChangeFieldFormat {
public:
    struct Tag {
        std::string ind1, ind2, sfd;
    };
    std::map<std::string, Tag> tags;
    std::string folder = "/config/";
    // When set, lookups throw instead of answering, to exercise the error path.
    bool fail = false;
    std::string ConfigurationFilePath() override { return folder; }
    bool ExposeMarcData(const std::string&, const std::string& tag) override {
        if (fail) throw ProgramError(380, "Certan", "Tables unreadable");
        auto it = tags.find(tag);
        // An unknown tag leaves current_ alone, so the getters still return the values of the last
        // tag found.
        if (it == tags.end()) return false;
        current_ = it->second;
        return true;
    }
    std::string Ind1() override { return current_.ind1; }
    std::string Ind2() override { return current_.ind2; }
    std::string SfdString() override { return current_.sfd; }

private:
    Tag current_;
};

class EditingTest : public session_test::SessionTest {
protected:
    void SetUp() override {
        // Created before the base setup and released after the base teardown, so it spans the
        // whole session.
        home = std::make_unique<TempConfigHome>();
        SessionTest::SetUp();
        // The panel and its exchange state outlive a single test, so both are reset here to keep
        // one test's edits from reaching the next.
        UnloadChangeFieldPanel();
        ChangeFieldState() = ChangeFieldExchange{};
        today = Date(2023, 9, 1);
        // The hook receives the member's address, which is why TearDown must clear it while the
        // fixture still exists.
        SetTodayForTesting(&today);
        PellworthState().FieldChangeFormShowMarcDefinition = false;
        PellworthState().LocallyDefinedAuthorityTags.clear();
        format.tags["100"] = {"0123", " ", "aNbNcYdNqNtNwY0Y"};
        format.tags["400"] = {"0123", " ", "aNbNcYdNqNtNwY0Y5Y"};
        format.tags["670"] = {" ", " ", "aNbNuY"};
        format.tags["151"] = {" ", " ", "aNzYvY2N0Y"};
        SetChangeFieldFormat(&format);
    }
    void TearDown() override {
        SetChangeFieldFormat(nullptr);
        SetChangeFieldPanelShower(nullptr);
        SetTodayForTesting(nullptr);
        UnloadChangeFieldPanel();
        SessionTest::TearDown();
        home.reset();
    }
    // Opens a record built from the fields as the session's record.
    void OpenFields(const std::vector<std::pair<std::string, std::string>>& fields,
                    const std::string& f008 = session_test::kAuth008) {
        Open(AuthorityText(fields, f008));
    }
    std::vector<std::string> SlotFields(const std::string& pattern) {
        // Parses the text of slot 0 into a local record, so the check reflects what the session
        // stored and leaves the session's own record untouched.
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        return FieldsOf(r, pattern);
    }
    int SlotPointer(const std::string& tag, int n = 0) {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        return PointerOf(r, tag, n);
    }

    std::unique_ptr<TempConfigHome> home;
    std::tm today{};
    TableFormat format;
};

}  // namespace editing_test
