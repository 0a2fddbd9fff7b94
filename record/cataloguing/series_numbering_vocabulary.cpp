// The series numbering vocabulary and its two word steps: captions reduced to their
// abbreviations (with new-series designations recognised), and what one run of words
// between numbers gives the sort key.

#include "record/cataloguing/series_numbering_steps.h"
#include "record/cataloguing/series_numbering_words.h"

#include "chars/utf8_char.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace series_numbering {

const char* const kCaptionWords[] = {
    "V", "AARSSKRIFT", "AASTAK", "AASTAKAIK", "ABD", "ABDR", "ABDRUCK", "ABH", "ABHAND",
    "ABHANDLUNG", "ABHANDLUNGEN", "ABSCHN", "ABSCHNITT", "ABSTRACT", "ABT", "ABTEIL", "ABTEILUNG",
    "ABTH", "ABTHEIL", "ABTHEILUNG", "ADAD", "ADD", "ADDENDUM", "AFD", "AFDELING", "AFL",
    "AFLEVERING", "ALADAD", "ALBUM", "ALKITAB", "ALQISM", "ALSIFR", "AN", "AND", "ANEJO", "ANEXO",
    "ANN", "ANNEE", "ANNEX", "ANNO", "ANO", "ANY", "ARBEITSPAPIER", "ARG", "ARGANG", "ARGGRAFFIAD",
    "ARSSKRIFT", "ART", "ARTICLE", "AUSSTELLUNG", "AVD", "AVDELNING", "AVHANDLINGER", "AVIV",
    "BAND", "BANDCHEN", "BANDE", "BD", "BDE", "BDCHEN", "BDCHN", "BEIHEFT", "BEIHEFTE", "BEILAG",
    "BEILAGEN", "BEITRAG", "BERICHT", "BHFT", "BIL", "BILANGAN", "BILDHEFT", "BIND", "BK", "BKS",
    "BLATT", "BLOCK", "BOOK", "BOOKLET", "BOOKS", "BROCHURE", "BUCH", "BUCHER", "BUL", "BULL",
    "BULLETIN", "CAHIER", "CAHIERS", "CASSETTE", "CAT", "CATALOG", "CATALOGUE", "CH", "CHAP",
    "CHAPBOOK", "CHAPITRE", "CHAPTER", "CHIH", "CIS", "CISLO", "COMUNICACAO", "CONFERENCE",
    "CONTRIBUTION", "CORPUS", "COURSE", "CUADERNO", "DAI", "DEEL", "DEL", "DEELEN", "DELEN", "DIL",
    "DISC", "DOC", "DOCUMENT", "DOCUMENTO", "DOKUMENT", "DOSSIER", "DRUCK", "DZEL", "EINZELAUSG",
    "ERGANZUNGSBAND", "ERGANZUNGSBD", "ERGANZUNGSHEFT", "ESTUDIO", "ESTUDIOS", "ETUDE", "ETUDES",
    "EXTRA", "FASC", "FASCICOLO", "FASE", "FASCICLE", "FASCICULE", "FASZ", "FASZIKEL", "FG",
    "FICHE", "FICHES", "FILM", "FOL", "FOLJD", "FOLJDEN", "FOLGE", "FORUM", "FS", "GRADE",
    "GRADES", "GRANTHANKAH", "GROUP", "GRUNNA", "GUIDE", "GUIDE-BOOK", "GUIDES", "GUIDEBOOK",
    "HAFT", "HALB", "HALB-BD", "HALBBAND", "HALBBD", "HANDBOOK", "HANDLIST", "HAO", "HAUPTABTH",
    "HDBK", "HEFT", "HEFTE", "HELEK", "HF", "HFT", "HFTE", "HOV", "HOVERET", "IMLEABHAR", "ISSUE",
    "ITEM", "ITEMS", "IWE", "JAARG", "JAARGANG", "JAHR", "JAHRESREIHE", "JAHRG", "JAHRGAG",
    "JAHRGANG", "JG", "JHRG", "KAN", "KAP", "KAPITEL", "KEREK", "KEREKH", "KITAB", "KN", "KNJ",
    "KNIGA", "KNIHA", "KOMPLEKT", "LEAFLET", "LECTURE", "LEHRHEFT", "LEVEL", "LEVELS",
    "LEVNADSTECKNINGAR", "LFG", "LIBER", "LIBR", "LIBROS", "LIEFERUNG", "LIST", "LIVR",
    "LIVRAISON", "LIVRE", "MANUAL", "MAP", "MAPPE", "MEMOIRE", "MEMORIA", "MICROCOPY", "MIS",
    "MODULE", "MONOGRAFIA", "MONOGRAFIE", "MONOGRAPH", "MONOGRAPHS", "MONOGRAPHY", "MUJALLAD",
    "NIDE", "NIDE-T", "NIDOS", "NIVEL", "NIZ", "NO", "NOMBOR", "NOMOR", "NOS", "NOTE", "NR", "NRS",
    "NUM", "NUMBER", "NUMERO", "NUMERUS", "NUMMER", "OBRA", "OEUVRE", "OPUS", "OSA", "PAGE",
    "PAGES", "PAM", "PAMPHLET", "PAPER", "PAPERS", "PARATEMA", "PARS", "PART", "PARTE", "PARTES",
    "PARTIE", "PARTIES", "PARTS", "PERIODICAL", "PHASE", "PIRSUM", "POS", "POSITION",
    "PRAPARANDENHEFT", "PROGRAM", "PT", "PTE", "PTIE", "PTS", "PTES", "PUB", "PUBBLICAZIONE",
    "PUBBLICAZIONI", "PUBLICACI", "PUBLICACIO", "PUBLICACION", "PUBLICATION", "PUBLICATIONS", "PT",
    "QISM", "QUADERNI", "QUADERNO", "RADA", "RAEKKE", "RAPPORT", "RECUEIL", "REDA", "REEK",
    "REEKS", "REEL", "REELS", "REG", "REIHE", "REIRE", "REKKE", "RELATORIO", "RELEASE", "REP",
    "REPORT", "REPT", "RESEARCH", "ROC", "ROCNIK", "ROCZ", "ROCZNIK", "ROK", "RPT", "SA", "SAGGI",
    "SARJA", "SATSU", "SAYI", "SAYISI", "SB", "SBORNIK", "SCHRIFT", "SEC", "SECT", "SECTIO",
    "SECTION", "SECTIONS", "SECTS", "SEFER", "SEGMENT", "SELECTIONS", "SER", "SERIE", "SERIES",
    "SERIIA", "SERIJA", "SESS", "SESSION", "SET", "SEZ", "SEZIONE", "SHEET", "SIFR", "SKRIFTER",
    "SKUPINA", "SONDERBAND", "SONDERBD", "SPECIAL", "STAGE", "STUCK", "STUDIA", "STUDIE",
    "STUDIEN", "STUDIES", "STUDIESTUK", "STUDY", "STUK", "SV", "SVAZEK", "SVAZOK", "SZ",
    "TAGUNGSBD", "TAPE", "TEIL", "TEILBAND", "TEILBD", "TEXT", "TESTI", "TEXTE", "TEXTBAND",
    "TEXTS", "TH", "THEIL", "THEME", "THROUGH", "TI", "TITLE", "TITRE", "TITULO", "TL", "TOM",
    "TOME", "TOMO", "TOMOS", "TOMUS", "TOPIC", "TRACT", "TSUKAN", "UNIT", "UNITS", "VED",
    "VEREINSJAHR", "VERHANDELING", "VEROFFENTLICHUNG", "VEROFFENTLICHUNGEN", "VERSLAG", "VIP",
    "VO", "VOL", "VOLS", "VOLUME", "VOLUMEN", "VOLUMES", "VOLYM", "VORTRAG", "VORTRAGE", "VYP",
    "WHOLE", "WORK", "WORKING", "WORKSHOP", "YEAR", "ZAHL", "ZEHNT", "ZESZ", "ZESZYT", "ZV", "D",
    "F", "H", "J", "N", "P", "R", "S", "T",
};
const size_t kCaptionWordCount = std::size(kCaptionWords);

