/*
 * Spells out the abbreviations of a physical description ("12 p., ill." becomes "12 pages,
 * illustrations"). The text is first cleaned as a whole, by fixed phrases and added blanks, then
 * cut at commas into groups and at blanks into words, and each word is looked up in one static
 * table. Words that the table lacks go to CountBeforeAbbreviation, which keeps a running count for
 * the group; later abbreviations read that count to choose singular or plural. The rebuilt text
 * then passes through the music wording and SpellOutPagination, and a final stop is restored last.
 */
#include "fields/physical_description.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "fields/unnumbered_pagination.h"
#include "platform/events.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace {

// How a word found in the table is written. Kept leaves it as it stands, DropStop takes off its
// last character, Fixed puts one form in its place, and Counted picks a form by the running count.
// Recognised joins the word unchanged, as an unknown word is joined, but without letting it alter
// the count.
enum class Kind { Kept, DropStop, Recognised, Fixed, Counted };

struct Action {
    Kind kind = Kind::Kept;
    const char* none = "";   // the form (Fixed) or the form for count 0 (Counted)
    const char* one = "";
    const char* many = "";
};

// Built once, on the first call. Keys are upper case and keep their stop, because the lookup
// strips brackets from a word but not its own period. emplace ignores a key that is already
// present, so a key listed twice takes the action of the earlier list.
const std::unordered_map<std::string, Action>& AbbreviationTable() {
    static const std::unordered_map<std::string, Action> table = [] {
        std::unordered_map<std::string, Action> t;
        auto all = [&](const std::vector<const char*>& keys, Action a) {
            for (const char* k : keys) t.emplace(k, a);
        };
        all({"ABB.", "CARTE.", "CARTES.", "COUL.", "COUV.", "DARST.", "FARB.", "GRAF.", "IL.", "ILUSTR.", "KOLOR.", "KT.",
             "CM.", "MM.", "RPM."},
            {Kind::Kept});
        // Words that are already complete, so only the stop goes. The rest of the word is left as
        // typed: "Maps." becomes "Maps", whereas a Fixed form replaces the word in the table's own
        // case.
        all({"ALBUM.", "ANALOG.", "ANNUAL.", "ARMS.", "ATLAS.", "BOX.", "BOXES.", "BROADSHEET.", "BROADSIDE.",
             "BROADSIDES.", "CARD.", "CARDS.", "CASE.", "CARTOONS.", "CASSETTE.", "CHART.", "CHARTS.", "CHIEFLY.",
             "CD-ROM.", "CD-ROMS.", "COLOR.", "COLUMNS.", "CONTAINER.", "COVER.", "DIGITAL.", "DISC.", "DISCS.", "FILE.",
             "FILES.", "FILMSTRIP.", "FILMSTRIPS.", "FOLDED.", "FOLDER.", "FOLDERS.", "FOLIATIONS.", "FOLIO.", "FORM.",
             "FORMAT.", "FORMS.", "GRAPH.", "GRAPHS.", "GROUP.", "GROUPS.", "HTML.", "INFORMATION.", "INSERTED.",
             "ITEMS.", "JPEG.", "LEAF.", "LEAVES.", "LOOSELEAF.", "LOOSE-LEAF.", "MAP.", "MAPS.", "MICROFICHES.",
             "MICROGROOVE.", "MONTHLY.", "MULTIGRAPHED.", "MUSIC.", "OF.", "PAGES.", "PAGINATIONS.", "PAGING.",
             "PAGINGS.", "PAMPHLET.", "PAMPHLETS.", "PARTS.", "PDF.", "PHOTOGRAPHS.", "PIECES.", "PLAN.", "PLANS.",
             "PLATE.", "POCKET.", "PORTFOLIO.", "PORTFOLIOS.", "POSTCARD.", "POSTCARDS.", "POSTER.", "POSTERS.",
             "PROFILES.", "REEL.", "REELS.", "REPRODUCTIONS.", "SCORE.", "SCORES.", "SCRIPT.", "SEMIMONTHLY.", "SHEET.",
             "SHEETS.", "SKETCHES.", "SLIDES.", "SOME.", "TABLE.", "TABLES.", "TAPE.", "TEXT.", "UNNUMBERED.",
             "UNPAGED.", "WEEKLY.", "WRAPPER.", "ADDENDUM.", "ANNEX.", "BLUEPRINTS.", "BOOKLET.", "BOUND.", "BROCHURES.",
             "COAT-OF-ARMS.", "CERTIFICATE.", "COLOUR.", "CONTAINERS.", "CORRESPONDENCE.", "DIAGRAM.", "DISK.", "DISKS.",
             "DOCUMENT.", "DOCUMENTATION.", "DOLBY.", "ENGRAVED.", "ETC.", "FACSIMILE.", "FACSIMILES.", "FIGURES.",
             "FRONTISPIECE.", "FRONTISPIECES.", "GENEALOGICAL.", "ILLUSTRATION.", "PAGE.", "PORTRAITS.", "PROFILE.",
             "SMALLER.", "TITLE.", "UNITS.", "NUMBERS.", "RESOURCE.", "SITE.", "VOLUMES."},
            {Kind::DropStop});
        // The stop stays on these words. Being in the table keeps them away from
        // CountBeforeAbbreviation, so a number read earlier in the group still governs the
        // abbreviations after them.
        all({"NEGATIVE.", "POSITIVE.", "PROCESSED.", "WHITE.", "PAPERS.", "SAMPLES.", "SEQUENCES.", "QUARTO.", "ED.",
             "EDITION.", "GUIDE.", "GUIDES.", "INDEX.", "INSERT.", "INSERTS.", "INSTRUCTIONS.", "LIBRETTO.", "LYRICS.",
             "MANUAL.", "NOTES.", "SLIPCASE.", "SUMMARY.", "SUPPLEMENT.", "FEET.", "SUM."},
            {Kind::Recognised});
        const std::pair<std::vector<const char*>, const char*> fixed[] = {
            {{"ADD.", "ADDTL."}, "additional"},
            {{"ADV."}, "advertisement"},
            {{"ADS.", "ADVT.", "ADVTS.", "ADVERTISMS."}, "advertisements"},
            {{"ALL."}, "all"},
            {{"APP.", "APPROX.", "CA."}, "approximately"},
            {{"AUTOG."}, "autographs"},
            {{"BIBL."}, "bibliography"},
            {{"CDS."}, "cards"},
            {{"CHROMOLITH."}, "chromolithographic"},
            {{"CHRON.", "CHRONOL."}, "chronological"},
            {{"COL.", "COLD.", "COL'D.", "COLL."}, "color"},
            {{"COLS.", "COLUMS."}, "columns"},
            {{"CONTIN."}, "continuously"},
            {{"CU."}, "cubic"},
            {{"DIAGRS.", "DIAGS.", "DAIGRS.", "DAIRS.", "DIAGRAMS.", "DIAGRMS.", "DIGRS.", "DIARS."}, "diagrams"},
            {{"EA."}, "each"},
            {{"ENGR."}, "engraved"},
            {{"ERR.", "ERRATA."}, "errata"},
            {{"FACSIMS.", "FACS.", "FASIMS.", "FASCIMS.", "FACIMS.", "FACISMS.", "FACSISMS."}, "facsimiles"},
            {{"FIG."}, "figure"},
            {{"FIGS."}, "figures"},
            {{"FOL.", "FOLD.", "FOLDS.", "FOLS.", "FOLDE.", "FLDG."}, "folded"},
            {{"FRONT.", "FRONTIS.", "FRON."}, "frontispiece"},
            {{"FRONTS.", "FRONTP.", "FRONS."}, "frontispieces"},
            {{"GENEAL.", "GENEOL.", "GENERAL."}, "genealogical"},
            {{"GEOL."}, "geological"},
            {{"GLOSS."}, "glossary"},
            {{"HR.", "HRS.", "HOURS."}, "hr."},
            {{"ILLUM."}, "illumination"},
            {{"ILLUSTRATIONS.", "ILLUSTRS."}, "illustrations"},
            {{"IN1."}, "in 1"},
            {{"INCL.", "INC.", "INCLU.", "INCLC."}, "including"},
            {{"IRREG."}, "irregular"},
            {{"KM."}, "km"},
            {{"MICRO."}, "microgroove"},
            {{"MIMEO."}, "mimeographed"},
            {{"MIN.", "MINS."}, "min."},
            {{"MISC."}, "miscellaneous"},
            {{"MONO."}, "mono"},
            {{"MOUNT."}, "mounted"},
            {{"MS."}, "manuscript"},
            {{"MULTIGR."}, "multigraphed"},
            {{"MUS."}, "music"},
            {{"NOS."}, "numbers"},
            {{"NUM.", "NUMB.", "NUMBER."}, "numbered"},
            {{"OBL."}, "oblong"},
            {{"PAG.", "PGS."}, "pagings"},
            {{"PAMS."}, "pamphlets"},
            {{"PART.", "PAR."}, "partly"},
            {{"PARTFOLD."}, "partly folded"},
            {{"PHOTOS.", "PHOTOGS.", "PHOTS.", "PHTOS."}, "photographs"},
            {{"PLS.", "PLATES."}, "plates"},
            {{"PORT.", "POR.", "PORTR.", "PORTRAIT."}, "portrait"},
            {{"PORTS.", "POTS.", "PORTRS."}, "portraits"},
            {{"PP."}, "pages"},
            {{"PRELIM."}, "preliminary"},
            {{"PTS."}, "parts"},
            {{"QUAD."}, "quadrophonic"},
            {{"REF."}, "reference"},
            {{"SD."}, "sound"},
            {{"SEC.", "SECOND.", "SECONDS."}, "sec."},
            {{"SER."}, "series"},
            {{"SI.", "SIL."}, "silent"},
            {{"STATS."}, "statistics"},
            {{"STATIS."}, "statistical"},
            {{"STEREO.", "STEREOPHONIC.", "STEREOS."}, "stereo"},
            {{"SUP.", "SUPP.", "SUPPL."}, "supplement"},
            {{"SUPPLS."}, "supplements"},
            {{"TAB.", "TABL."}, "table"},
            {{"TABS.", "TABLS.", "TBLS."}, "tables"},
            {{"TYPOG."}, "typographical"},
            {{"UNNUMB."}, "unnumbered"},
            {{"UNP."}, "unpaged"},
            {{"VAR."}, "various"},
            {{"VOLS."}, "volumes"},
        };
        for (const auto& [keys, form] : fixed) all(keys, {Kind::Fixed, form});
        // The three forms are for count 0 (no number read so far in the group), count 1 and any
        // other count. With no number "ill." gives "illustrations" but "p." gives "page"; a page
        // range that follows turns that "page" into "pages" when the words are joined.
        const std::pair<std::vector<const char*>, Action> counted[] = {
            {{"BILL.", "CILL."}, {Kind::Counted, "illustrations", "illustration", "illustrations"}},
            {{"DIAG.", "DIAGR.", "DAIGR.", "DIAGRA.", "DIAR."}, {Kind::Counted, "diagram", "diagram", "diagrams"}},
            {{"FACSIM.", "FACISM.", "FACSISM.", "FASCIM.", "FASCISM.", "FASIM.", "FAC-SIM.", "FACSM.", "FACIM.", "FAC.",
              "FACISIM.", "FACSI.", "FAXSIM.", "FRACSIM."},
             {Kind::Counted, "facsimile", "facsimile", "facsimiles"}},
            {{"FASC."}, {Kind::Counted, "fascicule", "fascicule", "fascicules"}},
            {{"FR."}, {Kind::Counted, "frames", "frame", "frames"}},
            {{"FT."}, {Kind::Counted, "feet", "foot", "feet"}},
            {{"ILL.", "ILLUS.", "ILUS.", "ILLI.", "ILLS.", "ILLLUS.", "ILLUSTR.", "IILUS.", "ILLIS.", "ILLU.", "ILLUS"},
             {Kind::Counted, "illustrations", "illustration", "illustrations"}},
            {{"L."}, {Kind::Counted, "leaves", "leaf", "leaves"}},
            {{"NO."}, {Kind::Counted, "numbers", "number", "numbers"}},
            {{"P."}, {Kind::Counted, "page", "page", "pages"}},
            {{"PAM."}, {Kind::Counted, "pamphlets", "pamphlet", "pamphlets"}},
            {{"PHOT.", "PHOTO.", "PHOTOGR."}, {Kind::Counted, "photograph", "photograph", "photographs"}},
            {{"PL."}, {Kind::Counted, "plates", "plate", "plates"}},
            {{"PT."}, {Kind::Counted, "parts", "part", "parts"}},
            {{"SECT."}, {Kind::Counted, "sections", "section", "sections"}},
            {{"V.", "VOL."}, {Kind::Counted, "volumes", "volume", "volumes"}},
        };
        for (const auto& [keys, action] : counted) all(keys, action);
        return t;
    }();
    return table;
}

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True when the first 040 has a $e whose comparison form is "RDA"; for an authority record
// only when 008/10 is "z" as well.
bool RdaRecord(Utf8MarcRecordClass& record) {
    for (const FieldView f : record.FindFields("040")) {
        bool rda = false;
        for (const SubfieldView s : f.Subfields())
            if (s.Code == "e" && record.NormString(std::string(s.Text), true, "V") == "RDA") rda = true;
        if (!rda) return false;
        return record.GetLeaderValue(6, 1) != "z" || record.Get008Value(10, 1) == "z";
    }
    return false;
}

}  // namespace

