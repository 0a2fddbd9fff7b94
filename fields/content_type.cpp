/*
 * Works out one content type for a bibliographic record and, for one of the two entry points,
 * writes it to a 336. Both go through Derive, so the term returned and the term written follow the
 * same rules. ReadFacts makes one pass over the fields; Derive then widens the 300 texts with
 * notes and 008 codes, uses them to sort the 007s into those of the item and those of its
 * accompanying material, and hands the item's 007s to Add336ContentType. That choice rests first
 * on Leader/06, and a result of "other" is looked at once more for microforms.
 */
#include "fields/content_type.h"

#include <vector>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

bool Has(const std::string& text, const char* part) { return InStrNoCase(text, part) > 0; }

bool HasAny(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (Has(text, p)) return true;
    return false;
}

// A missing character, '\0', belongs to no set, so data too short for a position fails the test.
bool OneOf(char c, const char* set) { return c != '\0' && std::string(set).find(c) != std::string::npos; }

// Positions past the end give '\0' instead of an invalid read, which lets callers ask for any
// position of a short 006, 007 or 008.
char First(const std::string& text, size_t at = 0) { return at < text.size() ? text[at] : '\0'; }

// What the derivation reads of the record, gathered once.
struct RecordFacts {
    char type = '\0';    // Leader/06
    std::string level;   // Leader/06-07
    std::string data008;  // 40 blanks without a 008
    std::string gmd;
    bool has300 = false, has305 = false, has337 = false;
    std::string a300, b300, c300, e300;
    // These flags tell a missing subfield from an empty one: Derive searches $c or $b for a "+"
    // when $e is absent, not when it is merely empty.
    bool hasA300 = false, hasB300 = false, hasC300 = false, hasE300 = false;
    std::string text300, norm300;
    // The 500 notes are kept twice, as written for the "accompanied by" test and normalized for
    // the sound file test; norm5xx holds the 500s again among the other 5XX fields.
    std::vector<std::string> text500, norm500, norm5xx, norm655;
    bool has525a = false, has533a = false;
    std::string text525;
    // Also "" when a 337 has no $a, so has337 must be asked to know whether the field exists.
    std::string first337a;  // normalized, "" when none
    std::vector<std::string> data006, data007;
};

std::string SubfieldsText(const FieldView& f) {
    std::string text;
    for (const SubfieldView s : f.Subfields()) text += kDelim + std::string(s.Code) + std::string(s.Text);
    return text;
}

