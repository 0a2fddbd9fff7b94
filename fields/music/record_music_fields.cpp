// The music fields a record gives, as candidate lines: the 382 and 348 candidates of a
// music bibliographic record, and the 382 and 383 of a name/title authority record.
#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "fields/music/music_text.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace PellworthMusicFieldsEtc {

namespace {

// "382 01" + text: an indicator prefix ("1:", "10:") becomes the indicators.
std::string Line382(const std::string& text) {
    if (text.size() >= 2 && text[1] == ':') return "382 " + text.substr(0, 1) + "1" + text.substr(2);
    if (text.size() >= 3 && text[2] == ':') return "382 " + text.substr(0, 2) + text.substr(3);
    return "382   " + text;
}

void AuthorityLines(Utf8MarcRecordClass& record, Music650To382::Music650To382Class& converter,
                    std::vector<std::string>& lines) {
    std::vector<MediumEntry> media;
    std::string resultText;
    const int found = AnalyzeEnsembleTitle(record, media, resultText);
    if ((found == 1 || found == 2) && !media.empty()) {
        // Made on a scratch record of the same kind, so the caller's record stays as it was.
        Utf8MarcRecordClass scratch;
        scratch.SetFldOrderFolder(record.FldOrderFolder());
        scratch.SetLeader(record.Leader());
        scratch.ChangeLeaderValue(6, record.GetLeaderValue(6, 1));
        AddMedium382(scratch, media);
        if (scratch.FldFindFirst("382", "")) lines.push_back("382 " + scratch.FldInd() + scratch.FldText());
    } else if (found == 4) {
        if (const std::string text = HeadingMediumStatement382(record, converter); !text.empty())
            lines.push_back("382 0 " + text);
    }
    // A thematic-index number in the heading's $n.
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true)) {
        if (!record.FldTag().starts_with('1')) continue;
        for (const Music650To382::TextSubfield& sf : Music650To382::SplitSubfields(record.FldText()).subfields) {
            if (sf.code != 'n') continue;
            std::string number = TrimBlanks(sf.text);
            while (!number.empty() && (number.back() == ',' || number.back() == '.' || number.back() == ';'))
                number.pop_back();
            std::string code, source;
            if (!FindThematicIndexNumber(number, code, source, record)) continue;
            lines.push_back("383   " + Sf('c') + number + (code.empty() ? "" : Sf('d') + code + Sf('2') + source));
        }
        break;
    }
}

}  // namespace

std::string HeadingMediumStatement382(Utf8MarcRecordClass& record, Music650To382::Music650To382Class& converter) {
    if (!record.FldFindFirst("1", "")) return {};
    std::string unused;
    if (converter.Convert650To382_SubfieldM(record.GetLeaderValue(6, 1), record.FldText(), record, "", unused) == 1 &&
        converter.Return_Finished382Field().ends_with(Sf('2') + "lcmpt"))
        return converter.Return_Finished382Field();
    return {};
}

Music650To382::Music650To382Class& ProgramMusicConverter(const std::string& configurationFolder, bool lookups) {
    static Music650To382::Music650To382Class converters[2];
    static std::string foldersInUse[2] = {"\n", "\n"};  // no folder can be this
    Music650To382::Music650To382Class& converter = converters[lookups ? 1 : 0];
    std::string folder = configurationFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // Setting the files makes the converter read its instrument list again: only for
    // another folder.
    if (folder == foldersInUse[lookups ? 1 : 0]) return converter;
    foldersInUse[lookups ? 1 : 0] = folder;
    converter.SetParm_Music382TargetRecordIsAuthority(true);
    converter.SetParm_Bibliographic655Spreadsheet(folder.empty() ? "" : folder + "Deriving bibliographic 655 etc.xlsx");
    converter.SetParm_InstrumentNameConfigurationFile(folder.empty() ? "" : folder + "MusicMedium.Lcmpt.txt");
    converter.SetParm_Subfield2Code("lcmpt");
    converter.SetLookupsAllowed(lookups);
    return converter;
}

std::vector<std::string> MusicFieldLines(Utf8MarcRecordClass& record, Music650To382::Music650To382Class& converter) {
    std::vector<std::string> lines;
    if (record.IsAuthority() || record.GetLeaderValue(6, 1) == "z") {
        AuthorityLines(record, converter, lines);
        return lines;
    }
    auto append = [&](const std::string& text, bool as382) {
        for (size_t start = 0; !text.empty() && start <= text.size();) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            lines.push_back(as382 ? Line382(line) : line);
            start = end == std::string::npos ? text.size() + 1 : end + 1;
        }
    };
    int interest = 0;
    std::string returned;
    converter.Convert650To382_Marc(record, interest, false, returned);
    append(returned, true);
    Utf8MarcRecordClass scratch;
    std::string existing, genres;
    converter.Convert6xxTo655_Marc(record, scratch, existing, genres);
    append(genres, false);
    std::string formats;
    converter.Private_348_Generate(record, formats);
    append(formats, false);
    return lines;
}

}  // namespace PellworthMusicFieldsEtc
