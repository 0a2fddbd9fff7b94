#pragma once

// Z39.50 connection profiles: the list kept for the run, its storage in the settings
// section "Z3950" ("DefaultSelection", then "Connection1" ... each seven tab-separated
// values, "NONE" after the last), the built-in WorldCat profile used when none is
// stored, the profile editor's logic, and the scrambler of stored passwords.

#include <array>
#include <string>
#include <vector>

struct Z3950Profile {
    std::string Name;
    std::string Host;
    long Port = 0;
    std::string Database;
    std::string User;
    std::string Password;  // in the clear in memory only; never logged or shown
    std::string WebSite;
};

struct Z3950ProfileList {
    std::vector<Z3950Profile> Entries;
    int DefaultSelection = 0;
    int LastIndex() const { return static_cast<int>(Entries.size()) - 1; }
};

// The search panel's profile list box, as the window implements it.
class ProfileListBox {
public:
    virtual ~ProfileListBox() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& text) = 0;
    virtual void SetSelectedIndex(int index) = 0;
};

namespace Z3950Assistant1 {

// The program's list, for the run.
Z3950ProfileList& ConnectionProfiles();
void ClearConnectionProfiles(Z3950ProfileList& list);
// The list box FillProfileCombo fills (none until the window sets it).
void SetProfileListBox(ProfileListBox* box);

// Reads section "Z3950", adds the built-in profile when none is stored, fills the
// list box.
void LoadConnectionProfiles(const std::string& application, Z3950ProfileList& list, const std::string& nuc);
// Writes section "Z3950"; without passwords when `withPasswords` is false.
void SaveConnectionProfiles(const std::string& application, const Z3950ProfileList& list, bool withPasswords = true);
void AddDefaultWorldCatProfile(Z3950ProfileList& list, const std::string& nuc);
// Copies the source's entries into the target (the options dialog's working copy);
// nothing for a negative size wanted.
void CopyProfiles(const Z3950ProfileList& source, int sizeWanted, Z3950ProfileList& target);
void FillProfileCombo(const Z3950ProfileList& list, int defaultIndex);

// One profile as its settings value and back (a missing field is empty, a port that
// is not a number 0).
std::string ProfileSettingValue(const Z3950Profile& profile, bool withPassword);
Z3950Profile ProfileFromSettingValue(const std::string& value);

// Connects the option set's profile hooks to this module.
void InstallProfileHooks();

}  // namespace Z3950Assistant1

// The settings of the built-in profile (section "Z3950"), with their defaults.
struct WorldCatProfileSettings {
    std::string Host;
    std::string WebSite;
    std::string Signon;    // given to NACO symbols that begin "QZV"
    std::string Password;  // the same; may be stored scrambled
};
WorldCatProfileSettings ReadWorldCatProfileSettings(const std::string& application);

// The profile editor (frmZ3950Edit) without its widgets.
class Z3950EditModel {
public:
    static constexpr int kBoxes = 7;
    // Display name, IP address, port, database, signon, password, search site.
    std::array<std::string, kBoxes> Boxes;
    std::string Caption;
    std::string Result;

    // Empty boxes, caption "Create a new Z39.50 connection".
    void ForNewProfile();
    // Boxes from a profile, caption "Change a Z39.50 connection".
    void ForProfile(const Z3950Profile& profile);
    // "&Save": trims the boxes; false with the message to show when the name or the
    // address is empty (the dialog stays open); else the result is the seven values
    // joined by tabs.
    bool Save(std::string& message);
    // "&Cancel".
    void Cancel() { Result = "CANCEL"; }
    // The profile of a result that is not "CANCEL".
    static Z3950Profile ProfileFromResult(const std::string& result);
};

namespace Password {
// The stored form of a password: decimal numbers separated by blanks (" FC" after them
// for a password of more than 10 characters), each character's code shifted up and down
// in turn, the length written before the fifth. It keeps the password from being read at
// a glance and is no encryption: anyone with this code reads it back. A password of
// fewer than 10 characters is padded at the front from a key the clock and a call
// counter choose, so its stored form changes from one call to the next; one of 10 or
// more characters has no padding and is stored the same on every call. Empty for an
// empty password.
std::string ScramblePassword(const std::string& clear);
// The password of a stored form; a text not in that form comes back unchanged.
std::string UnscramblePassword(const std::string& stored);
}  // namespace Password