// Matched against the whole normalized $h, not parts of it. Variants and misspellings lead to the
// one form the later comparisons expect, as "DVD" to "VIDEORECORDING"; the three rows for print
// give "", the same as having no $h.
const char* const kGmdRows[][2] = {
    {"BILDMATERIAL", "GRAPHIC"}, {"FLASH CARD", "GRAPHIC"}, {"PICTURE", "GRAPHIC"}, {"POSTER", "GRAPHIC"},
    {"TRANSPARENCY", "GRAPHIC"}, {"BILDTONTRAGER", "VIDEORECORDING"}, {"BLU RAY DISC", "VIDEORECORDING"},
    {"BLU RAY VIDEO DISC", "VIDEORECORDING"}, {"BLURAY VIDEO DISC", "VIDEORECORDING"}, {"DVD", "VIDEORECORDING"},
    {"DVD VIDEORECORDING", "VIDEORECORDING"}, {"ENREGISTREMENT VIDEO", "VIDEORECORDING"},
    {"IMAGES ANIMEES", "VIDEORECORDING"}, {"VIDEO RECORDING", "VIDEORECORDING"}, {"VIDEODISC", "VIDEORECORDING"},
    {"VIDEOGRABACION", "VIDEORECORDING"}, {"VIDEOPOSNETEK", "VIDEORECORDING"},
    {"VIDEORECORDING DVD", "VIDEORECORDING"}, {"CD", "SOUND RECORDING"}, {"COMPACT DISC", "SOUND RECORDING"},
    {"ENREGISTREMENT SONORE", "SOUND RECORDING"}, {"PERFORMED MUSIC", "SOUND RECORDING"},
    {"PHONODISC", "SOUND RECORDING"}, {"PHONORECORD", "SOUND RECORDING"}, {"PHONOTAPE", "SOUND RECORDING"},
    {"PHONOTAPE CASSETTE", "SOUND RECORDING"}, {"SOUND RECORDING CD", "SOUND RECORDING"},
    {"TONTRAGER", "SOUND RECORDING"}, {"EKELTRONISCHE RESSOURCE", "ELECTRONIC RESOURCE"},
    {"EKELTRONISK RESSURS", "ELECTRONIC RESOURCE"}, {"ELECTRONIC BOOK", "ELECTRONIC RESOURCE"},
    {"ELECTRONIC JOURNAL", "ELECTRONIC RESOURCE"}, {"ELECTRONIC RECORD", "ELECTRONIC RESOURCE"},
    {"ELECTRONIC REFERENCE", "ELECTRONIC RESOURCE"}, {"ELECTRONIC REFERNCE", "ELECTRONIC RESOURCE"},
    {"ELECTRONIC REPRODUCTION", "ELECTRONIC RESOURCE"}, {"ELECTRONIC RESORUCE", "ELECTRONIC RESOURCE"},
    {"ELECTRONIC RESORURCE", "ELECTRONIC RESOURCE"}, {"ELECTRONIC RESOUCE", "ELECTRONIC RESOURCE"},
    {"ELECTRONIC RESOURCE VIDEO", "ELECTRONIC RESOURCE"}, {"ELEKTRONISCHE DATEN", "ELECTRONIC RESOURCE"},
    {"ELEKTRONISCHE MIDDELEN", "ELECTRONIC RESOURCE"}, {"ELEKTRONISCHE RESSOURCE", "ELECTRONIC RESOURCE"},
    {"ELEKTRONISK RESSURS", "ELECTRONIC RESOURCE"}, {"RECURSO ELECTRONICO", "ELECTRONIC RESOURCE"},
    {"RESSOURCE ELECTRONIQUE", "ELECTRONIC RESOURCE"}, {"MICROFICHE", "MICROFORM"}, {"MIKROFORM", "MICROFORM"},
    {"SLIDE SET", "SLIDE"}, {"SLIDES", "SLIDE"}, {"TEXT LARGE PRINT", ""}, {"TEXTE IMPRIME", ""},
    {"TEXTO IMPRESO", ""},
};

std::string NormaliseGmd(const std::string& normalized) {
    for (const auto& row : kGmdRows)
        if (normalized == row[0]) return row[1];
    // A text without a row passes unchanged, so forms such as "MICROFORM" need no row of their
    // own.
    return normalized;
}

