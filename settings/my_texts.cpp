#include "settings/my_texts.h"

#include "platform/events.h"
#include "settings/conversions.h"
#include "settings/settings_store.h"

namespace {
std::string Application(const std::string& settingsFile) {
    return settingsFile.empty() ? kSettingsApplication : settingsFile;
}
}  // namespace

MyTextsState& MyTexts() {
    static MyTextsState state;
    return state;
}

std::string Preview_ShortenListText(const std::string& text) {
    if (text.size() >= 125) return text.substr(0, 122) + "...";
    return text;
}

MyTextEntry ParseMyTextValue(const std::string& value) {
    MyTextEntry e;
    e.Text = value;
    if (!value.empty() && value[0] == ':') {
        size_t second = value.find(':', 1);
        if (second != std::string::npos) {
            e.EditBeforeAdd = SettingsText::IsTruthWord(value.substr(1, 1));
            e.Text = value.substr(second + 1);
        }
    }
    // A line break has no place in a field, and the store would save it as a blank: the
    // entry holds the blank from the start, so that it reads back as it is saved. A field
    // or record terminator (a file edited by hand) would end the field where the record
    // is written, and becomes a blank as well.
    for (char& c : e.Text)
        if (c == '\r' || c == '\n' || c == '\x1E' || c == '\x1D') c = ' ';
    return e;
}

std::vector<MyTextEntry> BuiltInMyTexts() {
    return {
        {"667##$aSee also related access points for individual instances of this conference, "
         "which include specific information about the number, date, or place of individual "
         "conferences.",
         false},
        {"667##$aSUBJECT USAGE: This heading is not valid for use as a geographic subdivision.",
         false},
        {"667##$aSUBJECT USAGE: This heading is not valid for use as a subject; use a family "
         "name heading from LCSH.",
         false},
    };
}

void Preview_LoadMyTexts(const std::string& settingsFile) {
    MyTextsState& s = MyTexts();
    s.Entries.clear();
    std::string app = Application(settingsFile);
    for (int n = 1;; ++n) {
        std::string value = PellworthClassCode::GetSettingValue(app, "MyTexts", std::to_string(n));
        if (value.empty() || value == "NONE") break;
        s.Entries.push_back(ParseMyTextValue(value));
        YieldToEvents();
    }
    if (s.Entries.empty()) s.Entries = BuiltInMyTexts();
}

void Preview_SaveMyTexts(const std::string& settingsFile) {
    MyTextsState& s = MyTexts();
    std::string app = Application(settingsFile);
    size_t n = 0;
    for (; n < s.Entries.size(); ++n) {
        const MyTextEntry& e = s.Entries[n];
        PellworthClassCode::SaveSettingValue(app, "MyTexts", std::to_string(n + 1),
                                             std::string(":") + (e.EditBeforeAdd ? "T" : "F") +
                                                 ":" + e.Text);
    }
    PellworthClassCode::SaveSettingValue(app, "MyTexts", std::to_string(n + 1), "NONE");
    s.Changed = false;
}