const CaptionGroup kCaptionAbbreviationGroups[] = {
    {"AASTAKAIK", "AASTAK"},
    {"ABDR ABDRUCK", "ABD"},
    {"ABHAND ABHANDLUNG ABHANDLUNGEN", "ABH"},
    {"ABTEIL ABTEILUNG ABTH ABTHEIL ABTHEILUNG", "ABT"},
    {"ADDENDUM", "ADD"},
    {"AFDELING", "AFD"},
    {"AFLEVERING", "AFL"},
    {"ANEJO ANN ANNEE ANNO ANO", "AN"},
    {"ANEXO", "ANNEX"},
    {"ARGANG ARGGRAFFIAD", "ARG"},
    {"ARTICLE", "ART"},
    {"BAND BANDCHEN BANDE BDE BDCHEN BDCHN", "BD"},
    {"BEIHEFT BEIHEFTE", "BHFT"},
    {"BEILAGEN", "BEILAG"},
    {"BILANGAN", "BIL"},
    {"BOOK BOOKLET BOOKS", "BK"},
    {"BULL BULLETIN", "BUL"},
    {"CATALOG CATALOGUE", "CAT"},
    {"CONGRESS", "CONG"},
    {"DEEL DEL", "D"},
    {"DOCUMENT DOCUMENTO DOKUMENT", "DOC"},
    {"ERGANZUNGSBAND", "ERGANZUNGSBD"},
    {"FASCICOLO FASCICLE FASCICULE FASZ FASZIKEL", "FASC"},
    {"FICHES", "FICHE"},
    {"FOLGE", "F"},
    {"HAFT HEFT", "HFT"},
    {"HALBBAND HALBBANDE HALBBDE", "HALBBD"},
    {"ITEMS", "ITEM"},
    {"JAARGANG JAHRESREIHE JAHRG JAHRGAG JAHRGANG JAHR", "JHRG"},
    {"KNJ KNIGA KNIHA", "KN"},
    {"LEVELS", "LEVEL"},
    {"LIEFERUNG", "LFG"},
    {"LIVRE LIVRAISON", "LIVR"},
    {"MAPPE MAPS", "MAP"},
    {"MONOGRAFIA MONOGRAFIE", "MONOGRAPH"},
    {"NOMBOR NOMOR NOS NR NRS NUM NUMBER NUMERO NUMMER", "NO"},
    {"PAGES", "PAGE"},
    {"PAPERS", "PAPER"},
    {"PARS PART PARTE PARTES PARTIE PARTIES PARTS PTS PTES", "PT"},
    {"POSITION", "POS"},
    {"PUBLICACI PUBLICACION PUBLICATION", "PUB"},
    {"QUADERNI", "QUADERNO"},
    {"RAEKKE REEKS", "REEK"},
    {"REELS", "REEL"},
    {"REIRE", "REIHE"},
    {"REPORT RAPPORT REP RPT", "REPT"},
    {"ROCNIK ROCZ ROCZNIK ROK", "ROC"},
    {"SEC SECTION SECTIONS SECTS", "SECT"},
    {"SERIE SERIES SERIIA", "SER"},
    {"SESSION ZESZ", "SESS"},
    {"SONDERBAND", "SONDERBD"},
    {"ERGANZUNGSHEFT ERGANZUNGSHEFTE ERGANZUNGSHFT SUPLEMENTO SUPP SUPPL SUPPLEMENT SUPPLEMENTA SUPPLEMENTBAND SUPPLEMENTBD SUPPLEMENTO SUPPLEMENTARY SUPPLEMENTS SUPPLEMENTUM", "SUP"},
    {"TEIL TEILBAND TEILBD THEIL TOM TOME TOMO TOMUS", "T"},
    {"TEXTBAND TEXTS", "TEXT"},
    {"VEROFFENTLICHUNGEN", "VEROFFENTLICHUNG"},
    {"VOLS VOLUME VOLUMEN VOLUMES VOL", "V"},
};
const size_t kCaptionAbbreviationGroupCount = std::size(kCaptionAbbreviationGroups);

