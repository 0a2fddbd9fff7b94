#pragma once

// While one of these lives, settings writes are kept in memory and reach their files
// (each written whole and atomically) when the outermost one ends. The full save uses
// it so that a save is one write per file.
class SettingsWriteBatch {
public:
    SettingsWriteBatch();
    ~SettingsWriteBatch();
    SettingsWriteBatch(const SettingsWriteBatch&) = delete;
    SettingsWriteBatch& operator=(const SettingsWriteBatch&) = delete;
};
