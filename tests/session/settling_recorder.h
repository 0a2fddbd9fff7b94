#pragma once

#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "session/session_services.h"

namespace session_test {

// The program's RDA assistant, writing down each record it is given to settle as it
// stands before the settling: what a command made, before the chosen style reshapes it.
class SettlingRecorder : public SessionRdaAssistant {
public:
    SettlingRecorder() : program_((SetSessionRdaAssistant(nullptr), SessionRda())) { SetSessionRdaAssistant(this); }
    ~SettlingRecorder() override { SetSessionRdaAssistant(nullptr); }
    void Reset() override { program_.Reset(); }
    void DiscombobulateFieldsInRecord(Utf8MarcRecordClass& record) override {
        given.push_back(record.MarcRecordOut());
        program_.DiscombobulateFieldsInRecord(record);
    }
    void DiscombobulateFieldsInRecord_Separate(Utf8MarcRecordClass& record) override {
        program_.DiscombobulateFieldsInRecord_Separate(record);
    }
    bool Complex046Fields() const override { return program_.Complex046Fields(); }
    const std::vector<MessageRecord>& Messages() const override { return program_.Messages(); }
    const std::vector<std::string>& ReturnedFields() const override { return program_.ReturnedFields(); }
    void RdaCentralEntry(Utf8MarcRecordClass& record, const std::string& folder) override {
        program_.RdaCentralEntry(record, folder);
    }
    void Normalize382Fields(Utf8MarcRecordClass& record) override { program_.Normalize382Fields(record); }
    std::vector<std::string> given;

private:
    SessionRdaAssistant& program_;
};

}  // namespace session_test
