// The 6XX-to-655 conversion of a music record: genre and form terms (655), audience
// and creator terms (385, 386), dates (046) and places (370) from its coded data and
// subject headings, with the closing rules for notated music, scores and popular music.
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace Music650To382 {

namespace {

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }
std::string AfterFirstWord(const std::string& text) {
    const size_t blank = text.find(' ');
    return blank == std::string::npos ? std::string() : TrimBlanks(text.substr(blank + 1));
}

}  // namespace

bool Music650To382Class::IsExcludedFormHeading(const std::string& fieldText, Utf8MarcRecordClass& record) {
    for (const TextSubfield& sf : SplitSubfields(fieldText).subfields)
        if ((sf.code == 'v' || sf.code == 'x') && NormV(record, sf.text) == "INSTRUMENTAL SETTINGS") return true;
    return false;
}

bool Music650To382Class::IsExcerptOfNamedWork(const std::string& fieldText, Utf8MarcRecordClass& record) {
    const SplitText split = SplitSubfields(fieldText);
    std::string a;
    bool hasA = false;
    for (const TextSubfield& sf : split.subfields)
        if (sf.code == 'a' && !hasA) {
            a = NormV(record, sf.text);
            hasA = true;
        }
    for (const TextSubfield& sf : split.subfields) {
        if (sf.code != 'v' && sf.code != 'x') continue;
        const std::string n = NormV(record, sf.text);
        if (n == "EXCERPTS" || n == "EXCERPTS ARRANGED")
            return !hasA || !IsOneOf(a, {"ANIMATED FILM MUSIC", "CONCERT FILMS", "INCIDENTAL MUSIC", "MOTION PICTURE MUSIC",
                                         "MUSICAL FILMS", "ROCK FILMS", "SILENT FILM MUSIC", "TELEVISION MUSIC"});
    }
    return false;
}

void Music650To382Class::AddGenre(Utf8MarcRecordClass& record, const std::string& term, std::string& returned) {
    AddCandidateField(record, "655", " 7", "a", term, "lcgft", returned);
}

bool Music650To382Class::Private_655_List1_Comma(Utf8MarcRecordClass& record, const std::string& qualifier,
                                                 std::string& returned, bool found, const std::string& root) {
    const std::string q = NormV(record, qualifier);
    const std::string normRoot = NormV(record, root);
    const std::string key = Underscored(normRoot);
    auto listed = [&] { return !Ini::ReadIniValueOrEmpty(ListsFile(), "List3", key + "_1", 200).empty(); };
    auto withList3 = [&](bool arranged) {
        if (listed()) {
            Private_655_TestAndAdd("List3", normRoot, record, returned);
            found = true;
        } else {
            found = Convert650ToGenreTerms(root, record, returned, arranged);
        }
    };
    if (q == "ARRANGED") {
        AddGenre(record, "Arrangements (Music)", returned);
        withList3(true);
    } else if (q == "SACRED") {
        if (!listed()) {
            Convert650ToGenreTerms(root, record, returned, false);
        } else {
            Private_655_TestAndAdd("List3", normRoot, record, returned);
            AddGenre(record, "Sacred music", returned);
            found = true;
        }
    } else if (q == "UNACCOMPANIED") {
        withList3(false);
    }
    const std::string codes = UtliMiscNonUtf8::ExpandUnicodeEscapes(
        Ini::ReadIniValueOrEmpty(ListsFile(), "LanguagesByName", LowerAscii(Underscored(q)), 200));
    if (codes.empty()) return found;
    struct Row {
        const char* root;
        std::vector<std::pair<const char*, const char*>> fields;  // tag, term
    };
    const std::string yaksagana = std::string("Yaks") + "\xCC\xA3" + "aga" + "\xCC\x84" + "na plays";
    const Row rows[] = {
        {"BALLADS", {{"655", "Ballads"}}},
        {"BHAJANS", {{"655", "Sacred music"}}},
        {"BUDDHIST HYMNS", {{"655", "Hymns"}, {"385", "Buddhists"}, {"386", "Buddhists"}}},
        {"CANZONETS PART SONGS", {{"655", "Canzonets (Part songs)"}}},
        {"CAROLS", {{"655", "Carols"}}},
        {"CHILDRENS SONGS", {{"655", "Songs"}, {"JUV", ""}}},
        {"DUMY", {{"655", "Dumy (Music)"}}},
        {"FOLK SONGS", {{"655", "Folk songs"}}},
        {"HINDU HYMNS", {{"655", "Hymns"}, {"385", "Hindus"}, {"386", "Hindus"}}},
        {"HYMNS", {{"655", "Hymns"}}},
        {"LULLABIES", {{"655", "Lullabies"}}},
        {"MADRIGALS", {{"655", "Madrigals (Music)"}}},
        {"MYSTERIES AND MIRACLE PLAYS", {{"655", "Mysteries and miracle plays"}}},
        {"PART SONGS", {{"655", "Part songs"}}},
        {"SCHOOL SONGBOOKS", {{"655", "Songbooks"}, {"385", "School children"}}},
        {"SONGBOOKS", {{"655", "Songbooks"}}},
        {"SONGS", {{"655", "Songs"}}},
        {"YAKSAGANA PLAYS", {{"655", "YAKSAGANA"}}},
    };
    for (const Row& r : rows) {
        if (normRoot != r.root) continue;
        for (const auto& [tag, term] : r.fields) {
            const std::string t = std::string(tag);
            if (t == "655") AddGenre(record, std::string(term) == "YAKSAGANA" ? yaksagana : term, returned);
            else if (t == "JUV") Private_655_TestAndAdd("List6", "JUVENILE", record, returned);
            else AddCandidateField(record, t, "  ", "a", term, "lcdgt", returned);
        }
        found = true;
        break;
    }
    if (found) Private_655_TestLanguageCode(codes, qualifier, record);
    return found;
}

