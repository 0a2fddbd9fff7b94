// note_678 [--geo] [--config DIR] FILE: runs the record-derived notes and fields over every
// record of an ISO 2709, segmented or MARCXML file. Exit status 1 when part of FILE could
// not be read or the configuration folder is missing or cannot be copied (the reason on
// standard error).
//
// With --geo: for each record with a 151, the 781 and 043 the derivation would add, next
// to the record's own, and whether they agree:
//     record 12: 151 Springfield (Ill.)
//       own  781 $zIllinois$zSpringfield | 043 $an-us-il
//       made 781 $zIllinois$zSpringfield | 043 $an-us-il | status 1 | same
// and a closing count of records, agreements and differences.
//
// Without --geo: for each authority record with a 100, 110 or 111 the 678 note that Create 678 offers
// in a window started afresh, every choice at its default: the record is opened as File, Open
// opens it (the checks and changes on arrival and the validation, with the shipped
// configuration copied to a scratch folder the validator may write its cache in, and the
// options a first start gives), and the note is the one the command puts in its panel:
//     record 3: 100 $aHalvorsen, Ingrid,$d1900-1980
//       678 0_ $a Ingrid Halvorsen was born in 1900 and died in 1980.
// and a closing count of the records with a note.

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "driver_config.h"
#include "driver_input.h"
#include "scratch_folder.h"
#include "tests/configuration_copy.h"
#include "fields/geographic/indirect_subdivision.h"
#include "session/note678/generate_678.h"
#include "session/preview.h"
#include "settings/config_lists.h"
#include "settings/option_set.h"
#include "settings/reset_properties.h"
#include "platform/error.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "driver_options.h"

namespace {

std::string Shown(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\x1F' ? '$' : c;
    return out;
}

std::string FieldsText(const Utf8MarcRecordClass& record, const char* tag) {
    std::string out;
    for (const FieldView field : record.FindFields(tag)) {
        if (!out.empty()) out += " ";
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code != "0" && sub.Code != "2" && sub.Code != "w") out += "$" + std::string(sub.Code) + std::string(sub.Text);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: note_678 [--geo] [--config DIR] FILE\n";
    bool geo = false;
    std::string config = DARO_CONFIG_DIR;
    std::string file;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--geo") == 0)
            geo = true;
        else if (std::strcmp(argv[k], "--config") == 0 && k + 1 < argc)
            config = argv[++k];
        else if (RefusedOption("note_678", argv[k], kUsage))
            return 2;
        else
            file = argv[k];
    }
    if (file.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (!ConfigurationFolderUsable("note_678", config)) return 1;
    DriverInput input("note_678");
    if (!input.Open(file)) return 1;

    RunSettings settings("note_678");
    ScratchFolder working("note_678-config");
    if (!geo) {
        try {
            CopyConfigurationFolder(config, working.Path());
        } catch (const std::filesystem::filesystem_error& e) {
            std::cerr << "note_678: the configuration folder " << config << " could not be copied: " << e.what() << "\n";
            return 1;
        }
        PellworthClassCode::ResetOptionDefaults(true);
        PellworthClassCode::FldOrderFolder_Let(working.Path().string() + "/");
        Preview_LoadLanguageCodes();
        Preview_InitializeMyCertan();
    }
    int places = 0, same = 0, differ = 0, notes = 0, headings = 0;
    for (std::string text; input.Next(text);) {
        const long n = input.Number() - 1;
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(config);
        try {
            record.SetMarcRecordIn(text);
        } catch (const std::exception& e) {
            input.NotWritten(std::string("not read (") + e.what() + ")");
            continue;
        }
        input.TellRecordAsRead(record, text, record.MarcRecordOut());
        if (!geo) {
            if (record.MarcRecordFormat() != "A") continue;
            std::string indicator;
            std::string heading = FieldsText(record, "100");
            const char* tag = "100";
            if (heading.empty()) heading = FieldsText(record, tag = "110");
            if (heading.empty()) heading = FieldsText(record, tag = "111");
            if (heading.empty()) continue;
            ++headings;
            const std::string note = Generate678FromAuthority1::Note678AsOpened(text, indicator);
            if (!note.empty()) ++notes;
            std::cout << "record " << n + 1 << ": " << tag << " " << Shown(heading) << "\n";
            if (note.empty()) std::cout << "  no 678 (the heading names a work or a topic, or nothing to tell)\n";
            else std::cout << "  678 " << indicator << "_ $a " << note << "\n";
            continue;
        }
        if (record.FindFields("151").empty()) continue;
        ++places;
        std::string text043, text781;
        int status = 0;
        IndirectSubdivision::Generate781(record, text043, text781, status);
        const std::string own781 = FieldsText(record, "781");
        const std::string own043 = FieldsText(record, "043");
        const bool agree = Shown(text781) == own781 && Shown(text043) == own043;
        agree ? ++same : ++differ;
        std::cout << "record " << n + 1 << ": 151 " << Shown(FieldsText(record, "151")) << "\n"
                  << "  own  781 " << own781 << " | 043 " << own043 << "\n"
                  << "  made 781 " << Shown(text781) << " | 043 " << Shown(text043) << " | status " << status << " | "
                  << (agree ? "same" : "differs") << "\n";
    }
    if (!geo) {
        std::cout << headings << " authority records with a 100, 110 or 111: " << notes << " with a note\n";
        return input.Finish();
    }
    std::cout << places << " records with a 151: " << same << " the same, " << differ << " different\n";
    return input.Finish();
}