std::string ReplaceAllText(std::string text, const std::string& find, const std::string& replacement) {
    return ReplaceUntilAbsentNoCase(text, find, replacement);
}

std::string SpaceAfterNumeralsAndPeriods(const std::string& original) {
    // The walk runs from the end to the start, so an inserted blank never shifts a character still
    // to be visited. Here c is the character at i - 1 and next the one at i. "12p.(ill.)" first
    // becomes "12p. (ill.)" at the bracket and then "12 p. (ill.)" at the digit.
    std::string text = original;
    for (size_t i = text.size(); i >= 1; --i) {
        const char c = text[i - 1];
        if (i < text.size()) {
            const char next = text[i];
            if ((IsDigit(c) || c == ')' || c == ']') && Letter(next)) {
                text.insert(i, " ");
                continue;
            }
            // A comma is not among the exceptions, so "ill.," becomes "ill. ,";
            // SpellOutAbbreviations300 closes that gap again when it replaces " ," near its end.
            if (c == '.' && next != ' ' && next != ')' && next != ';' && next != ':') {
                text.insert(i, " ");
                continue;
            }
            if ((c == ';' || c == ':') && next != ' ') {
                text.insert(i, " ");
                continue;
            }
        }
        if (c == '(' && i >= 2 && text[i - 2] != ' ') text.insert(i - 1, " ");
    }
    return text;
}