bool Music650To382Class::Convert650ToGenreTerms(const std::string& heading, Utf8MarcRecordClass& record,
                                                std::string& returned, bool arranged) {
    auto isEnsembleWord = [this](const std::string& word) { return ensembleWords_.contains(word); };
    const int savedField = record.FldPointer();
    const int savedSubfield = record.SfdPointer();
    auto done = [&](bool result) {
        record.SetFldPointer(savedField);
        record.SetSfdPointer(savedSubfield);
        return result;
    };
    bool result = false;
    const size_t comma = heading.rfind(',');
    const int paren = FindMatchingOpenParenthesis(heading);
    long cut = 0;
    if (comma != std::string::npos && paren > 0) cut = std::min<long>(static_cast<long>(comma) + 1, paren);
    else if (comma != std::string::npos) cut = static_cast<long>(comma) + 1;
    else if (paren > 0) cut = paren;
    std::string front = heading;
    bool hasQualifier = false;
    if (cut > 0) {
        front = TrimBlanks(heading.substr(0, static_cast<size_t>(cut)));
        if (!front.empty() && front.back() == ',') front = TrimBlanks(front.substr(0, front.size() - 1));
        if (comma != std::string::npos)
            result = Private_655_List1_Comma(record, TrimBlanks(heading.substr(comma + 1)), returned, false,
                                             heading.substr(0, comma));
        if (paren <= 0) return done(result);
        hasQualifier = true;
        result = GenreTermsForForm(record, NormV(record, heading.substr(0, static_cast<size_t>(paren - 1))),
                                   heading.substr(static_cast<size_t>(paren - 1)), returned);
        if (result) return done(true);
    }
    const std::string frontForm = NormV(record, front);
    std::string form = NormV(record, heading);
    if (arranged && form.ends_with(" ARRANGED")) form = TrimBlanks(form.substr(0, form.size() - 9));
    auto chamber = [&] {
        AddGenre(record, "Chamber music", returned);
        return done(true);
    };
    // `song`: a song for one voice, which one accompanying instrument does not make chamber
    // music ("Songs with piano" is a song, not "Chamber music").
    auto accompaniment = [&](bool song) {
        const size_t with = FindNoCase(front, " with ");
        if (with == std::string::npos) return chamber();
        std::string rest = TrimBlanks(front.substr(with + 6));
        for (size_t p = rest.find(" and "); p != std::string::npos; p = rest.find(" and ")) rest.replace(p, 5, ", ");
        for (size_t p = rest.find(" with "); p != std::string::npos; p = rest.find(" with ")) rest.replace(p, 6, ", ");
        if (song && IsOneAccompanyingInstrument(record, rest)) return done(true);
        size_t start = 0;
        while (start <= rest.size()) {
            YieldToEvents();
            const size_t c = rest.find(',', start);
            const std::string item = NormV(record, rest.substr(start, c == std::string::npos ? std::string::npos : c - start));
            start = c == std::string::npos ? rest.size() + 1 : c + 1;
            if (IsOneOf(item, {"BAND", "ORCHESTRA", "CHAMBER ORCHESTRA", "JAZZ ENSEMBLE", "STRING ORCHESTRA"}))
                return done(true);
        }
        return chamber();
    };
    for (const char* prefix : {"BRASS ", "PIANO "})
        if (frontForm.starts_with(prefix) && isEnsembleWord(FirstWord(frontForm.substr(6)))) return chamber();
    if (frontForm.starts_with("PLUCKED INSTRUMENT ") && isEnsembleWord(frontForm.substr(19))) return chamber();
    if (form.starts_with("SACRED ")) {
        if (form.starts_with("SACRED SONGS WITH ")) {
            AddGenre(record, "Songs", returned);
            AddGenre(record, "Sacred music", returned);
            return accompaniment(true);
        }
        if (form.starts_with("SACRED VOCAL ")) {
            const std::string after = form.substr(13);
            const std::string word = FirstWord(after);
            if (isEnsembleWord(word) || (word == "ENSEMBLES" && AfterFirstWord(after).starts_with("WITH "))) {
                AddGenre(record, "Sacred music", returned);
                return accompaniment(false);
            }
        } else if (isEnsembleWord(FirstWord(form.substr(7)))) {
            AddGenre(record, "Sacred music", returned);
            return done(true);
        }
    }
    if (form.starts_with("SONGS WITH ")) {
        AddGenre(record, "Songs", returned);
        return accompaniment(true);
    }
    if (frontForm.starts_with("STRING ")) {
        const std::string after = frontForm.substr(7);
        if (isEnsembleWord(FirstWord(after)) && (hasQualifier || AfterFirstWord(after).empty())) return chamber();
    }
    if (frontForm.starts_with("VOCAL ")) {
        const std::string after = frontForm.substr(6);
        // "Vocal quartets with orchestra" are accompanied as vocal ensembles are: a large
        // ensemble makes no chamber music.
        if (isEnsembleWord(FirstWord(after)))
            return AfterFirstWord(after).starts_with("WITH ") ? accompaniment(false) : chamber();
        if (FirstWord(after) == "ENSEMBLES" && AfterFirstWord(after).starts_with("WITH ")) return accompaniment(false);
    }
    if (form.starts_with("VOCALISES WITH ")) {
        AddGenre(record, "Vocalises", returned);
        return done(true);
    }
    for (const char* prefix : {"WIND ", "WOODWIND "})
        if (frontForm.starts_with(prefix) && isEnsembleWord(FirstWord(frontForm.substr(std::string(prefix).size()))))
            return chamber();
    if (form.ends_with(" ENSEMBLE")) {
        const size_t with = form.find(" WITH ");
        if (with == std::string::npos || !Private_ReadInstrumentObjectAndFile(record, form.substr(0, with)))
            return done(false);
        if (form.ends_with(" WITH JAZZ ENSEMBLE")) {
            AddGenre(record, "Jazz", returned);
            return done(true);
        }
        return chamber();
    }
    if (form.ends_with(" ENSEMBLES")) {
        if (Private_ReadInstrumentObjectAndFile(record, form.substr(0, form.size() - 10))) return chamber();
        return done(false);
    }
    if (form.ends_with(" MUSIC")) {
        const size_t a = form.find(" AND ");
        if (a != std::string::npos && Private_ReadInstrumentObjectAndFile(record, form.substr(0, a)) &&
            Private_ReadInstrumentObjectAndFile(record, TrimBlanks(form.substr(a + 5, form.size() - 6 - a - 5))))
            return chamber();
    }
    return done(result);
}

