#pragma once

// What the walks over the option table see: the reset reads through an
// OptionReadContext, the save writes through an OptionSaveContext.

#include <string>

#include "settings/option_table.h"

namespace PellworthClassCode {

struct OptionReadContext {
    std::string App;               // the settings source (application name or file)
    bool Restoring = false;        // a settings file of mode 2 is being read
    std::string Migrated377Title;  // "Add377Title" as taken from an older "Field377"
    std::string PasswordInUse;     // kept by a restore, which holds no password
    // A key whose stored text is of the wrong type for its option: read as absent.
    std::string AbsentSection, AbsentKey;

    std::string Text(const std::string& key, const std::string& section = "General") const;
    std::string TextOr(const std::string& key, const std::string& fallback,
                       const std::string& section = "General") const;
};

struct OptionSaveContext {
    std::string App;
    bool WithPasswords = true;     // false for an exported settings file

    // Writes one value; `early` values (read before the store mode is known) are
    // written to the per-user store as well in store mode 1.
    void Text(const std::string& section, const std::string& key, const std::string& value,
              bool early);
};

// Reads one row back as the reset does.
void ReadOptionRow(const OptionRow& row, OptionReadContext& context);
// Writes one row as the full save does.
void SaveOptionRow(const OptionRow& row, OptionSaveContext& context);

}  // namespace PellworthClassCode