// For 008, 245, 300, 337, 525 and 533 the first field counts and repeats are ignored; 006, 007,
// 5XX and 655 are all gathered in record order, which matters where the first deciding 007 wins.
RecordFacts ReadFacts(Utf8MarcRecordClass& record) {
    RecordFacts f;
    f.type = First(record.GetLeaderValue(6, 1));
    f.level = record.GetLeaderValue(6, 2);
    f.data008 = std::string(40, ' ');
    bool seen008 = false, seen245 = false, seen525 = false, seen533 = false;
    auto norm = [&](const std::string& text) { return record.NormString(text, true, "V"); };
    for (const FieldView field : record.Fields()) {
        const std::string tag(field.Tag());
        if (tag == "006") f.data006.emplace_back(field.ControlData());
        else if (tag == "007") f.data007.emplace_back(field.ControlData());
        else if (tag == "008" && !seen008) {
            seen008 = true;
            f.data008 = std::string(field.ControlData());
        } else if (tag == "245" && !seen245) {
            seen245 = true;
            for (const SubfieldView s : field.Subfields())
                if (s.Code == "h") {
                    f.gmd = NormaliseGmd(norm(std::string(s.Text)));
                    break;
                }
        } else if (tag == "300" && !f.has300) {
            f.has300 = true;
            f.text300 = SubfieldsText(field);
            f.norm300 = norm(f.text300);
            for (const SubfieldView s : field.Subfields()) {
                const std::pair<const char*, std::pair<bool*, std::string*>> wanted[] = {
                    {"a", {&f.hasA300, &f.a300}}, {"b", {&f.hasB300, &f.b300}},
                    {"c", {&f.hasC300, &f.c300}}, {"e", {&f.hasE300, &f.e300}}};
                // The flag is tested before storing, so the first subfield of each code is kept
                // and a repeated $a does not replace it.
                for (const auto& [code, target] : wanted)
                    if (s.Code == code && !*target.first) {
                        *target.first = true;
                        *target.second = std::string(s.Text);
                    }
            }
        } else if (tag == "305") {
            f.has305 = true;
        } else if (tag == "337" && !f.has337) {
            f.has337 = true;
            for (const SubfieldView s : field.Subfields())
                if (s.Code == "a") {
                    f.first337a = norm(std::string(s.Text));
                    break;
                }
        } else if (tag == "525" && !seen525) {
            seen525 = true;
            for (const SubfieldView s : field.Subfields()) f.has525a = f.has525a || s.Code == "a";
            f.text525 = SubfieldsText(field);
        } else if (tag == "533" && !seen533) {
            seen533 = true;
            for (const SubfieldView s : field.Subfields()) f.has533a = f.has533a || s.Code == "a";
        } else if (tag == "655") {
            f.norm655.push_back(norm(SubfieldsText(field)));
        }
        // This test and the next stand outside the chain above: a 500 must reach both of its
        // lists, and a 525 or 533 already handled there must still enter norm5xx.
        if (tag == "500") {
            f.text500.push_back(SubfieldsText(field));
            f.norm500.push_back(norm(f.text500.back()));
        }
        if (First(tag) == '5') f.norm5xx.push_back(norm(SubfieldsText(field)));
    }
    return f;
}

char Position008(const RecordFacts& f, size_t at) { return First(f.data008, at); }

// First test of a 007: its category letter against Leader/06 and the GMD. With Leader/06 "j", a
// 007 beginning "s" is accepted here without a look at the 300. Letters without a case, "m" among
// them, are left to the word test.
bool CategoryFrom007(const RecordFacts& f, const std::string& d, bool flag305) {
    switch (First(d)) {
        case 'a': return OneOf(f.type, "ef");
        case 'c': return f.gmd.find("ELECTRONIC RESOURCE") != std::string::npos;
        case 'g': return Has(f.gmd, "filmstrip");
        case 'h': return Has(f.gmd, "microf");
        case 'k': return Has(f.gmd, "picture") || Has(f.gmd, "graphic");
        case 's': return flag305 || OneOf(f.type, "ij");
        case 't': return f.type == 'a';
        case 'v': return f.type == 'g' || f.gmd.find("VIDEO") != std::string::npos;
        default: return false;
    }
}

// Second test of a 007: words in t, the extent or accompanying text, and for "a" and "c" also in
// u, the further details. One word may support several categories; "disc" fits "c", "s" and "v".
bool CategoryFromExtentWords(Utf8MarcRecordClass& record, const std::string& d, const std::string& t,
                             const std::string& u) {
    // The blanks on both sides make CD match as a whole word, also at the start or end of the
    // text, and not inside a longer word.
    auto wordCd = [&] { return (" " + record.NormString(t, true, "V") + " ").find(" CD ") != std::string::npos; };
    switch (First(d)) {
        case 'a': return HasAny(t, {"map", "atlas"}) || Has(u, "map");
        case 'c':
            return HasAny(t, {"computer dis", "disc", "disk", "computer las", "dvd"}) || wordCd() || Has(u, "digital") ||
                   u.find("PDF") != std::string::npos;
        case 'g': return HasAny(t, {"slide", "filmstrip", "fr.", "frame", "transparency"});
        case 'h': return Has(t, "microf");
        case 'k':
            return HasAny(t, {"poster", "picture", "graphic", "chart", "drawing", "program", "decal", "post card",
                              "postcard", "print", "sheet", "photograph", "album"});
        case 'm': return HasAny(t, {"dvd", "film"});
        case 's': return HasAny(t, {"sound", "audio", "dvd", "cassette", "disc", "disk"}) || wordCd();
        case 'v': return HasAny(t, {"video", "dvd", "cassette", "disc", "disk"}) || wordCd();
        default: return false;
    }
}