// Looks for a number in this order: at the start of the word itself, the word as a roman numeral,
// a digit at the end of the earlier groups, and last a roman numeral after a hyphen or in the
// earlier groups. When no test succeeds, count keeps the value the caller passed in, so a number
// outlasts the words between it and its abbreviation.
void CountBeforeAbbreviation(long& count, const std::string& previousText, const std::string& stem) {
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise make a good number look out of range.
    errno = 0;
    char* end = nullptr;
    // strtod reads as far as the number goes, so "12-15" gives 12. It would also skip leading
    // white space; a word that begins with white space is therefore given no number here.
    const double value = stem.empty() || std::isspace(static_cast<unsigned char>(stem[0])) ? 0.0 : std::strtod(stem.c_str(), &end);
    long number = 0;
    if (end && end != stem.c_str()) {
        const double rounded = std::nearbyint(value);
        // A value outside the 32-bit range is not converted. It becomes 17, which chooses the
        // plural as any count above 1 does.
        number = (errno == ERANGE || rounded > 2147483647.0 || rounded < -2147483648.0) ? 17 : static_cast<long>(rounded);
    }
    if (number > 0) {
        count = number;
        // A 1 that continues an earlier numbering is treated as plural: in "12, 1 p." the search
        // back through "12" meets a digit and sets 2, so "p." becomes "pages".
        if (number != 1 || previousText.empty()) return;
        for (size_t i = previousText.size(); i >= 1; --i) {
            const char c = previousText[i - 1];
            if (IsDigit(c)) {
                count = 2;
                return;
            }
            // These letters may belong to a lower-case roman numeral. One settles the count only
            // if a blank, comma or opening bracket stands somewhere before it: in "[iv]" the "v"
            // has "[i" before it, so the count is 2. Otherwise the search goes on to the left.
            if (c == 'c' || c == 'l' || c == 'x' || c == 'v' || c == 'i') {
                if (previousText.substr(0, i - 1).find_first_of(" ,[(") != std::string::npos) {
                    count = 2;
                    return;
                }
                continue;
            }
            // Any other letter shows that the earlier group ended in a word. In "12 pages, 1 l."
            // the "s" of "pages" stops the search, the count stays 1 and the result is "1 leaf".
            if (Letter(c)) return;
        }
        return;
    }
    if (UtliMiscNonUtf8::IsRomanNumeral(stem)) {
        count = UpperAscii(stem) == "I" ? 1 : 2;
        return;
    }
    // The word has no number of its own, so the text of the earlier groups decides. In "12,
    // [unnumbered] p." that text is "12"; it ends in a digit, the count becomes 2 and "p." is
    // written "pages".
    std::string taken = TrimBlanks(previousText);
    if (taken.size() > 1 && taken.back() == ',' && IsDigit(taken[taken.size() - 2])) {
        count = 2;
        return;
    }
    if (!taken.empty() && IsDigit(taken.back())) {
        count = 2;
        return;
    }
    // For a roman range the part after the hyphen is tested: "iv-xii" gives "xii" and so 2.
    // Without a hyphen `taken` still holds the earlier groups, so "xii" standing alone there has
    // the same effect.
    const size_t hyphen = stem.find('-');
    if (hyphen != std::string::npos) taken = TrimBlanks(stem.substr(hyphen + 1));
    std::string bare;
    for (char c : taken)
        if (std::string("(){}[]<>.,").find(c) == std::string::npos) bare += c;
    if (UtliMiscNonUtf8::IsRomanNumeral(bare)) count = bare == "i" ? 1 : 2;
}