std::string CaptionAbbreviationText() {
    std::string text;
    for (const CaptionGroup& group : kCaptionAbbreviationGroups) {
        text += ' ';
        text += group.words;
        text += " *";
        text += group.abbreviation;
    }
    return text;
}

bool InWordList(const std::string& list, const std::string& word) {
    return !word.empty() && list.find(" " + word + " ") != std::string::npos;
}

std::string AbbreviationIn(const std::string& table, const std::string& word) {
    if (word.empty()) return std::string();
    const size_t at = table.find(" " + word + " ");
    if (at == std::string::npos) return std::string();
    const size_t star = table.find('*', at + 1);
    if (star == std::string::npos) return std::string();
    std::string abbreviation = table.substr(star + 1, 50);
    const size_t blank = abbreviation.find(' ');
    if (blank != std::string::npos) abbreviation.resize(blank);
    return abbreviation;
}

std::string FirstWord(const std::string& text) {
    const std::string trimmed = TrimBlanks(text);
    return trimmed.substr(0, trimmed.find(' '));
}

std::string LastWord(const std::string& text) {
    const std::string trimmed = TrimBlanks(text);
    const size_t blank = trimmed.rfind(' ');
    return blank == std::string::npos ? trimmed : trimmed.substr(blank + 1);
}