// In the 300 the words may stand anywhere; a 500 counts only if its normalized text starts with a
// digit from 1 to 9, as a statement of quantity does.
bool HasSoundFileNote(const RecordFacts& f) {
    if (f.norm300.find("SOUND FILE") != std::string::npos) return true;
    for (const std::string& n : f.norm500) {
        YieldToEvents();
        if (n.find("SOUND FILE") != std::string::npos && OneOf(First(n), "123456789")) return true;
    }
    return false;
}

bool IsTactileResource(const RecordFacts& f) {
    if (Has(f.gmd, "BRAILLE")) return true;
    // The form of item sits at 008/23 for these record types and at 008/29 for the types in the
    // next test.
    if (OneOf(f.type, "acdpt") && Position008(f, 23) == 'f') return true;
    if (OneOf(f.type, "efk") && Position008(f, 29) == 'f') return true;
    // A 006 repeats the 008 positions from 18 on, starting at its own position 1, so the offset is
    // 17: 006/06 answers to 008/23 and 006/12 to 008/29. The type is taken from the 006 itself,
    // not from the leader.
    for (const std::string& d : f.data006)
        if ((OneOf(First(d), "acdpt") && First(d, 6) == 'f') || (OneOf(First(d), "efk") && First(d, 12) == 'f'))
            return true;
    // Comparing from position 0 is valid even for an empty 007, which simply differs from "tc".
    for (const std::string& d : f.data007)
        if (d.compare(0, 2, "tc") == 0) return true;
    return false;
}

bool ThreeDimensionalNote(const std::vector<std::string>& norms) {
    for (const std::string& n : norms) {
        // Padding makes the match a whole-word one at either end of the note too.
        const std::string padded = " " + n + " ";
        if (padded.find(" 3 D ") != std::string::npos || padded.find(" 3D ") != std::string::npos) return true;
    }
    return false;
}

// Returns 1 for a two-dimensional moving image, 2 for a three-dimensional one, 3 for a still image
// and 0 when nothing decides. The first 007 with a deciding letter wins; without one the order is
// 008/33, the words of the 300, then the GMD.
int MovingImageKind(const RecordFacts& f, const std::vector<std::string>& items) {
    for (const std::string& d : items) {
        switch (First(d)) {
            case 'g':
            case 'k': return 3;
            case 'm': return First(d, 4) == 'c' ? 2 : 1;
            case 'v': return ThreeDimensionalNote(f.norm5xx) || ThreeDimensionalNote(f.norm655) ? 2 : 1;
            default: break;
        }
    }
    // 008/33 is read only for Leader/06 "g"; a form in neither list falls through to the 300 text.
    if (f.type == 'g') {
        const char form = Position008(f, 33);
        if (OneOf(form, "fiklnopst")) return 3;
        if (form == 'm' || form == 'v') return 1;
    }
    if (HasAny(f.text300, {"cassette", "reel", "disc"})) return 1;
    return f.gmd == "VIDEORECORDING" ? 1 : 0;
}

struct ContentType {
    std::string Term, Code;
};