void Music650To382Class::SubdivisionPass(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, int position,
                                         std::string& returned) {
    const std::string text = currentFieldText_;
    const SplitText split = SplitSubfields(text);
    const auto& sfs = split.subfields;
    std::string previous;
    bool ruleFound = false;
    auto heading = [&] { record.SetFldPointer(position); };
    auto codesFor = [&](const std::string& language) {
        return UtliMiscNonUtf8::ExpandUnicodeEscapes(Ini::ReadIniValueOrEmpty(
            ListsFile(), "LanguagesByName", LowerAscii(Underscored(language)), 200));
    };
    auto check = [&](const std::string& codes, const std::string& language) {
        heading();
        Private_655_TestLanguageCode(codes, language, record);
    };
    auto speakers = [&](const std::string& language) {
        return UCaseFirstWord(true, LowerAscii(language)) + " speakers";
    };
    auto nextIsSubdivision = [&](size_t i) { return i + 1 < sfs.size() && (sfs[i + 1].code == 'v' || sfs[i + 1].code == 'x'); };
    for (size_t i = 0; i < sfs.size(); ++i) {
        YieldToEvents();
        const bool productive = FieldWasProductive;
        const TextSubfield& sf = sfs[i];
        if (sf.code == 'y') {
            AddDateFromSubdivisionY(record, sf.text, returned);
        } else if (sf.code == 'z') {
            std::string first = TrimBlanks(sf.text), second;
            if (i + 1 < sfs.size() && sfs[i + 1].code == 'z') second = TrimBlanks(sfs[++i].text);
            std::string place, source;
            if (ResolvePlaceFromSubfieldsZ(first, second, place, source, scratch)) {
                AddCandidateField(record, "370", "  ", "g", place, source == "none" ? "" : source, returned);
            } else {
                heading();
                Private_655_AddMessage("No 370 for $z", record.FldTag(), Dollars(text));
            }
        } else if (sf.code == 'v' || sf.code == 'x') {
            const std::string n = NormV(record, sf.text);
            if (!previous.empty()) Private_655_TestAndAdd("List5", previous + "v" + n, record, returned);
            previous = n;
            if (!ruleFound) {
                const std::string& t = sf.text;
                auto rest = [&](const char* prefix) { return NormV(record, t.substr(std::string(prefix).size())); };
                auto speakersRest = [](const std::string& r) { return r.size() > 10 && r.ends_with(" SPEAKERS"); };
                for (const char* prefix : {"Catechisms, ", "Concordances, ", "Conversation and phrase books, ", "Harmonies, "}) {
                    if (!BeginsNoCase(t, prefix)) continue;
                    const std::string language = rest(prefix);
                    const std::string codes = codesFor(language);
                    if (codes.empty()) break;
                    const std::string p = prefix;
                    AddGenre(record, p == "Catechisms, " ? "Catechisms" : p == "Concordances, " ? "Concordances"
                                     : p == "Harmonies, "  ? "Harmonies (Reference works)" : "Phrase books", returned);
                    check(codes, language);
                    ruleFound = true;
                    break;
                }
                if (!ruleFound && BeginsNoCase(t, "Census, ") && AllDigits(rest("Census, ")) && rest("Census, ").size() == 4) {
                    AddGenre(record, "Census data", returned);
                    ruleFound = true;
                }
                if (!ruleFound && BeginsNoCase(t, "Dictionaries, Juvenile") && nextIsSubdivision(i)) {
                    const std::string language = NormV(record, sfs[i + 1].text);
                    const std::string codes = codesFor(language);
                    if (!codes.empty()) {
                        AddGenre(record, "Dictionaries", returned);
                        Private_655_TestAndAdd("List6", "JUVENILE", record, returned);
                        check(codes, language);
                        ruleFound = true;
                    }
                }
                for (const auto& [prefix, term] : {std::pair<const char*, const char*>{"Films for ", "Motion pictures"},
                                                    {"Video recordings for ", "Video recordings"}}) {
                    if (ruleFound || !BeginsNoCase(t, prefix)) continue;
                    const std::string r = rest(prefix);
                    if (!speakersRest(r)) continue;
                    const std::string language = r.substr(0, r.size() - 9);
                    const std::string codes = codesFor(language);
                    if (codes.empty()) continue;
                    AddGenre(record, term, returned);
                    AddCandidateField(record, "385", "  ", "a", speakers(language), "lcdgt", returned);
                    check(codes, language);
                    ruleFound = true;
                }
                if (!ruleFound && BeginsNoCase(t, "Personal narratives, ")) {
                    const std::string group = rest("Personal narratives, ");
                    std::string label;
                    if (LookUpDemographicTerm(record, scratch, group, label)) {
                        AddGenre(record, "Personal narratives", returned);
                        AddCandidateField(record, "386", "  ", "a", label, "lcdgt", returned);
                        ruleFound = true;
                    } else {
                        heading();
                        Private_655_AddMessage("Nationality not found: " + group, record.FldTag(), Dollars(text));
                    }
                }
                if (!ruleFound && BeginsNoCase(t, "Sound recordings for ") && speakersRest(rest("Sound recordings for "))) {
                    const std::string r = rest("Sound recordings for ");
                    const std::string language = r.substr(0, r.size() - 9);
                    AddGenre(record, "Sound recordings", returned);
                    std::string label;
                    if (LookUpLabel("lcdgt", speakers(language), label, scratch))
                        AddCandidateField(record, "385", "  ", "a", label, "lcdgt", returned);
                    else
                        AddCandidateField(record, "385", "  ", "a", speakers(language), "", returned);
                    // The check needs the language's codes; without them it is left out.
                    const std::string codes = codesFor(language);
                    if (!codes.empty()) check(codes, language);
                    ruleFound = true;
                }
                if (!ruleFound && BeginsNoCase(t, "Textbooks for ")) {
                    const std::string r = rest("Textbooks for ");
                    std::string language;
                    if (r == "FOREIGN SPEAKERS" && nextIsSubdivision(i)) language = NormV(record, sfs[i + 1].text);
                    else if (speakersRest(r)) language = r.substr(0, r.size() - 9);
                    const std::string codes = language.empty() ? std::string() : codesFor(language);
                    if (!codes.empty()) {
                        AddGenre(record, "Textbooks", returned);
                        AddCandidateField(record, "385", "  ", "a", speakers(language), "lcdgt", returned);
                        check(codes, language);
                        ruleFound = true;
                    }
                }
                for (const auto& [prefix, term, skip] :
                     {std::tuple<const char*, const char*, size_t>{"Methods (", "Methods (Music)", 8},
                      {"Studies and exercises (", "Studies (Music)", 21}}) {
                    if (ruleFound || !BeginsNoCase(t, prefix)) continue;
                    const std::string styleKey = LowerAscii(Underscored(TrimBlanks(n.size() > skip ? n.substr(skip) : "")));
                    std::string value = UtliMiscNonUtf8::ExpandUnicodeEscapes(
                        Ini::ReadIniValueOrEmpty(ListsFile(), "MusicalStyle", styleKey, 1000));
                    if (value.empty()) {
                        if (std::string(prefix) == "Methods (" && styleKey == "big_band") popularPending_ = true;
                        continue;
                    }
                    AddGenre(record, term, returned);
                    std::string style = value, source;
                    if (const size_t two = value.find("$2"); two != std::string::npos) {
                        style = TrimBlanks(value.substr(0, two));
                        source = TrimBlanks(value.substr(two + 2));
                    }
                    AddCandidateField(record, "655", " 7", "a", style, source, returned);
                    if (nextIsSubdivision(i)) {
                        const std::string next = NormV(record, sfs[i + 1].text);
                        const bool thirdJuvenile = i + 2 < sfs.size() && (sfs[i + 2].code == 'v' || sfs[i + 2].code == 'x') &&
                                                   NormV(record, sfs[i + 2].text) == "JUVENILE";
                        const bool methods = std::string(prefix) == "Methods (";
                        if (next == "JUVENILE" || (methods && next == "GROUP INSTRUCTION" && thirdJuvenile))
                            Private_655_TestAndAdd("List6", "JUVENILE", record, returned);
                        else if (methods && next == "SELF INSTRUCTION")
                            AddGenre(record, "Programmed instructional materials", returned);
                    }
                }
            }
            if (!ruleFound) Private_655_TestAndAdd("List6", n, record, returned);
        }
        FieldWasProductive = productive;
    }
}

