// File, Open of every authority record of the fixtures, through the window's own road
// (the modify operation and the opening, the shipped configuration): whatever differs
// between the record as the file holds it and the record the window then holds is named
// under "-- CHANGES MADE --". The comparison here is the plain one a cataloguer makes
// with two dumps side by side: the fields of each tag as a multiset, the 008 and the
// leader position by position; a changed tag must be named by a line of the list.

#include "ui_test_support.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "session/preview.h"
#include "sources/files/marc_file.h"

namespace {

namespace fs = std::filesystem;

struct CorpusRecord {
    std::string where;
    std::string iso;
};

// Every authority record (Leader/06 "z") of the fixtures' record files, as File, Open
// reads it: ISO 2709, or MARCXML read into UTF-8. DARO_GUARD_CORPUS names another folder
// to walk instead (the shared records, for a run over the whole set).
std::vector<CorpusRecord> CorpusRecords() {
    std::vector<CorpusRecord> out;
    const char* const other = std::getenv("DARO_GUARD_CORPUS");
    const fs::path root(other != nullptr && *other != '\0' ? other : DARO_FIXTURES_DIR);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".mrc" || ext == ".marc" || ext == ".usmarc" || ext == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        Utf8MarcFileClass reader;
        reader.OpenFile(file.string());
        Utf8MarcRecordClass record;
        std::string text;
        for (int n = 1; reader.ReadNextRecord(text); ++n) {
            record.SetMarcRecordIn(std::string());
            if (!text.empty() && text[0] == '<') {
                record.SetCharacterSetOut("U");
                record.SetXmlRecordIn(text);
                text = record.MarcRecordOut();
            }
            if (text.size() < 24 || text[6] != 'z') continue;
            out.push_back({fs::relative(file, root).string() + " record " + std::to_string(n), text});
        }
    }
    return out;
}

// The record's fields as UTF-8, read afresh.
void ReadInUtf8(const std::string& iso, Utf8MarcRecordClass& again) {
    Utf8MarcRecordClass first;
    first.SetCharacterSetOut("U");
    first.SetMarcRecordIn(iso);
    again.SetMarcRecordIn(first.MarcRecordOut());
}

// What differs: "TAG" for a tag whose fields differ, "008/NN" and "Leader/NN" positions.
std::set<std::string> PlainDifferences(const std::string& beforeIso, const std::string& afterIso) {
    Utf8MarcRecordClass before, after;
    ReadInUtf8(beforeIso, before);
    ReadInUtf8(afterIso, after);
    std::map<std::string, std::multiset<std::string>> b, a;
    std::string b008, a008;
    for (const FieldView f : before.Fields()) {
        if (f.Tag() == "008") b008 = std::string(f.ControlData());
        else b[std::string(f.Tag())].insert(std::string(f.Indicators()) + "|" + f.Text());
    }
    for (const FieldView f : after.Fields()) {
        if (f.Tag() == "008") a008 = std::string(f.ControlData());
        else a[std::string(f.Tag())].insert(std::string(f.Indicators()) + "|" + f.Text());
    }
    std::set<std::string> out;
    for (const auto& [tag, fields] : b)
        if (a[tag] != fields) out.insert(tag);
    for (const auto& [tag, fields] : a)
        if (b[tag] != fields) out.insert(tag);
    auto two = [](size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    for (size_t p = 0; p < std::max(b008.size(), a008.size()); ++p)
        if (p >= b008.size() || p >= a008.size() || b008[p] != a008[p]) out.insert("008/" + two(p));
    for (size_t p = 5; p < 24; ++p)
        if ((p < 12 || p > 16) && beforeIso[p] != afterIso[p]) out.insert("Leader/" + two(p));
    return out;
}

// Whether a line of the list names the difference: the tag as a word of the line, or
// the position alone or inside a run ("008/29-30").
bool LineNames(const std::string& line, const std::string& difference) {
    const size_t slash = difference.find('/');
    if (slash == std::string::npos) {
        for (size_t at = line.find(difference); at != std::string::npos; at = line.find(difference, at + 1)) {
            const bool startsWord = at == 0 || !IsDigit(line[at - 1]);
            const bool endsWord = at + 3 >= line.size() || !IsDigit(line[at + 3]);
            if (startsWord && endsWord) return true;
        }
        return false;
    }
    const std::string prefix = difference.substr(0, slash + 1);
    const int position = std::stoi(difference.substr(slash + 1));
    for (size_t at = line.find(prefix); at != std::string::npos; at = line.find(prefix, at + 1)) {
        const std::string rest = line.substr(at + prefix.size());
        if (rest.size() < 2 || !IsDigit(rest[0]) || !IsDigit(rest[1])) continue;
        const int first = std::stoi(rest.substr(0, 2));
        int last = first;
        if (rest.size() >= 5 && rest[2] == '-' && IsDigit(rest[3]) && IsDigit(rest[4])) last = std::stoi(rest.substr(3, 2));
        if (position >= first && position <= last) return true;
    }
    return false;
}

std::vector<std::string> ChangeLines() {
    std::vector<std::string> out;
    bool inChanges = false;
    for (const std::string& line : Session().MessageLines) {
        if (line.rfind("-- ", 0) == 0) {
            inChanges = line == "-- CHANGES MADE --";
            continue;
        }
        if (inChanges) out.push_back(line);
    }
    return out;
}

class ChangeGuardCorpus : public ui_test::WindowTest {};

TEST_F(ChangeGuardCorpus, EveryDifferenceOfTheOpeningIsNamed) {
    const std::vector<CorpusRecord> records = CorpusRecords();
    ASSERT_GE(records.size(), 1000u);
    int opened = 0, changed = 0;
    std::vector<std::string> untold;
    for (const CorpusRecord& r : records) {
        Session().SessionSlots[0].SetRecordText(std::string());
        Session().SavedRecord = Session().SessionSlots[0].Record.Copy();
        Session().SavedRecordTextValid = true;
        window.ModifyAuthority(r.iso);
        const std::string after = Session().SessionSlots[0].RecordText();
        if (after.empty()) continue;  // refused (a subject record, a record the road does not modify)
        ++opened;
        const std::set<std::string> differences = PlainDifferences(r.iso, after);
        changed += !differences.empty();
        const std::vector<std::string> lines = ChangeLines();
        for (const std::string& d : differences)
            if (std::none_of(lines.begin(), lines.end(), [&d](const std::string& l) { return LineNames(l, d); }))
                untold.push_back(r.where + ": " + d);
    }
    EXPECT_EQ(untold, std::vector<std::string>{});
    // Not a run of silent openings: most records open, and the road changes many (the
    // 040 $d of the modifying agency at least).
    EXPECT_GE(opened, 1000) << opened;
    EXPECT_GE(changed, 500) << changed;
    std::cout << records.size() << " authority records, " << opened << " opened, " << changed << " changed\n";
}

}  // namespace