std::string CheckPhysicalDescriptionForRda(const std::string& text, Utf8MarcRecordClass& record) {
    // The match is exact, before any trimming. On the general path no number precedes "p.", so the
    // table would give the count 0 form, "page", where an RDA record is to have "pages".
    if (text == "p. cm." && RdaRecord(record)) return "pages cm.";
    return SpellOutAbbreviations300(text, record);
}

// The order of the steps matters: signs and fixed phrases are settled while the text is whole,
// blanks are added next so that words can be cut apart, and the table is applied last. Input that
// shrinks to nothing, or to a single character, on the way is returned merely trimmed.
std::string SpellOutAbbreviations300(const std::string& given, Utf8MarcRecordClass& record) {
    const std::string trimmed = TrimBlanks(given);
    // Noted before anything changes, because spelling out "p." or "ill." at the end removes the
    // stop that closed the field.
    const bool endedWithStop = EndsWith(trimmed, ".");
    std::string text = trimmed;
    while (!text.empty() && std::string(".,:; ").find(text[0]) != std::string::npos) text = TrimBlanks(text.substr(1));
    if (text.empty()) return trimmed;

    // The sign is replaced by "l.", which the table then reads as leaves; if a stop already
    // follows, only "l" is written so that the stop is not doubled. An empty sign must be skipped,
    // since a search for an empty string matches at every position. The loop works from the end
    // and stops at position 0, where at - 1 would wrap round.
    const std::string scriptL = record.MarcLScript();
    if (!scriptL.empty())
        for (size_t at = text.rfind(scriptL); at != std::string::npos; at = at == 0 ? std::string::npos : text.rfind(scriptL, at - 1)) {
            const bool stop = at + scriptL.size() < text.size() && text[at + scriptL.size()] == '.';
            text.replace(at, scriptL.size(), stop ? "l" : "l.");
        }
    // At the very start "lv." is taken as one volume, not as a roman numeral.
    if (text.compare(0, 3, "lv.") == 0) text.replace(0, 3, "1 v. ");

    // Taken once, so the forms below are compared with the text as it was before any of them was
    // replaced. The whole text must match, without regard to ASCII case, and the replacement still
    // goes through the later steps.
    const std::string upper = UpperAscii(text);
    const std::pair<std::vector<const char*>, const char*> wholeForms[] = {
        {{"N. P.", "N.P.", "P. N. CH."}, "1 volume (unpaged)"},
        {{"VAR. PAGED."}, "1 volume (various pagings)."},
        {{"VAR. PAGED. :"}, "1 volume (various pagings) :"},
        {{"BD."}, "volumes"},
        {{"2 LEA."}, "2 leaves"},
        {{"3 LEA."}, "3 leaves"},
        {{"4 LEA."}, "4 leaves"},
    };
    for (const auto& [forms, replacement] : wholeForms)
        for (const char* f : forms)
            if (upper == f) text = replacement;

    const std::string beta = "\xCE\xB2", unknown = "\xEF\xBF\xBD";
    const std::string one = record.MarcSuperscript1(), acute = record.MarcAcute();
    const std::pair<std::string, std::string> phrases[] = {
        {" " + beta + ".", " l."}, {"p. " + unknown + ".", "p. l."}, {unknown + ".", "l."},
        {"1 p. lea.", "1 preliminary leaf"}, {"2 p. lea.", "2 preliminary leaves"},
        {"3 p. lea.", "3 preliminary leaves"}, {"4 p. lea.", "4 preliminary leaves"},
        {"5 p. lea.", "5 preliminary leaves"}, {"6 p. lea.", "6 preliminary leaves"},
        {"1 p. " + one + ".", "1 preliminary leaf"}, {"1 p. " + one, "1 preliminary leaf"},
        {"p. " + one + ".", "preliminary leaves"}, {" A" + acute + ".", " l."}, {"1 p.l.", "1 preliminary leaf"},
        {"p.l.", "preliminary leaves"}, {"1 p. l.", "1 preliminary leaf"}, {"p. l.", "preliminary leaves"},
        {"i. e.", "that is, "}, {"i.e.", "that is, "}, {" ie.", " that is, "}, {"i. e ", "that is, "},
        {"i.e ", "that is, "}, {"[ie.", "[that is, "}, {" b&w.", " black and white"},
        {"b. & w.", "black and white"}, {"b. &w.", "black and white"}, {"b.&w.", "black and white"},
        {"b&w.", "black and white"}, {"b&w", "black and white"}, {"h.t.-", "hors-texte,"}, {"h.-t.", "hors-texte,"},
        {"fac.-sim.", "facsimile"},
    };
    for (const auto& [find, replacement] : phrases) text = ReplaceAllText(text, find, replacement);

    // This has to follow the phrases, since a blank after each stop would turn "h.t.-" into "h. t.
    // -", which no phrase matches. It has to precede the word loop, which cuts at blanks: "23p."
    // is found in the table only once it reads "23 p.".
    text = SpaceAfterNumeralsAndPeriods(text);
    if (text.size() < 2) return trimmed;
    // Closing separators are set aside in their original order so that the last word ends in its
    // own stop and can be looked up. For "12 p. :" the tail is " :", and it is put back after the
    // groups are joined.
    std::string tail;
    while (!text.empty() && std::string(";:=, ").find(text.back()) != std::string::npos) {
        tail.insert(tail.begin(), text.back());
        text.pop_back();
        YieldToEvents();
    }
    if (text.empty()) return trimmed;

    const auto& table = AbbreviationTable();
    std::string previous;
    std::string rest = text;
    while (!rest.empty()) {
        std::string group;
        UtliMiscNonUtf8::SplitAtFirst(rest, group, ",");
        // Blanks at the edges of a group are remembered before trimming and put back when the
        // group is added to `previous`. Doubled blanks that result are reduced after the loop.
        const bool beginsBlank = !group.empty() && group.front() == ' ';
        const bool endsBlank = !group.empty() && group.back() == ' ';
        group = TrimBlanks(group);
        std::string groupText;
        // The count starts afresh in each comma group, so in "1 v., ill." the 1 makes "volume"
        // singular but does not reach "ill.", which becomes "illustrations".
        long count = 0;
        std::string words = group;
        while (true) {
            const size_t blank = words.find(' ');
            std::string word = words.substr(0, blank);
            std::string prefix, suffix;
            // Brackets and separators are moved to prefix and suffix, so that "(ill.)" is looked
            // up as "ILL." and gets its brackets back afterwards. The word's own final stop is
            // left on, because the keys contain it.
            while (!word.empty() && std::string("<>'([{)]}.: ").find(word.front()) != std::string::npos) {
                prefix += word.front();
                word.erase(0, 1);
            }
            while (!word.empty()) {
                if (std::string("([{)}]:;<>").find(word.back()) != std::string::npos) {
                    suffix.insert(suffix.begin(), word.back());
                    word.pop_back();
                } else if (EndsWith(word, ").")) {
                    suffix.insert(0, ").");
                    word.erase(word.size() - 2);
                } else {
                    break;
                }
            }
            const std::string key = UpperAscii(word);
            auto tableJoin = [&](const std::string& form) { groupText = TrimBlanks(groupText + " " + prefix + form + suffix); };
            auto defaultJoin = [&](const std::string& stem) {
                // A range after "p." shows that the word should have been plural: "p. 5-10" has
                // given "page" so far, and "5-10" rewrites the group as "pages 5-10".
                if (groupText == "page" && stem.find('-') != std::string::npos) {
                    groupText = TrimBlanks("pages " + prefix + stem + suffix);
                    return;
                }
                // A closing bracket at the front of the prefix attaches to the text before it, and
                // an opening bracket at its end attaches to the word after it. Other punctuation
                // gets a blank on that side.
                const bool gapBefore = prefix.empty() || (prefix[0] != ')' && prefix[0] != ']');
                const bool gapAfter = !prefix.empty() && prefix.back() != '(' && prefix.back() != '[';
                groupText = TrimBlanks(groupText + (gapBefore ? " " : "") + prefix + (gapAfter ? " " : "") + stem + suffix);
            };
            const auto found = table.find(key);
            // Only a lower-case "s." means sides: "2 s." becomes "2 sides", while a capital "S."
            // is left as written.
            const bool lowerS = word == "s.";
            if (key == "S.") {
                if (lowerS) tableJoin(count == 0 ? "sides" : count == 1 ? "side" : "sides");
                else defaultJoin(word);
            } else if (key == "CO." && EndsWith(groupText, " (some")) {
                // "co." is read as color only directly after "(some", as in "ill. (some co.)".
                tableJoin("color");
            } else if (found != table.end() && key != "CO.") {
                const Action& a = found->second;
                switch (a.kind) {
                    case Kind::Kept: tableJoin(word); break;
                    case Kind::DropStop: tableJoin(word.substr(0, word.size() - 1)); break;
                    case Kind::Recognised: defaultJoin(word); break;
                    case Kind::Fixed: tableJoin(a.none); break;
                    case Kind::Counted: tableJoin(count == 0 ? a.none : count == 1 ? a.one : a.many); break;
                }
            } else {
                // `previous` holds the finished earlier groups only. Numbers within the current
                // group are carried by `count` itself.
                CountBeforeAbbreviation(count, previous, word);
                std::string stem = word;
                // A lower-case roman numeral run together with its "p." is parted here, "xiip." to
                // "xii p.", because SpaceAfterNumeralsAndPeriods adds a blank after digits but not
                // between letters.
                if (count == 0 && EndsWith(stem, "p.") && stem.size() > 2) {
                    const std::string numeral = stem.substr(0, stem.size() - 2);
                    if (numeral == LowerAscii(numeral) && UtliMiscNonUtf8::IsRomanNumeral(numeral)) stem = numeral + " p.";
                }
                defaultJoin(stem);
            }
            if (blank == std::string::npos) break;
            words = words.substr(blank + 1);
        }
        previous += (previous.empty() ? "" : ", ") + std::string(beginsBlank ? " " : "") + groupText + (endsBlank ? " " : "");
    }
    text = previous + tail;
    text = ReplaceAll(text, "( ", "(");
    text = ReplaceAll(text, " ,", ",");
    text = RemoveRepeatedCharacters(text, " ");

    // The tail is already back on the text, so it has to be part of the comparison. "1 p. of
    // music" reaches this point as "1 page of music" and becomes "1 score (1 page)".
    if (text == "1 page of music" + tail) {
        text = "1 score (1 page)" + tail;
    } else if (text == "1 leaf of music" + tail) {
        text = "1 score (1 leaf)" + tail;
    } else {
        bool leaves = false;
        long at = InStrNoCase(text, "pages of music");
        if (at == 0) {
            at = InStrNoCase(text, "leaves of music");
            leaves = at > 0;
        }
        if (at > 0) {
            // Positions count from 1 and 0 means not found, so at - 1 is the length of the text
            // before the phrase. "12 pages of music" has at = 4, which leaves "12" and gives "1
            // score (12 pages)"; the 14 or 15 characters of the phrase are skipped and whatever
            // follows is kept. If more than digits stands before the phrase, the text is not
            // changed.
            const std::string number = TrimBlanks(record.NormString(Left(text, at - 1), true, "V"));
            if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
                text = "1 score (" + number + (leaves ? " leaves" : " pages") + ")" +
                       Mid(text, at + (leaves ? 15 : 14));
        }
    }
    // Pagination is worked out on the fully expanded text, and the stop is checked only afterwards
    // so that one already present is not doubled.
    text = SpellOutPagination(text, record);
    if (endedWithStop && !EndsWith(text, ".")) text += ".";
    return text;
}