int Music650To382Class::Convert6xxTo655_Marc(Utf8MarcRecordClass& source, Utf8MarcRecordClass& scratch,
                                             std::string& existingFields, std::string& returnedFields) {
    const std::string leader06 = source.GetLeaderValue(6, 1);
    if (leader06 != "c" && leader06 != "d" && leader06 != "j") return 0;
    existingFields.clear();
    returnedFields.clear();
    CurrentSubfield3.clear();
    currentFieldText_.clear();
    FieldWasProductive = false;
    notatedPending_ = scoresPending_ = popularPending_ = false;
    CanonsFuguesHeadingFound() = false;
    CanonsOrFuguesGenreFound() = false;
    returnedCandidateFields_.clear();
    excludedForExcerpts_.clear();
    nonProductive655_.clear();
    // What one record held and gave says nothing of the next: without this a second
    // record's own 655 went unindexed and its 008 terms were taken for the first's.
    ExistingFieldIndex.clear();
    ExistingFieldKeys.clear();
    ExistingFieldLines.clear();
    ExistingFieldPositions.clear();
    // A record without 001 must not carry the identifier of the record before it.
    RecordId().clear();
    BeginRecordLookups();
    // The conversion reads and splits fields: it works on its own copy of the record.
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(source.FldOrderFolder());
    record.SetMarcRecordIn(source.MarcRecordOut());
    IndexExistingFields(record);
    Convert6xxTo655_Fields(record, scratch, returnedFields);
    existingFields = ExistingFieldsText();
    return 0;
}

