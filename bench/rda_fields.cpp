// rda_fields [--strip TAGS] FILE: runs every authority record of a file (ISO 2709,
// segmented or MARCXML)
// through the RDA field pipeline with every adder on (change mode), then through the
// recasting of older headings, writes the records
// to standard output as ISO 2709 and, to standard error, one line for each field the
// pipeline added or the recasting rewrote: "record N: message" ("$" for delimiters). --strip 046,378 first
// deletes the named fields, so that what comes back shows what the headings imply.
// Records that are not authority records are written unchanged. Exit status 1 when part
// of FILE could not be read or a record could not be written (the reason on standard error).

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver_input.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_collection.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "driver_options.h"

namespace {

void AllAddersOn() {
    RdaAssistantValues& v = RdaAssistantPushes();
    v.AuthorityAdd046 = v.AuthorityAdd336 = v.AuthorityAdd368 = v.AuthorityAdd370 = true;
    v.AuthorityAdd370Country = v.AuthorityAdd372Main = v.AuthorityAdd376 = v.AuthorityAdd377 = true;
    v.AuthorityAdd378 = v.AuthorityAdd380 = v.AuthorityAdd381 = v.AuthorityAdd383 = v.AuthorityAdd384 = true;
    v.AuthorityAdd510 = v.AuthorityAdd373 = v.AuthorityAdd380Controlled = true;
    v.MakeNoChange = false;
    // The place, language and qualifier files the adders read.
    RdaAssistant::SetFldOrderFolder(std::string(DARO_CONFIG_DIR) + "/");
}

std::vector<std::string> Tags(const std::string& list) {
    std::vector<std::string> tags;
    std::stringstream in(list);
    for (std::string tag; std::getline(in, tag, ',');)
        if (tag.size() == 3) tags.push_back(tag);
    return tags;
}

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: rda_fields [--strip TAGS] FILE\n";
    std::vector<std::string> strip;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--strip" && i + 1 < argc) strip = Tags(argv[++i]);
        else if (RefusedOption("rda_fields", arg, kUsage)) return 2;
        else file = arg;
    }
    if (file.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    DriverInput input("rda_fields");
    if (!input.Open(file)) return 1;
    AllAddersOn();
    Utf8MarcRecordClass record;
    Utf8MarcRecordClass caller;
    RdaCollection recasting;
    recasting.SetConfigurationFileFolder(DARO_CONFIG_DIR);
    for (std::string text; input.Next(text);) {
        const long number = input.Number();
        record.SetMarcRecordIn(text);
        input.TellRecordAsRead(record, text);
        if (!record.IsAuthority()) {
            std::cout << text;
            continue;
        }
        for (const std::string& tag : strip) {
            std::vector<int> found;
            for (const FieldView field : record.FindFields(tag)) found.push_back(field.Index());
            for (int index : found) {
                record.SetFldPointer(index);
                record.FldDelete();
            }
        }
        if (!strip.empty()) text = record.MarcRecordOut();
        MessageCentral().ResetAll();
        RdaAssistant::Reset();
        if (!RdaAssistant::AuthorityAddFields(text, "", false, caller, false))
            std::cerr << "record " << number << ": failed in " << RdaAssistant::AuthorityAddFieldsErrorMessage()
                      << "\n";
        record.SetMarcRecordIn(text);
        recasting.RDA_Central_00__Entry(record);
        text = record.MarcRecordOut();
        const int changes = MessageCentral().ChangeMessageCount();
        for (int i = 1; i <= changes; ++i) {
            MessageCentral().SetChangeMessageIndex(i);
            std::cerr << "record " << number << ": " << MessageCentral().ChangeMessageText() << "\n";
        }
        if (text.empty()) {
            input.NotWritten("the record could not be written after the pipeline.");
            continue;
        }
        std::cout << text;
    }
    return input.Finish();
}
