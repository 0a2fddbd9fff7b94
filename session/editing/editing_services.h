#pragma once

// What the editing commands need of subsystems that are not built into the session yet:
// the web page reader behind "Move URL to $u" and the web verifier's identifying
// subfields. The real objects install themselves; until then each member answers as if
// it found nothing to do.

#include <string>

class Utf8MarcRecordClass;

class EditingServiceHooks {
public:
    virtual ~EditingServiceHooks() = default;
    // 1 with the 670 text whose $a names the page at its URL and whose $u holds the URL;
    // 0 when the text does not qualify or the page gives no title (its own message
    // said so); -2 when the fetch failed.
    virtual int MoveUrlFrom670(const std::string& /*text*/, std::string& /*newText*/, Utf8MarcRecordClass& /*record*/) {
        return 0;
    }
    // The codes of the subfields that identify a field of the tag; "" when unknown.
    virtual std::string IdentifyingSubfields(const std::string& /*tag*/, Utf8MarcRecordClass& /*record*/) {
        return "";
    }
};

EditingServiceHooks& EditingServices();
// nullptr restores the do-nothing hooks. The caller keeps ownership.
void SetEditingServices(EditingServiceHooks* hooks);
