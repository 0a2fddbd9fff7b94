// Links: session
// The "My fields" list on arbitrary files: an exported file read in, written out and
// read again into an empty list must give the same entries; reading the same file twice
// adds nothing the second time; the list kept in the settings store reads back as it was
// saved; and every entry added to a record leaves a record, all UTF-8, that reads again
// with the same fields.
// Input: the first octet's low bit picks the stored list (the rest is the text of the
// store's "MyTexts" section) instead of an export file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config_fuzz_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/my_fields.h"
#include "settings/my_texts.h"
#include "settings/settings_store.h"

namespace fs = std::filesystem;

namespace {

bool SameEntries(const std::vector<MyTextEntry>& a, const std::vector<MyTextEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Text != b[i].Text || a[i].EditBeforeAdd != b[i].EditBeforeAdd) return false;
    return true;
}

// The fields a written record holds: an entry the list finds a twin of is deleted from
// the record, and a deleted field keeps its place in the store until the record is written.
int LiveFields(const Utf8MarcRecordClass& record) {
    int count = 0;
    for (const FieldView field : record.Fields()) {
        (void)field;
        ++count;
    }
    return count;
}

void ClearList() {
    MyTexts().Entries.clear();
    RefreshMyFieldsLines();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 20000) return 0;
    static const fs::path user = [] {
        const fs::path made = config_fuzz::RunFolder("myfields");
        ::setenv("XDG_CONFIG_HOME", made.c_str(), 1);
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path store = PerUserStoreFile(kSettingsApplication);
    std::error_code ignored;
    fs::remove(store, ignored);
    if (data[0] & 1) {
        fs::create_directories(store.parent_path());
        std::ofstream(store, std::ios::binary) << "[MyTexts]\n" << text;
        Preview_LoadMyTexts("");
    } else {
        ClearList();
        const int added = ImportMyFields(text);
        if (added < 0 || static_cast<size_t>(added) != MyTexts().Entries.size()) __builtin_trap();
        if (ImportMyFields(text) != 0) __builtin_trap();
    }
    RefreshMyFieldsLines();
    const std::vector<MyTextEntry> read = MyTexts().Entries;
    if (MyFieldsList().Lines.size() != read.size()) __builtin_trap();
    // Export and import give the same list (entries with a text only: a blank text
    // gives no line to import).
    const std::string exported = MyFieldsExportText();
    ClearList();
    ImportMyFields(exported);
    std::vector<MyTextEntry> expected;
    for (const MyTextEntry& e : read) {
        bool listed = false;
        for (const MyTextEntry& x : expected) listed = listed || x.Text == e.Text;
        if (!e.Text.empty() && !listed) expected.push_back(e);
    }
    if (!SameEntries(MyTexts().Entries, expected)) __builtin_trap();
    // The store keeps what it was given.
    MyTexts().Entries = read;
    Preview_SaveMyTexts("");
    Preview_LoadMyTexts("");
    bool storable = !read.empty();
    for (const MyTextEntry& e : read) storable = storable && e.Text.size() + 3 < kIniReadBuffer;
    if (storable && !SameEntries(MyTexts().Entries, read)) __builtin_trap();
    // Every entry added to a record.
    RefreshMyFieldsLines();
    MyFieldsTab& tab = MyFieldsList();
    for (size_t i = 0; i < tab.Highlighted.size(); ++i) tab.Highlighted[i] = true;
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", "n");
    (void)AddSelectedMyTexts(record);
    Utf8MarcRecordClass again;
    again.SetCharacterSetOut("U");
    const std::string written = record.MarcRecordOut();
    if (!IsWellFormedUtf8(written)) __builtin_trap();
    again.SetMarcRecordIn(written);
    if (LiveFields(again) != LiveFields(record)) __builtin_trap();
    return 0;
}
