#pragma once

// What the editing commands need of routines that live above the session: the web page
// reader behind "Move URL to $u" (with the web sources) and the web verifier's
// identifying subfields. The program installs its services here; a session standing
// without the program (a test) gets one that finds nothing to do.

#include <string>

class Utf8MarcRecordClass;

class EditingServiceHooks {
public:
    virtual ~EditingServiceHooks() = default;
    // 1 with the 670 text whose $a names the page at its URL and whose $u holds the URL;
    // 0 when the text does not qualify or the page gives no title (its own message
    // said so); -2 when the fetch failed.
    virtual int MoveUrlFrom670(const std::string& text, std::string& newText, Utf8MarcRecordClass& record) = 0;
    // The codes of the subfields that identify a field of the tag; "" when unknown.
    virtual std::string IdentifyingSubfields(const std::string& tag, Utf8MarcRecordClass& record) = 0;
};

EditingServiceHooks& EditingServices();
// nullptr: the services of a session without the program. The caller keeps ownership.
void SetEditingServices(EditingServiceHooks* hooks);