std::string TakeFirstWord(std::string& text) {
    text = TrimBlanks(text);
    const size_t blank = text.find(' ');
    std::string word = text.substr(0, blank);
    text = blank == std::string::npos ? std::string() : TrimBlanks(text.substr(blank + 1));
    return word;
}

bool IsCapitalLetter(char c) { return c >= 'A' && c <= 'Z'; }

bool IsAsciiLetter(char c) { return IsCapitalLetter(c) || (c >= 'a' && c <= 'z'); }

char OctetAt(const std::string& text, long position) {
    return position >= 1 && position <= static_cast<long>(text.size()) ? text[static_cast<size_t>(position - 1)]
                                                                        : '\0';
}

}  // namespace series_numbering

using namespace series_numbering;

namespace {

// K, a blank and the word, trimmed.
void AppendWord(std::string& key, const std::string& word) { key = TrimBlanks(key + " " + word); }

// The key without its last word (empty when it was one word).
void DropLastWord(std::string& key) {
    key = TrimBlanks(key);
    const size_t blank = key.rfind(' ');
    key = blank == std::string::npos ? std::string() : TrimBlanks(key.substr(0, blank));
}

}  // namespace

std::string series_numbering::ScriptDigit(Utf8MarcRecordClass& record, bool superscript, int digit) {
    using Digit = std::string (*)();
    static const Digit kSuperscripts[] = {
        Utf8CharClass::Utf8Superscript0, Utf8CharClass::Utf8Superscript1, Utf8CharClass::Utf8Superscript2,
        Utf8CharClass::Utf8Superscript3, Utf8CharClass::Utf8Superscript4, Utf8CharClass::Utf8Superscript5,
        Utf8CharClass::Utf8Superscript6, Utf8CharClass::Utf8Superscript7, Utf8CharClass::Utf8Superscript8,
        Utf8CharClass::Utf8Superscript9};
    static const Digit kSubscripts[] = {
        Utf8CharClass::Utf8Subscript0, Utf8CharClass::Utf8Subscript1, Utf8CharClass::Utf8Subscript2,
        Utf8CharClass::Utf8Subscript3, Utf8CharClass::Utf8Subscript4, Utf8CharClass::Utf8Subscript5,
        Utf8CharClass::Utf8Subscript6, Utf8CharClass::Utf8Subscript7, Utf8CharClass::Utf8Subscript8,
        Utf8CharClass::Utf8Subscript9};
    if (record.Utf8Mode()) return (superscript ? kSuperscripts : kSubscripts)[digit]();
    // The Voyager variant has single octets for them; standard MARC-8 escapes to the
    // superscript or subscript set and back.
    if (record.CharacterSetOut() == "V") return std::string(1, static_cast<char>((superscript ? 0xC0 : 0xD0) + digit));
    return std::string("\x1B") + (superscript ? 'p' : 'b') + static_cast<char>('0' + digit) + "\x1Bs";
}

