// music_fields FILE: the music fields of every record of an ISO 2709 or MARCXML file,
// one line each on standard output, "record N: tag indicators text" ("$" for the
// delimiter): the 382, 655 (and 385, 386, 046, 370) and 348 candidates of music
// bibliographic records, the 382 and 383 of name/title authority records. The shipped
// configuration folder is used; nothing is looked up in the linked-data service.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "record/model/iso2709_splitter.h"
#include "record/model/utf8_marc_record.h"
#include "record/xml/marcxml_collection.h"
#include "settings/pellworth_state.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: music_fields FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "music_fields: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string data = buffer.str();
    PellworthState().FldOrderFolder = std::string(DARO_CONFIG_DIR) + "/";
    Music650To382::Music650To382Class converter;
    converter.SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
    converter.SetParm_Subfield2Code("lcmpt");
    converter.SetParm_Music382TargetRecordIsAuthority(true);
    converter.SetParm_Bibliographic655Spreadsheet(std::string(DARO_CONFIG_DIR) + "/X");
    // Nothing is looked up in the linked-data service.
    converter.SetLookupsAllowed(false);

    std::vector<std::string> records;
    const size_t first = data.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string::npos && data[first] == '<') {
        records = MarcXmlRecordTexts(data);
    } else {
        Iso2709Splitter splitter(data);
        for (Iso2709Span span; splitter.Next(span);) records.emplace_back(splitter.Text(span));
    }
    int number = 0;
    for (const std::string& text : records) {
        ++number;
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        if (text[0] == '<') record.SetXmlRecordIn(text);
        else record.SetMarcRecordIn(text);
        for (std::string line : PellworthMusicFieldsEtc::MusicFieldLines(record, converter)) {
            for (char& c : line)
                if (c == '\x1f') c = '$';
            std::cout << "record " << number << ": " << line << "\n";
        }
    }
    return 0;
}
