#include "sources/z3950/profiles.h"

#include <ctime>

#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/settings_store.h"

namespace {

constexpr const char* kSection = "Z3950";

struct ProfileModuleState {
    Z3950ProfileList profiles;
    ProfileListBox* listBox = nullptr;
};

ProfileModuleState& State() {
    static ProfileModuleState state;
    return state;
}

long NumberOrZero(const std::string& text) {
    const std::string t = TrimBlanks(text);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9) return 0;
    return std::stol(t);
}

// Splits off the text up to the first tab.
std::string NextField(std::string& rest) {
    const size_t tab = rest.find('\t');
    std::string field = rest.substr(0, tab);
    rest = tab == std::string::npos ? std::string() : rest.substr(tab + 1);
    return field;
}

}  // namespace

namespace Z3950Assistant1 {

Z3950ProfileList& ConnectionProfiles() { return State().profiles; }

void ClearConnectionProfiles(Z3950ProfileList& list) { list.Entries.clear(); }

void SetProfileListBox(ProfileListBox* box) {
    NoteServiceSlot("SetProfileListBox", box != nullptr);
    State().listBox = box;
}

std::string ProfileSettingValue(const Z3950Profile& p, bool withPassword) {
    const std::string password = withPassword ? Password::ScramblePassword(p.Password) : std::string();
    return p.Name + "\t" + p.Host + "\t" + std::to_string(p.Port) + "\t" + p.Database + "\t" + p.User + "\t" + password +
           "\t" + p.WebSite;
}

Z3950Profile ProfileFromSettingValue(const std::string& value) {
    Z3950Profile p = Z3950EditModel::ProfileFromResult(value);
    p.Password = Password::UnscramblePassword(p.Password);
    return p;
}

void LoadConnectionProfiles(const std::string& application, Z3950ProfileList& list, const std::string& nuc) {
    const long selection = NumberOrZero(PellworthClassCode::GetSettingValueOrDefault(application, kSection, "DefaultSelection", "0"));
    list.DefaultSelection = static_cast<int>(selection);
    list.Entries.clear();
    for (int n = 1;; ++n) {
        const std::string value = PellworthClassCode::GetSettingValue(application, kSection, "Connection" + std::to_string(n));
        YieldToEvents();
        if (value.empty()) break;
        std::string rest = value;
        if (NextField(rest) == "NONE") break;
        list.Entries.push_back(ProfileFromSettingValue(value));
    }
    AddDefaultWorldCatProfile(list, nuc);
    FillProfileCombo(list, list.DefaultSelection);
}

void SaveConnectionProfiles(const std::string& application, const Z3950ProfileList& list, bool withPasswords) {
    PellworthClassCode::SaveSettingValue(application, kSection, "DefaultSelection", std::to_string(list.DefaultSelection));
    size_t i = 0;
    for (; i < list.Entries.size(); ++i) {
        PellworthClassCode::SaveSettingValue(application, kSection, "Connection" + std::to_string(i + 1),
                                             ProfileSettingValue(list.Entries[i], withPasswords));
    }
    PellworthClassCode::SaveSettingValue(application, kSection, "Connection" + std::to_string(i + 1), "NONE");
}

void AddDefaultWorldCatProfile(Z3950ProfileList& list, const std::string& nuc) {
    if (!list.Entries.empty()) return;
    const WorldCatProfileSettings settings = ReadWorldCatProfileSettings(kSettingsApplication);
    Z3950Profile p;
    p.Name = "DEVI WorldCat";
    p.Host = settings.Host;
    p.Port = 210;
    p.Database = "WorldCat";
    std::string symbol = nuc.substr(0, 3);
    symbol.resize(3, ' ');
    if (symbol == "QZV") {
        p.User = settings.Signon;
        p.Password = settings.Password;
    }
    p.WebSite = settings.WebSite;
    list.Entries.push_back(p);
}

void CopyProfiles(const Z3950ProfileList& source, int sizeWanted, Z3950ProfileList& target) {
    if (sizeWanted < 0) return;
    target.Entries = source.Entries;
}

void FillProfileCombo(const Z3950ProfileList& list, int defaultIndex) {
    ProfileListBox* box = State().listBox;
    if (box == nullptr) return;
    box->Clear();
    for (const auto& p : list.Entries) box->AddItem(p.Name);
    const int count = static_cast<int>(list.Entries.size());
    if (count > 0) box->SetSelectedIndex(defaultIndex >= 0 && defaultIndex < count ? defaultIndex : 0);
}

void InstallProfileHooks() {
    OptionSetHooks& hooks = OptionHooks();
    hooks.LoadConnectionProfiles = [](const std::string& application, const std::string& nuc) {
        // A settings file holds no password: a profile restored from one keeps the
        // password of the profile in use with the same name and host.
        const Z3950ProfileList inUse = ConnectionProfiles();
        LoadConnectionProfiles(application, ConnectionProfiles(), nuc);
        if (PellworthState().ParameterSaveMode != 2) return;
        for (Z3950Profile& p : ConnectionProfiles().Entries) {
            if (!p.Password.empty()) continue;
            for (const Z3950Profile& kept : inUse.Entries)
                if (kept.Name == p.Name && kept.Host == p.Host) p.Password = kept.Password;
        }
    };
    hooks.SaveConnectionProfiles = [](const std::string& application, bool withPasswords) {
        SaveConnectionProfiles(application, ConnectionProfiles(), withPasswords);
    };
    hooks.ScramblePassword = Password::ScramblePassword;
    hooks.UnscramblePassword = Password::UnscramblePassword;
}

}  // namespace Z3950Assistant1