void series_numbering::InitializeNumberingCaptionTables(Utf8MarcRecordClass& record) {
    Utf8MarcRecordClass::NumberingTables& t = record.NumberingCache();
    t.brackets = "[](){}<>=:";
    t.punctuation = "\"!#$%&'*+-.:;?@\\^_|~`";
    for (unsigned char octet : {0xA7, 0xA8, 0xA9, 0xC5, 0xAB, 0xAE, 0xB0, 0xB7, 0xB8, 0xB9, 0xC0, 0xC2, 0xC4, 0xC5, 0xC6})
        t.punctuation += static_cast<char>(octet);
    t.captionWords = " ";
    for (size_t i = 0; i < kCaptionWordCount; ++i) {
        t.captionWords += kCaptionWords[i];
        t.captionWords += ' ';
    }
    t.strip = t.brackets + t.punctuation;
    t.partMarker = std::string(" ") + kDelimiter + " ";
    t.superscripts.clear();
    t.subscripts.clear();
    for (int d = 0; d <= 9; ++d) {
        t.superscripts += ScriptDigit(record, true, d);
        t.subscripts += ScriptDigit(record, false, d);
    }
    t.filled = true;
}

std::string series_numbering::AbbreviateNumberingCaption(Utf8MarcRecordClass& record, const std::string& text,
                                                         bool buildTablesOnly) {
    std::string rest = TrimBlanks(record.NormString(text, true, "V"));
    if (!record.NumberingCache().abbreviationsBuilt) {
        record.NumberingCache().captionAbbreviations = CaptionAbbreviationText();
        record.NumberingCache().abbreviationsBuilt = true;
    }
    if (buildTablesOnly) return rest;
    std::string result;
    while (!rest.empty()) {
        const std::string word = TakeFirstWord(rest);
        if (InWordList(kNewSeriesAbbreviations, word)) {
            AppendWord(result, "NEW SER");
            continue;
        }
        const char* partners = InWordList(kNewSeriesWords, word) ? kSeriesWords
                               : InWordList(kSeriesWords, word) ? kNewSeriesWords
                                                                : nullptr;
        if (partners != nullptr) {
            if (!rest.empty() && InWordList(partners, FirstWord(rest))) {
                AppendWord(result, "NEW SER");
                TakeFirstWord(rest);
                continue;
            }
            if (!result.empty() && InWordList(partners, LastWord(result))) {
                DropLastWord(result);
                AppendWord(result, "NEW SER");
                continue;
            }
        } else if (InWordList(kChapterWords, word)) {
            continue;
        }
        const std::string abbreviation = AbbreviationIn(record.NumberingCache().captionAbbreviations, word);
        AppendWord(result, abbreviation.empty() ? word : abbreviation);
    }
    return record.RemoveRepeatedCharacters(result, " ");
}

