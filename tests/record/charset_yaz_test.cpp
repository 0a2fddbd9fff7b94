// Real MARC-8 records against yaz-marcdump's conversion of the same files
// (yaz-marcdump -f MARC-8 -t UTF-8 -o marc FILE, kept beside each file as
// FILE.yaz-utf8), field by field, and back to MARC-8.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "record/charset/marc8_text.h"
#include "record/charset/record_double_width.h"
#include "record/model/utf8_marc_record.h"

namespace {

struct YazField {
    std::string tag, data;
};
struct Rec {
    std::string leader;
    std::vector<YazField> fields;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::size_t Number(const std::string& s, std::size_t pos, std::size_t len) {
    std::size_t n = 0;
    for (std::size_t i = pos; i < pos + len && i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::string::npos;
        n = n * 10 + static_cast<std::size_t>(s[i] - '0');
    }
    return n;
}

// A plain ISO 2709 reader, enough for these files.
std::vector<Rec> ReadIso2709Records(const std::string& path) {
    std::string s = Slurp(path);
    std::vector<Rec> out;
    std::size_t p = 0;
    while (p + 24 <= s.size()) {
        std::size_t len = Number(s, p, 5), base = Number(s, p + 12, 5);
        if (len == std::string::npos || base == std::string::npos || len < 24) break;
        std::string r = s.substr(p, len);
        Rec rec{r.substr(0, 24), {}};
        for (std::size_t d = 24; d + 12 <= r.size() && r[d] != 0x1E; d += 12) {
            std::size_t fl = Number(r, d + 3, 4), fo = Number(r, d + 7, 5);
            if (fl == std::string::npos || fo == std::string::npos) break;
            std::string data = base + fo < r.size() ? r.substr(base + fo, fl) : "";
            if (!data.empty() && data.back() == 0x1E) data.pop_back();
            rec.fields.push_back({r.substr(d, 3), data});
        }
        out.push_back(rec);
        p += len;
    }
    return out;
}

std::string Path(const std::string& name) {
    return std::string(DARO_FIXTURES_DIR) + "/marc8/records/" + name;
}

// yaz writes the ligature and double tilde as the double-width marks; the record
// holds half pairs unless the double-width option is on, as it is for this compare.
std::string ToUtf8AsYaz(const std::string& marc8) {
    std::string out;
    bool error = false;
    TranslateMarc8TextToUtf8(marc8, 'M', out, error);
    return AdjustDoubleHalfDiacriticsText(out, true, [](const std::string&) { return false; });
}

const char* const kYazCompareFiles[] = {
    "evergreen-hebrew.marc", "evergreen-lul_fre_100.mrc", "marc-perl-cjk1.marc",
    "marc-perl-cjk2.marc", "marc-perl-cjk3.marc", "marc-perl-cjk4.marc",
    "marc-perl-cyrillic.marc", "marc-perl-farsi.marc", "marc-perl-hebrew1.marc",
    "marc-perl-hebrew2.marc", "marc-perl-hebrew3.marc", "marc-perl-hebrew4.marc",
    "marc4j-brkrtest.mrc", "marc4j-chabon-loc.mrc", "marc4j-chinese_mangled_multibyte.mrc",
    "marc4j-cyrillic_capital_e.mrc", "marc4j-diacritic4.mrc",
    "marc4j-greekmissingcharsetchange.mrc", "marc4j-incomplete_esc_seq.mrc",
    "marc4j-loongboonmee.mrc", "marc4j-selectedRecs.mrc", "marc4j-u335.mrc",
    "pymarc-bad_eacc_encoding.dat", "pymarc-bad_marc8_escape.dat", "pymarc-marc8.dat",
    "ruby-marc-escaped_character_reference.marc8.marc",
};

// Records where the two conversions part, by file: all are records whose MARC-8 is
// undefined somewhere (the first four reasons) or where this program decides on
// purpose (the last three).
const std::map<std::string, std::string> kKnownDifferences = {
    {"marc4j-chinese_mangled_multibyte.mrc",
     "record 1 (31 fields): ASCII punctuation and cut characters inside EACC runs: skipped "
     "(and told) up to the next EACC character, where yaz keeps some of them or re-aligns elsewhere"},
    {"marc4j-incomplete_esc_seq.mrc",
     "record 1 (6 fields): EACC runs out of step and escape sequences cut at the end of the "
     "field: skipped and told; yaz re-aligns elsewhere, and drops the subfield code after a cut escape"},
    {"pymarc-bad_marc8_escape.dat",
     "record 1 (8 fields): the unknown escape ESC t: its escape octet skipped (and told) and "
     "the rest of the subfield read in the set in force; yaz drops the whole subfield"},
    {"marc4j-greekmissingcharsetchange.mrc",
     "record 1 (4 fields): ASCII punctuation inside a Greek run, which Basic Greek lacks: "
     "dropped (and told), yaz reads it as ASCII; record 2 (4 fields): &#x...; references, which are "
     "read as their characters (yaz leaves them and puts the acute on the '&')"},
    {"ruby-marc-escaped_character_reference.marc8.marc",
     "record 1, 260: the reference &#xFFFD; is read as U+FFFD (yaz leaves it)"},
    {"marc4j-diacritic4.mrc",
     "record 1, two 500 fields: a lone ligature half: kept as U+FE20/U+FE21; yaz writes "
     "U+0361 for the first and drops the second"},
    {"marc4j-cyrillic_capital_e.mrc",
     "records 1 and 2, two 880 fields each: ESC ( N stands right before a delimiter; its set "
     "holds in the next subfield (\xD1\x81\xD0\xBC\xD0\xBE), yaz reads that subfield as ASCII (SMO)"},
};

TEST(CharsetYaz, MarcRecordsConvertAsYazDoes) {
    int records = 0, fields = 0;
    for (const char* file : kYazCompareFiles) {
        std::vector<Rec> mine = ReadIso2709Records(Path(file));
        std::vector<Rec> yaz = ReadIso2709Records(Path(std::string(file) + ".yaz-utf8"));
        ASSERT_EQ(mine.size(), yaz.size()) << file;
        std::set<int> differing;
        for (std::size_t r = 0; r < mine.size(); ++r) {
            // A record coded as Unicode is read as UTF-8 and not converted.
            if (mine[r].leader[9] == 'a') continue;
            ++records;
            ASSERT_EQ(mine[r].fields.size(), yaz[r].fields.size()) << file << " " << r + 1;
            for (std::size_t i = 0; i < mine[r].fields.size(); ++i) {
                const YazField& f = mine[r].fields[i];
                ++fields;
                std::string out = f.tag >= "005" && f.tag <= "008" ? f.data : ToUtf8AsYaz(f.data);
                if (out == yaz[r].fields[i].data) continue;
                differing.insert(static_cast<int>(r + 1));
                if (!kKnownDifferences.count(file))
                    ADD_FAILURE() << file << " record " << r + 1 << " field " << f.tag;
            }
        }
        if (kKnownDifferences.count(file)) {
            EXPECT_FALSE(differing.empty()) << file << " no longer differs: update the list";
        }
    }
    EXPECT_EQ(records, 165);
    EXPECT_EQ(fields, 3700);
}

TEST(CharsetYaz, MarcRecordsComeBackFromUtf8) {
    // Back to MARC-8, every convertible field reads as the same UTF-8 again; most
    // come back byte for byte. The others differ only in where escape sequences
    // stand (blanks and punctuation kept inside a Hebrew or Cyrillic run, or left
    // for ASCII, as the record happened to be written), in G0 extended Cyrillic
    // written as G1, and in EACC 0x21 0x23 0x21 written as 0x21 0x23 0x20 (the lower
    // code of the ideographic space).
    int same = 0, equivalent = 0;
    for (const char* file : kYazCompareFiles) {
        for (const Rec& rec : ReadIso2709Records(Path(file))) {
            if (rec.leader[9] == 'a') continue;
            for (const YazField& f : rec.fields) {
                if (f.tag <= "009") continue;
                std::string utf8;
                bool error = false;
                TranslateMarc8TextToUtf8(f.data, 'M', utf8, error);
                if (error) continue;  // undefined MARC-8 (the list above)
                std::string back, recordSets, fieldSets;
                for (std::size_t p = 0; p < utf8.size();) {
                    std::size_t q = utf8.find('\x1F', p + 1);
                    if (q == std::string::npos) q = utf8.size();
                    std::string piece;
                    bool changed = false, pieceError = false;
                    TranslateUtf8TextToMarc8(f.tag, utf8.substr(p, q - p), 'M', piece, changed,
                                             pieceError, recordSets, fieldSets);
                    // Only a character that came from a reference lacks a MARC-8 form.
                    EXPECT_TRUE(!pieceError || f.data.find("&#x") != std::string::npos)
                        << file << " " << f.tag;
                    back += piece;
                    p = q;
                }
                if (back == f.data) {
                    ++same;
                    continue;
                }
                ++equivalent;
                std::string again;
                TranslateMarc8TextToUtf8(back, 'M', again, error);
                EXPECT_EQ(again, utf8) << file << " " << f.tag;
            }
        }
    }
    std::cout << same << " fields back byte for byte, " << equivalent << " with other escapes\n";
    EXPECT_GT(same, 20 * equivalent);
}

std::vector<std::string> RawRecords(const std::string& path) {
    std::string s = Slurp(path);
    std::vector<std::string> out;
    for (std::size_t p = 0; p < s.size();) {
        std::size_t end = s.find('\x1D', p);
        if (end == std::string::npos) break;
        out.push_back(s.substr(p, end + 1 - p));
        p = end + 1;
    }
    return out;
}

// The fields as tag, indicators and text; a 066 (the MARC-8 sets used), which the
// conversion to UTF-8 removes and yaz keeps, is left out. Texts are compared in the
// decomposed form that a record loaded in UTF-8 is given (a converted MARC-8 record
// keeps the precomposed letters of the Cyrillic set, such as U+0439).
std::vector<std::string> ComparedFields(Utf8MarcRecordClass& r) {
    std::vector<std::string> out;
    if (r.FldMoveFirst(true)) {
        do {
            bool changed = false;
            if (r.FldTag() != "066")
                out.push_back(r.FldTag() + r.FldInd() + r.DecomposeUnicodeCharactersInString(r.FldText(), changed));
        } while (r.FldMoveNext(true));
    }
    return out;
}

TEST(CharsetYaz, RecordObjectReadsMarc8AsYazConverts) {
    // The same through the record object: each MARC-8 record read (and so converted)
    // with the double-width marks on, against yaz's record read as UTF-8.
    int compared = 0;
    for (const char* file : kYazCompareFiles) {
        if (kKnownDifferences.count(file)) continue;
        std::vector<std::string> mine = RawRecords(Path(file));
        std::vector<std::string> yaz = RawRecords(Path(std::string(file) + ".yaz-utf8"));
        ASSERT_EQ(mine.size(), yaz.size()) << file;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            if (mine[i].size() < 10 || mine[i][9] == 'a') continue;
            Utf8MarcRecordClass a, b;
            a.SetUseDoubleWidthDiacritics(true);
            b.SetUseDoubleWidthDiacritics(true);
            a.SetMarcRecordIn(mine[i]);
            std::string other = yaz[i];
            other[9] = 'a';  // yaz leaves Leader/09 as it was
            b.SetMarcRecordIn(other);
            EXPECT_EQ(a.Leader()[9], 'a');
            EXPECT_EQ(ComparedFields(a), ComparedFields(b)) << file << " record " << i + 1;
            ++compared;
        }
    }
    // The records of the files without known differences (the bad EACC record agrees now,
    // and the 20 Hebrew records, whose undefined 0x7F is dropped as yaz drops it).
    EXPECT_EQ(compared, 154);
}

}  // namespace
