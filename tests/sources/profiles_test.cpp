#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include <string>
#include <vector>

#include "settings/settings_test_support.h"
#include "sources/z3950/profiles.h"

namespace {

using namespace Z3950Assistant1;

struct FakeListBox : ProfileListBox {
    std::vector<std::string> items;
    int selected = -1;
    void Clear() override { items.clear(); }
    void AddItem(const std::string& text) override { items.push_back(text); }
    void SetSelectedIndex(int index) override { selected = index; }
};

void Store(const std::string& key, const std::string& value) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "Z3950", key, value);
}

TEST(Z3950Profiles, LoadStopsAtTheFirstEmptyValueOrNone) {
    TempConfigHome home;
    FakeListBox box;
    SetProfileListBox(&box);
    Store("DefaultSelection", "5");
    Store("Connection1", "One\thost1\t2100\tdb1\tuser\t\thttp://one");
    Store("Connection2", "Two\thost2\tnotaport");
    Store("Connection4", "Lost\th\t1\td\t\t\t");
    Z3950ProfileList list;
    LoadConnectionProfiles(kSettingsApplication, list, "DLC");
    ASSERT_EQ(list.Entries.size(), 2u);
    EXPECT_EQ(list.Entries[0].Port, 2100);
    EXPECT_EQ(list.Entries[0].WebSite, "http://one");
    EXPECT_EQ(list.Entries[1].Port, 0);
    EXPECT_EQ(list.Entries[1].Database, "");
    EXPECT_EQ(box.items, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(box.selected, 0);  // a default beyond the list selects the first

    Store("Connection2", "NONE");
    LoadConnectionProfiles(kSettingsApplication, list, "DLC");
    EXPECT_EQ(list.Entries.size(), 1u);
    SetProfileListBox(nullptr);
}

TEST(Z3950Profiles, SaveAndLoadKeepPasswordsScrambledInAPrivateFile) {
    TempConfigHome home;
    Z3950ProfileList list;
    list.DefaultSelection = 1;
    list.Entries.push_back({"A", "a.example", 210, "dbA", "me", "sesame12345678", ""});
    list.Entries.push_back({"B", "b.example", 7090, "dbB", "", "", "http://b"});
    SaveConnectionProfiles(kSettingsApplication, list);
    const auto file = SettingsFileFor(kSettingsApplication, true);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(file, content));
    EXPECT_EQ(content.find("sesame"), std::string::npos);
    EXPECT_NE(content.find("Connection3=NONE"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Z3950ProfileList back;
    LoadConnectionProfiles(kSettingsApplication, back, "DLC");
    ASSERT_EQ(back.Entries.size(), 2u);
    EXPECT_EQ(back.DefaultSelection, 1);
    EXPECT_EQ(back.Entries[0].Password, "sesame12345678");
    EXPECT_EQ(back.Entries[1].Port, 7090);

    // An exported settings file carries no passwords.
    SaveConnectionProfiles(kSettingsApplication, list, false);
    LoadConnectionProfiles(kSettingsApplication, back, "DLC");
    EXPECT_EQ(back.Entries[0].Password, "");
}

TEST(Z3950Profiles, BuiltInProfileGivesTheSignonOnlyToQzvSymbols) {
    TempConfigHome home;
    Z3950ProfileList list;
    LoadConnectionProfiles(kSettingsApplication, list, "QZVX");
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_EQ(list.Entries[0].Name, "DEVI WorldCat");
    EXPECT_EQ(list.Entries[0].Port, 210);
    EXPECT_EQ(list.Entries[0].Database, "WorldCat");
    // No credentials are built in.
    EXPECT_EQ(list.Entries[0].User, "");
    EXPECT_EQ(list.Entries[0].Password, "");
    for (const char* symbol : {"qzvx", "DLC", "QZ", ""}) {
        LoadConnectionProfiles(kSettingsApplication, list, symbol);
        EXPECT_EQ(list.Entries[0].User, "") << symbol;
        EXPECT_EQ(list.Entries[0].Password, "") << symbol;
    }
    // The installation's settings replace the defaults.
    Store("WorldCatSignon", "111-222-333");
    Store("WorldCatPassword", Password::ScramblePassword("other"));
    Store("WorldCatHost", "z.example");
    LoadConnectionProfiles(kSettingsApplication, list, "QZV");
    EXPECT_EQ(list.Entries[0].User, "111-222-333");
    EXPECT_EQ(list.Entries[0].Password, "other");
    EXPECT_EQ(list.Entries[0].Host, "z.example");
    for (const char* symbol : {"qzvx", "DLC"}) {
        LoadConnectionProfiles(kSettingsApplication, list, symbol);
        EXPECT_EQ(list.Entries[0].User, "") << symbol;
        EXPECT_EQ(list.Entries[0].Password, "") << symbol;
    }
}

TEST(PasswordScrambler, RoundTripsAndDiffersFromSaveToSave) {
    for (const std::string clear : {"abcd", "0123456789", "fourteen chars", "kelpwind", "a b", " pad ", "  ", "\xC3\xA9t\xC3\xA9"}) {
        const std::string once = Password::ScramblePassword(clear);
        const std::string twice = Password::ScramblePassword(clear);
        EXPECT_EQ(Password::UnscramblePassword(once), clear);
        EXPECT_EQ(Password::UnscramblePassword(twice), clear);
        EXPECT_EQ(once.find(clear), std::string::npos);
        EXPECT_EQ(once.size() > 3 && once.compare(once.size() - 3, 3, " FC") == 0, clear.size() > 10) << clear;
    }
    std::set<std::string> forms;
    for (int i = 0; i < 6; ++i) forms.insert(Password::ScramblePassword("secret"));
    EXPECT_GT(forms.size(), 1u);
    // Only the padding of a short password changes: one of 10 characters or more is
    // stored the same on every call.
    for (const std::string clear : {"0123456789", "fourteen chars"}) {
        std::set<std::string> long_forms;
        for (int i = 0; i < 6; ++i) long_forms.insert(Password::ScramblePassword(clear));
        EXPECT_EQ(long_forms.size(), 1u) << clear;
    }
    EXPECT_EQ(Password::ScramblePassword(""), "");
    // Stored in the clear: used as it stands.
    for (const char* plain : {"plain", "a1 b", "1 a", "1 2 x 4 5 6"}) EXPECT_EQ(Password::UnscramblePassword(plain), plain);
}

TEST(Z3950EditModel, SaveChecksNameAndAddress) {
    Z3950EditModel model;
    model.ForNewProfile();
    EXPECT_EQ(model.Caption, "Create a new Z39.50 connection");
    std::string message;
    model.Boxes[1] = "host";
    EXPECT_FALSE(model.Save(message));
    EXPECT_EQ(message, "You must assign a name to this Z39.50 connection");
    model.Boxes = {"  Name ", " ", "210", "db", "", "", ""};
    EXPECT_FALSE(model.Save(message));
    EXPECT_EQ(message, "You must give an IP address for this Z39.50 connection");
    model.Boxes[1] = " z.example ";
    ASSERT_TRUE(model.Save(message));
    EXPECT_EQ(model.Result, "Name\tz.example\t210\tdb\t\t\t");
    const Z3950Profile p = Z3950EditModel::ProfileFromResult(model.Result);
    EXPECT_EQ(p.Host, "z.example");
    EXPECT_EQ(p.Port, 210);
    model.ForProfile(p);
    EXPECT_EQ(model.Caption, "Change a Z39.50 connection");
    EXPECT_EQ(model.Boxes[2], "210");
    model.Cancel();
    EXPECT_EQ(model.Result, "CANCEL");
}

}  // namespace