void series_numbering::SeriesNumberOnePart(Utf8MarcRecordClass& record, std::string& key, std::string& run,
                                           bool slash, bool numberMet,
                                              bool wholeRun, bool& pendingSeries, bool& ordinalCounter) {
    std::string words = TrimBlanks(run);
    run.clear();
    if (wholeRun) {
        AppendWord(key, AbbreviateNumberingCaption(record, words, slash));
        return;
    }
    if (words.find(' ') == std::string::npos && !numberMet && words.size() >= 4 && InWordList(kSeriesWords, words)) {
        const size_t blank = key.rfind(' ');
        if (blank != std::string::npos && blank + 1 < key.size() && IsDigit(key[blank + 1]))
            key.insert(blank + 1, "SER ");
        else if (blank != std::string::npos)
            key += " SER";
        else
            key = "SER " + key;
        pendingSeries = false;
        return;
    }
    bool outOfSeries = false, seriesFlag = false;
    while (!words.empty()) {
        const std::string x = TakeFirstWord(words);
        if (x == kDelim) continue;
        const char* partners = kSeriesWords;
        std::string replacement = "NEW SER";
        bool partnerCheck = false;
        if (InWordList(kNewSeriesWords, x)) {
            partnerCheck = true;
        } else if (InWordList(kOutOfSeriesWords, x)) {
            outOfSeries = true;
            replacement = "HORS SER";
            partnerCheck = true;
        } else if (InWordList(kNewSeriesAbbreviations, x)) {
            words.clear();
            AppendWord(key, "NEW SER");
            continue;
        } else if (InWordList(kSeriesWords, x)) {
            seriesFlag = true;
            partners = kNewSeriesWords;
            const std::string last = LastWord(key);
            if (!TrimBlanks(key).empty() && (last.compare(0, 4, "GANZ") == 0 || last.compare(0, 4, "WHOL") == 0)) {
                AppendWord(key, x);
                continue;
            }
            if (!key.empty() && !IsDigit(key.back()) && !words.empty() && !IsDigit(words[0])) {
                AppendWord(key, x);
                continue;
            }
            partnerCheck = true;
        }
        if (!partnerCheck) {
            const bool ordinalPrefix = InWordList(kOrdinalPrefixes, x) && words.empty();
            if (InWordList(record.NumberingCache().captionWords, x)) {
                if (ordinalPrefix) ordinalCounter = true;
                continue;
            }
            if (ordinalPrefix) {
                ordinalCounter = true;
                continue;
            }
            if (ordinalCounter) {
                ordinalCounter = false;
                if (InWordList(kCounterWords, record.NormString(x, true, "V"))) continue;
            }
            const std::string abbreviation = slash ? std::string() : AbbreviationIn(kWordRunAbbreviations, x);
            AppendWord(key, abbreviation.empty() ? record.NormString(x, true, "V") : abbreviation);
            continue;
        }
        // A series or new-series word looks for its partner in the next word.
        if (!words.empty() && InWordList(partners, FirstWord(words))) {
            TakeFirstWord(words);
            AppendWord(key, replacement);
        } else if (!words.empty() && seriesFlag) {
            std::string candidate = x;
            if (InWordList(kOutOfSeriesWords, LastWord(key))) {
                DropLastWord(key);
                candidate = "HORS SER";
            }
            seriesFlag = false;
            if (candidate.size() == 1)
                AppendWord(key, candidate);
            else
                pendingSeries = true;
        } else if (!words.empty() && outOfSeries) {
            outOfSeries = false;
            if (InWordList(kOutOfSeriesWords, LastWord(key))) {
                DropLastWord(key);
                AppendWord(key, "HORS SER");
            } else {
                AppendWord(key, x);
            }
        } else if (!words.empty()) {
            AppendWord(key, x);
        } else {
            if (x.size() == 1)
                AppendWord(key, x);
            else if (seriesFlag && !InWordList(partners, x))
                pendingSeries = true;
            return;
        }
    }
}