ContentType Add336ContentType(const RecordFacts& f, const std::vector<std::string>& items) {
    const bool tactile = IsTactileResource(f);
    switch (f.type) {
        case 'a':
        case 't':
            // Tested before the illustration statements, so a braille book with "all ill." in 300
            // $b remains tactile text.
            if (tactile) return {"tactile text", "tct"};
            if (Has(f.b300, "all ill") || Has(f.b300, "chiefly ill")) return {"still image", "sti"};
            if (Has(f.b300, "all map") || Has(f.b300, "chiefly map")) return {"cartographic image", "cri"};
            return {"text", "txt"};
        case 'c':
        case 'd': return tactile ? ContentType{"tactile notated music", "tcm"} : ContentType{"notated music", "ntm"};
        case 'e':
        case 'f': {
            bool globe = false;
            for (const std::string& d : items) globe = globe || d.compare(0, 2, "aa") == 0;
            if (globe)
                return tactile ? ContentType{"cartographic tactile three-dimensional form", "crn"}
                               : ContentType{"cartographic three-dimensional form", "crf"};
            return tactile ? ContentType{"cartographic tactile image", "crt"} : ContentType{"cartographic image", "cri"};
        }
        case 'g':
        case 'k': {
            if (tactile) return {"tactile image", "tci"};
            switch (MovingImageKind(f, items)) {
                case 1: return {"two-dimensional moving image", "tdi"};
                // The one term here without a code; Add33XFields then writes no $b.
                case 2: return {"three-dimensional moving image", ""};
                case 3: return {"still image", "sti"};
                default:
                    // Undecided images count as still unless 300 $a contains "film" in lower case;
                    // unlike Has, this search minds the case.
                    return f.hasA300 && f.a300.find("film") != std::string::npos
                               ? ContentType{"two-dimensional moving image", "tdi"}
                               : ContentType{"still image", "sti"};
            }
        }
        case 'i': {
            // The length check comes first because substr throws when its start lies beyond the
            // end. An "s" in either position gives sounds, any other non-blank character spoken
            // word: "h " gives spoken word. Two blanks, as when there is no 008, give "other".
            const std::string sound = f.data008.size() >= 32 ? f.data008.substr(30, 2) : std::string();
            if (sound.find('s') != std::string::npos) return {"sounds", "snd"};
            if (sound.find_first_not_of(' ') != std::string::npos) return {"spoken word", "spw"};
            return {"other", "xxx"};
        }
        case 'j': return {"performed music", "prm"};
        case 'm':
            // The program code in 008/26 outranks a sound file note.
            if (Position008(f, 26) == 'b') return {"computer program", "cop"};
            if (HasSoundFileNote(f)) return {"spoken word", "spw"};
            return {"computer dataset", "cod"};
        case 'o':
        case 'p': return {"other", "xxx"};
        case 'r': return tactile ? ContentType{"tactile three-dimensional form", "tcf"} : ContentType{"three-dimensional form", "tdf"};
        default: return {"unspecified", "zzz"};
    }
}

bool CountsAsMicroform(const RecordFacts& f, const std::vector<std::string>& items) {
    // A 337 settles the question alone, whatever the GMD or the 007s say; only the first 337's
    // first $a is read.
    if (f.has337) return f.first337a == "MICROFORM";
    if (f.gmd == "MICROFORM") return true;
    // Another specific GMD rules a microform out before the 007 is asked. A GMD not listed here,
    // or none, leaves the decision to the first 007 kept for the item.
    for (const char* g : {"COMPUTER FILE", "ELECTRONIC RESOURCE", "FILMSTRIP", "MICROFORM", "MICROSCOPE SLIDE",
                          "MOTION PICTURE", "SLIDE", "SOUND RECORDING", "VIDEORECORDING"})
        if (f.gmd == g) return false;
    return !items.empty() && First(items.front()) == 'h';
}