void Music650To382Class::Convert6xxTo655_Fields(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch,
                                                std::string& returned) {
    const std::string leader06 = record.GetLeaderValue(6, 1);
    if (leader06 == "c" || leader06 == "d") {
        const std::string f20 = record.Get008Value(20, 1), f21 = record.Get008Value(21, 1);
        if (f20.size() == 1 && std::string("abcegil").find(f20) != std::string::npos) scoresPending_ = true;
        else if (f20 == "d" || f20 == "k") AddGenre(record, "Vocal scores", returned);
        else if (f20 == "h") AddGenre(record, "Chorus scores", returned);
        else if (f20 == "j") AddGenre(record, "Parts (Music)", returned);
        else if (f20 == "p") AddGenre(record, "Piano scores", returned);
        else if (f20 == "m" || f20 == "z") notatedPending_ = true;
        if (f21 == "d" || f21 == "e" || f21 == "f") AddGenre(record, "Parts (Music)", returned);
    }
    struct Field {
        std::string tag, indicators, text;
        int position;
    };
    std::vector<Field> fields;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true))
        fields.push_back({record.FldTag(), record.FldInd(), record.FldText(), record.FldPointer()});
    for (const Field& f : fields) {
        YieldToEvents();
        record.SetFldPointer(f.position);
        const char second = f.indicators.size() > 1 ? f.indicators[1] : ' ';
        const SplitText split = SplitSubfields(f.text);
        std::string a, three;
        bool hasA = false;
        size_t aAt = 0;
        for (size_t i = 0; i < split.subfields.size(); ++i) {
            if (split.subfields[i].code == 'a' && !hasA) {
                a = split.subfields[i].text;
                hasA = true;
                aAt = i;
            }
            if (split.subfields[i].code == '3' && three.empty()) three = Sf('3') + split.subfields[i].text;
        }
        auto afterA = [&]() -> const TextSubfield* {
            if (!hasA || aAt + 1 >= split.subfields.size()) return nullptr;
            const TextSubfield& next = split.subfields[aAt + 1];
            return next.code == 'v' || next.code == 'x' ? &next : nullptr;
        };
        if (f.tag == "001") {
            RecordId() = f.text;
        } else if (f.tag == "008") {
            GenreTermsForFormCode(record.Get008Value(18, 2), record, returned);
        } else if (f.tag == "047") {
            for (const TextSubfield& sf : split.subfields)
                if (sf.code == 'a') GenreTermsForFormCode(sf.text, record, returned);
        } else if ((f.tag == "650" && (second == '0' || (second == '4' && Handle6504As6500()))) ||
                   (f.tag == "655" && ((second == '0' && Handle6550As6500()) || (second == '4' && Handle6554As6500())))) {
            currentFieldText_ = f.text;
            bool skip = false;
            for (const char* w : {"vhistory and criticism", "xhistory and criticism", "vanalysis", "xanalysis"})
                skip = skip || ContainsNoCase(f.text, std::string(1, kDelimiter) + w);
            if (skip) continue;
            CurrentSubfield3 = three;
            if (ContainsNoCase(f.text, Sf('v') + "juvenile") || ContainsNoCase(f.text, Sf('x') + "juvenile"))
                Private_655_TestAndAdd("List6", "JUVENILE", record, returned);
            FieldWasProductive = false;
            if (!hasA) continue;
            if (NormV(record, a).starts_with("CANONS FUGUES ETC")) CanonsFuguesHeadingFound() = true;
            returnedCandidateFields_ += (returnedCandidateFields_.empty() ? "" : "\n") + f.tag + f.indicators + f.text;
            if (!IsExcludedFormHeading(f.text, record)) {
                record.SetFldPointer(f.position);
                if (!Convert650ToGenreTerms(a, record, returned, false)) {
                    if (const TextSubfield* sub = afterA())
                        Private_655_TestAndAdd("List2", NormV(record, a) + "v" + NormV(record, sub->text), record, returned);
                    Private_655_TestAndAdd("List3", NormV(record, a), record, returned);
                }
            }
            SubdivisionPass(record, scratch, f.position, returned);
            if (!FieldWasProductive) Add655NonProductive(f.tag + f.text);
        } else if (second == '0' && (f.tag == "600" || f.tag == "610" || f.tag == "611" || f.tag == "630" || f.tag == "651")) {
            FieldWasProductive = false;
            currentFieldText_ = f.text;
            CurrentSubfield3 = three;
            if (!hasA) continue;
            if (IsExcludedFormHeading(f.text, record) || IsExcerptOfNamedWork(f.text, record)) {
                excludedForExcerpts_ += (excludedForExcerpts_.empty() ? "" : "\n") + NormV(record, a);
            } else if (const TextSubfield* sub = afterA()) {
                Private_655_TestAndAdd("List2", NormV(record, a) + "v" + NormV(record, sub->text), record, returned);
            }
            SubdivisionPass(record, scratch, f.position, returned);
            if (!FieldWasProductive) Add655NonProductive(f.tag + f.text);
        }
    }
    CurrentSubfield3.clear();
    // The closing rules look at what was offered and what the record has.
    auto offered = [&](std::initializer_list<const char*> texts) {
        for (const char* t : texts)
            if (returned.find(t) != std::string::npos) return true;
        return false;
    };
    auto recordHasGenre = [&](std::initializer_list<const char*> terms) {
        for (bool more = record.FldFindFirst("655", ""); more; more = record.FldFindNext("655", "")) {
            const SplitText split = SplitSubfields(record.FldText());
            std::string a2, two;
            bool hasA = false, hasTwo = false;
            for (const TextSubfield& sf : split.subfields) {
                if (sf.code == 'a' && !hasA) { a2 = NormV(record, sf.text); hasA = true; }
                if (sf.code == '2' && !hasTwo) { two = NormV(record, sf.text); hasTwo = true; }
            }
            if (two == "LCGFT" && IsOneOf(a2, terms)) return true;
        }
        return false;
    };
    if (popularPending_ && !recordHasGenre({"JAZZ"}) && !offered({"655 7\x1f" "aJazz"}))
        AddGenre(record, "Popular music", returned);
    const auto scoreTexts = {"aChorus scores", "aVocal scores", "aPiano scores", "aScores", "aParts (Music"};
    if (notatedPending_ && !offered(scoreTexts) &&
        !recordHasGenre({"CHORUS SCORES", "PIANO SCORES", "VOCAL SCORES", "SCORES", "PARTS MUSIC"}))
        AddGenre(record, "Notated music", returned);
    if (CanonsFuguesHeadingFound() && !CanonsOrFuguesGenreFound()) {
        std::string found;
        for (bool more = record.FldFindFirst("650", ""); more; more = record.FldFindNext("650", "")) {
            const std::string ind = record.FldInd();
            const SplitText split = SplitSubfields(record.FldText());
            const std::string first = split.subfields.empty() ? std::string() : NormV(record, split.subfields[0].text);
            if (ind.size() > 1 && ind[1] == '0' && first.starts_with("CANONS FUGUES ETC")) {
                found = record.FldText();
                break;
            }
        }
        if (!found.empty()) Private_655_AddMessage("Form/genre 'Canons' or 'Fugues' not assigned", "650", Dollars(found));
        else Private_655_AddMessage("'Canons' or 'Fugues' not assigned", "650", "$aCanons, fugues, etc. ...");
    }
    if (scoresPending_ && !offered(scoreTexts) &&
        !recordHasGenre({"CHORUS SCORES", "PIANO SCORES", "VOCAL SCORES", "NOTATED MUSIC", "PARTS MUSIC", "SCORES"}))
        AddGenre(record, "Scores", returned);
}

}  // namespace Music650To382