WorldCatProfileSettings ReadWorldCatProfileSettings(const std::string& application) {
    using PellworthClassCode::GetSettingValueOrDefault;
    WorldCatProfileSettings s;
    s.Host = GetSettingValueOrDefault(application, kSection, "WorldCatHost", "zcat.oclc.org");
    s.WebSite = GetSettingValueOrDefault(application, kSection, "WorldCatWebSite", "https://www.worldcat.org/");
    // No credentials are built in: a signon and password come only from the settings.
    s.Signon = GetSettingValueOrDefault(application, kSection, "WorldCatSignon", "");
    s.Password = Password::UnscramblePassword(GetSettingValueOrDefault(application, kSection, "WorldCatPassword", ""));
    return s;
}

void Z3950EditModel::ForNewProfile() {
    Boxes.fill("");
    Caption = "Create a new Z39.50 connection";
    Result.clear();
}

void Z3950EditModel::ForProfile(const Z3950Profile& p) {
    Boxes = {p.Name, p.Host, std::to_string(p.Port), p.Database, p.User, p.Password, p.WebSite};
    Caption = "Change a Z39.50 connection";
    Result.clear();
}

bool Z3950EditModel::Save(std::string& message) {
    for (auto& box : Boxes) box = TrimBlanks(box);
    if (Boxes[0].empty()) {
        message = "You must assign a name to this Z39.50 connection";
        return false;
    }
    if (Boxes[1].empty()) {
        message = "You must give an IP address for this Z39.50 connection";
        return false;
    }
    message.clear();
    Result = Boxes[0];
    for (int i = 1; i < kBoxes; ++i) Result += "\t" + Boxes[static_cast<size_t>(i)];
    return true;
}

Z3950Profile Z3950EditModel::ProfileFromResult(const std::string& result) {
    std::string rest = result;
    Z3950Profile p;
    p.Name = NextField(rest);
    p.Host = NextField(rest);
    p.Port = NumberOrZero(NextField(rest));
    p.Database = NextField(rest);
    p.User = NextField(rest);
    p.Password = NextField(rest);
    p.WebSite = NextField(rest);
    return p;
}

// --- The password scrambler ------------------------------------------------------
namespace {

constexpr int kUpShift = 97;
constexpr int kDownShift = 31;
constexpr int kLengthOffset = 263;
constexpr const char* kKeys[7] = {"tq7Vmz2RkLp", "Hb4xWn9sDcYf", "pE3rGk8uZaQ", "wJ6oTy1iBvNh",
                                  "cM5gSd0lXeR", "zA2hKu7fPwOj", "nF9bLq4tVyI"};

struct ScramblerState {
    int calls = 0;
};

ScramblerState& Scrambler() {
    static ScramblerState state;
    return state;
}

}  // namespace

namespace Password {

std::string ScramblePassword(const std::string& clearText) {
    // Every character is kept, blanks at the ends too: a password kept in the clear in the
    // settings (given back as stored) comes back from the next save as it was. The editor
    // trims what is typed into its boxes.
    const std::string& clear = clearText;
    if (clear.empty()) return "";
    ScramblerState& s = Scrambler();
    const int cycle = s.calls % 5;
    ++s.calls;
    const int seconds = static_cast<int>(std::time(nullptr) % 60);
    std::string key = kKeys[(seconds + cycle) % 7];
    if (s.calls % 2 == 0) key = key.substr(5) + key.substr(0, 5);

    std::string padded = clear;
    if (padded.size() < 10) padded = key.substr(key.size() - (10 - padded.size())) + padded;
    std::string out;
    bool up = true;
    for (size_t i = 0; i < padded.size(); ++i) {
        if (i == 4) {
            out += " " + std::to_string(clear.size() + kLengthOffset);
            up = !up;  // the fifth goes the way of the fourth
        }
        const int code = static_cast<unsigned char>(padded[i]);
        if (!out.empty()) out += " ";
        out += std::to_string(code + (up ? kUpShift : kDownShift));
        up = !up;
    }
    if (clear.size() > 10) out += " FC";
    return out;
}

std::string UnscramblePassword(const std::string& storedText) {
    std::string text = TrimBlanks(storedText);
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, " FC") == 0) text.resize(text.size() - 3);
    if (text.find(' ') == std::string::npos || text.empty() || !isdigit(static_cast<unsigned char>(text.front())) ||
        !isdigit(static_cast<unsigned char>(text.back()))) {
        return storedText;
    }
    std::vector<long> numbers;
    std::string rest = text;
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        const std::string item = rest.substr(0, blank);
        rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
        if (!AllDigits(item) || item.size() > 6) return storedText;
        numbers.push_back(std::stol(item));
    }
    if (numbers.size() < 5) return storedText;
    const long length = numbers[4] - kLengthOffset;
    std::string chars;
    bool up = true;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i == 4) {
            up = !up;
            continue;
        }
        const long code = numbers[i] - (up ? kUpShift : kDownShift);
        if (code < 0 || code > 255) return storedText;
        chars += static_cast<char>(code);
        up = !up;
    }
    if (length < 1 || static_cast<size_t>(length) > chars.size()) return storedText;
    if (length > 9) return chars;
    return chars.substr(chars.size() - static_cast<size_t>(length));
}

}  // namespace Password
