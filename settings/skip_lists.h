#pragma once

// The Wikimedia identifier skip lists, the default-use codes of the web resources, the
// output save mode and the split of an ISO 2709 record text.

#include <string>

// Loads (save false) or writes (save true) both skip lists; `application` as for every
// settings access ("" means the program's own store).
void Preview_WikimediaSkipLists(bool save, const std::string& application);

// Stored form <-> held form of the lists.
std::string AlwaysSkipFromStored(const std::string& stored);
std::string AlwaysSkipToStored(const std::string& held);
std::string NeverSkipFromStored(const std::string& stored);
std::string NeverSkipToStored(const std::string& held);

// The default-use code of a position of the options dialog's default-use list, and back.
int Preview_WebComboToResource(int listPosition);
int Preview_ResourceToWebCombo(int code);

// The output save mode (1 once asked for).
int Preview_GetSaveMode();

// Splits a record text at its first field terminator: the leader (first 24
// characters), the directory (from 25 up to the terminator) and the data after it.
// All three empty when there is no field terminator.
void SplitMarcRecord(const std::string& record, std::string& leader, std::string& directory,
                     std::string& data);