// The content type, with "other" of a microform read as text; false when a 007 fits
// neither the item nor its accompanying material.
bool Derive(Utf8MarcRecordClass& record, ContentType& result) {
    const RecordFacts f = ReadFacts(record);
    // Working copies, since the steps below move or add text. The 007 loop reads these three,
    // while Add336ContentType still sees the unchanged 300 texts in f.
    std::string extent = f.a300, details = f.b300, accompanying = f.e300;
    bool flag305 = false;
    if (f.has300) {
        // Without a $e the accompanying material may follow a "+" in another subfield. A $c of "28
        // cm + 1 CD" yields "1 CD"; $b is searched only when $c is missing too, and is then cut at
        // the "+" so that the companion's words do not describe the item.
        if (!f.hasE300 && f.hasC300) {
            const size_t plus = f.c300.find('+');
            if (plus != std::string::npos) accompanying = TrimBlanks(f.c300.substr(plus + 1));
        } else if (!f.hasE300 && !f.hasC300) {
            const size_t plus = f.b300.find('+');
            if (plus != std::string::npos) {
                details = f.b300.substr(0, plus);
                accompanying = TrimBlanks(f.b300.substr(plus + 1));
            }
        }
    } else {
        // A 305 counts only in the absence of a 300; it lets any 007 beginning "s" pass as the
        // item's.
        flag305 = f.has305;
    }
    // The word "microform" put in here, or for a 533 further down, lets a 007 beginning "h" match
    // through "microf" even if the 300 does not mention the form.
    auto formOfItem = [&](char form) {
        if (OneOf(form, "abc")) extent += " microform";
        else if (OneOf(form, "oqs")) extent += " electronic resource";
    };
    if (OneOf(f.type, "acdp")) formOfItem(Position008(f, 23));
    // The form is at 008/22 for these levels. The size check is needed because find would also
    // accept an empty or one-character level as part of the list.
    if (f.level.size() == 2 && std::string("ab ai as").find(f.level) != std::string::npos) formOfItem(Position008(f, 22));
    for (const std::string& note : f.text500)
        if (Has(note, "accompanied by") && note.size() < 300) accompanying += " " + note;
    if (f.has525a) extent += f.text525;
    if (f.has533a) extent += " microform";

    std::vector<std::string> items;
    bool unmatched = false;
    // Each 007 is kept for the item, dropped as the companion's, or marked unmatched. For a book
    // of "300 p." with $e "1 CD", a 007 beginning "s" fails the leader test, fits the accompanying
    // text and not the extent, and is dropped, so the book stays "text".
    for (const std::string& d : f.data007) {
        if (CategoryFrom007(f, d, flag305)) {
            items.push_back(d);
        } else if (CategoryFromExtentWords(record, d, accompanying, "")) {
            const bool alsoItem = CategoryFromExtentWords(record, d, extent, details);
            // A 007 that fits both texts is kept for the item, except a video 007 on a performed
            // music record with video named as accompanying: there "disc" in the extent would
            // otherwise claim it for the sound disc.
            if (alsoItem && !(First(d) == 'v' && f.type == 'j' && Has(accompanying, "video"))) items.push_back(d);
        } else if (CategoryFromExtentWords(record, d, extent, details)) {
            items.push_back(d);
        } else {
            unmatched = true;
        }
    }
    // One unmatched 007 is enough to give up, even if others fitted. The exception is an
    // electronic resource with a sound file note, where the unmatched 007 is ignored.
    if (unmatched && !(f.gmd == "ELECTRONIC RESOURCE" && HasSoundFileNote(f))) return false;
    result = Add336ContentType(f, items);
    // "Other" can come from Leader/06 "i", "o" or "p"; no other term is changed here.
    if (record.NormString(result.Term, true, "V") == "OTHER" && CountsAsMicroform(f, items)) result = {"text", "txt"};
    return true;
}

}  // namespace

std::string DeriveContentType(Utf8MarcRecordClass& record, std::string& code) {
    ContentType type;
    code.clear();
    if (!Derive(record, type)) return "";
    code = type.Code;
    return type.Term;
}

// The record is not touched until Derive has succeeded. An existing 336 is not looked for, so the
// caller must choose records without one.
void Add33XFields(Utf8MarcRecordClass& record, bool wantCodes) {
    ContentType type;
    if (!Derive(record, type)) return;
    std::string text = kDelim + "a" + type.Term;
    if (wantCodes && !type.Code.empty()) text += kDelim + "b" + type.Code;
    text += kDelim + "2rdacontent";
    RecordCursorGuard guard(record);
    record.FldAdd("336", "  ", text);
}
