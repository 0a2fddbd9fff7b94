// The fixed-field loaders of the older table layout. Its tables do not list the positions
// of the Leader, 007 and 008: the positions are built in here as definition strings
// ("name position length value-type" items joined by "//", positions 0-based), and the
// tables give, for each named position, its codes as "MaxCodes" and keys "0" to n - 1.

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/table_text.h"

namespace {

// Where a list's codes are: the format's marcfix file, the supplementary file, one chosen
// by the layout version, or the country and language files.
enum class ValueFile { Fix, Sup, ByVersion, Country, Language };

// An item such as "ComputerImageBitDepth 6 3 8" names the section that holds the codes, then gives
// position 6, length 3 and value type 8; it is stored at position 7, counted from 1. The pointer
// refers to a string literal, so copies of the struct stay valid.
struct DefinitionList {
    ValueFile file;
    const char* items;
};

// A category can have several lists because its positions take their codes from different files.
// They are loaded one after another into the same entry.
struct CategoryLists {
    char category;
    std::vector<DefinitionList> lists;
};

// The tables are static and built on the first call, so the reference stays valid afterwards and
// ReadTagTablesVoyagerBib007 can keep a pointer into the result.
const std::vector<CategoryLists>& Lists007(bool before1999) {
    static const std::vector<CategoryLists> common = {
        {'a', {{ValueFile::Fix, "MapMaterial 1 1 1//MapAspect 2 1 1//MapColor 3 1 1//MapMedium 4 1 1//"
                                "MapReproduction 5 1 1//MapDetails 6 1 1//MapPosNeg 7 1 1"}}},
        {'c', {{ValueFile::Fix, "ComputerMaterial 1 1 1//ComputerReproduction 2 1 1//ComputerColor 3 1 1//"
                                "ComputerDimensions 4 1 1//ComputerSound 5 1 1"},
               {ValueFile::ByVersion, "ComputerImageBitDepth 6 3 8//ComputerFileFormats 9 1 1//"
                                      "ComputerQATarget 10 1 1//ComputerAntecedent 11 1 1//"
                                      "ComputerCompression 12 1 1//ComputerReformattingQuality 13 1 1"}}},
        {'d', {{ValueFile::Fix, "GlobeMaterial 1 1 1//GlobeAspect 2 1 1//GlobeColor 3 1 1//GlobeMedium 4 1 1//"
                                "GlobeReproduction 5 1 1"}}},
        {'f', {{ValueFile::ByVersion, "TacMaterial 1 1 1//TacBrailleWriting 3 2 2//TacContraction 5 1 1//"
                                      "TacBrailleMusic 6 3 2//TacSpecPhysicalChar 9 1 1"}}},
        {'g', {{ValueFile::Fix, "ProjGraphMaterial 1 1 1//ProjGraphAspect 2 1 1//ProjGraphColor 3 1 1//"
                                "ProjGraphEmulsion 4 1 1//ProjGraphSound 5 1 1//ProjGraphMedium 6 1 1//"
                                "ProjGraphDimensions 7 1 1//ProjGraphSupport 8 1 1"}}},
        {'h', {{ValueFile::Fix, "MicroformMaterial 1 1 1//MicroformAspect 2 1 1//MicroformPosNeg 3 1 1//"
                                "MicroformDimensions 4 1 1//MicroformRange 5 1 1//MicroformColor 9 1 1//"
                                "MicroformEmulsion 10 1 1//MicroformGeneration 11 1 1//MicroformBase 12 1 1"}}},
        {'k', {{ValueFile::Fix, "NonProjMaterial 1 1 1//NonProjAspect 2 1 1//NonProjColor 3 1 1//"
                                "NonProjPrimary 4 1 1//NonProjSecondary 5 1 1"}}},
        {'m', {{ValueFile::Fix, "MotionPicMaterial 1 1 1//MotionPicAspect 2 1 1//MotionPicColor 3 1 1//"
                                "MotionPicFormat 4 1 1//MotionPicSound 5 1 1//MotionPicMedium 6 1 1//"
                                "MotionPicDimensions 7 1 1//MotionPicConfiguration 8 1 1//"
                                "MotionPicElements 9 1 1//MotionPicPosNeg 10 1 1//MotionPicGeneration 11 1 1//"
                                "MotionPicBase 12 1 1//MotionPicCategories 13 1 1//MotionPicColorStock 14 1 1//"
                                "MotionPicDeterioration 15 1 1//MotionPicCompleteness 16 1 1"},
               {ValueFile::Sup, "MotionPicInspection 17 6 2"}}},
        {'o', {{ValueFile::ByVersion, "KitMaterial 1 1 1"}}},
        {'q', {{ValueFile::ByVersion, "NotatedMusicMaterialMaterial 1 1 1"}}},
        {'r', {{ValueFile::Sup, ""}}},  // the list depends on the version (below)
        {'s', {{ValueFile::Fix, "SoundMaterial 1 1 1//SoundAspect 2 1 1//SoundSpeed 3 1 1//"
                                "SoundPlaybackChannel 4 1 1//SoundGroove 5 1 1//SoundDimensions 6 1 1//"
                                "SoundTapeWidth 7 1 1//SoundTapeConfiguration 8 1 1//SoundKindOfDisc 9 1 1//"
                                "SoundKindOfMaterial 10 1 1//SoundKindOfCutting 11 1 1//"
                                "SoundPlaybackCharacter 12 1 1//SoundCapture 13 1 1"}}},
        {'t', {{ValueFile::Fix, "TextMaterial 1 1 1"}}},
        {'v', {{ValueFile::Fix, "VideoMaterial 1 1 1//VideoAspect 2 1 1//VideoColor 3 1 1//VideoFormat 4 1 1//"
                                "VideoSound 5 1 1//VideoMedium 6 1 1//VideoDimensions 7 1 1//VideoPlayback 8 1 1"}}},
        {'z', {{ValueFile::Fix, "UnspecifiedMaterial 1 1 1"}}},
    };
    // Copies the common table and replaces the empty list of category 'r'. The other categories
    // are the same for both versions; where only their file differs, ValueFile::ByVersion says so.
    auto withRemote = [](const char* remote) {
        std::vector<CategoryLists> lists = common;
        for (CategoryLists& c : lists)
            if (c.category == 'r') c.lists = {{ValueFile::Sup, remote}};
        return lists;
    };
    static const std::vector<CategoryLists> older = withRemote(
        "RemoteSMD 1 1 1//RemoteAspect 2 1 1//RemoteAltitude 3 1 1//RemoteAttitude 4 1 1//"
        "RemoteCloudCover 5 1 1//RemotePlatformConstruction 6 1 1//RemotePlatformUse 7 1 1//"
        "RemoteSensor 8 1 1//RemoteDataType 9 2 1");
    // This list has no item at position 2, and its codes are looked up under other section names
    // than those of the older list, though still in the supplementary file.
    static const std::vector<CategoryLists> newer = withRemote(
        "RemoteSensImageMaterial 1 1 1//RemoteSensImageAltitude 3 1 1//RemoteSensImageAttitude 4 1 1//"
        "RemoteSensImageCloud 5 1 1//RemoteSensImageConstruction 6 1 1//RemoteSensImageUse 7 1 1//"
        "RemoteSensImageSensor 8 1 1//RemoteSensImageData 9 2 1");
    return before1999 ? older : newer;
}

// One group for each 008 entry: the selector becomes AppliesTo, and the lists are loaded into that
// entry in the order given.
struct SelectorLists {
    const char* selector;
    std::vector<DefinitionList> lists;
};

// The common group has to stay first. MergeCommon008Mask walks the entries in the order they were
// added and gives up when it meets a single kind before the common entry. The vector is built anew
// at each call, as two of its items depend on the version.
std::vector<SelectorLists> Lists008(bool before1999) {
    return {
        {kCommonKinds,
         {{ValueFile::Sup, "DateEntered 0 6 2"},
          {ValueFile::Fix, "008PublicationStatus 6 1 1"},
          {ValueFile::Sup, "Date1 7 4 5//Date2 11 4 6"},
          {ValueFile::Country, "Country 15 3 1"},
          {ValueFile::Language, "Language 35 3 1"},
          {ValueFile::Fix, "008ModifiedRecord 38 1 1//008CatalogingSource 39 1 1"}}},
        {"B",
         {{ValueFile::Fix, "BooksIllustrations 18 4 2//BooksAudience 22 1 1//BooksItem 23 1 1//BooksContents 24 4 2//"
                           "BooksGovtPub 28 1 1//BooksConfPub 29 1 1//BooksFestschrift 30 1 1//BooksIndex 31 1 1//"
                           "BooksLiteraryForm 33 1 1//BooksBiography 34 1 1"}}},
        {"D",
         {{ValueFile::Fix, "ComputerFrequency 18 1 1//ComputerRegularity 19 1 1//ComputerAudience 22 1 1//"
                           "ComputerTypeOfFile 26 1 1//ComputerGovtPub 28 1 1"}}},
        {"F",
         {{ValueFile::Fix, "VisualRunningTime 18 3 3//VisualAudience 22 1 1//VisualMatter 23 5 2//"
                           "VisualGovtPub 28 1 1//VisualMaterial 33 1 1//VisualTechnique 34 1 1"},
          {ValueFile::ByVersion, before1999 ? "VisualForm 29 1 1" : "VisualItem 29 1 1"}}},
        {"M",
         {{ValueFile::Fix, "MusicComposition 18 2 1//MusicFormat 20 1 1//MusicAudience 22 1 1//MusicItem 23 1 1//"
                           "MusicMatter 24 6 2//MusicText 30 2 2"}}},
        {"P",
         {{ValueFile::Fix, "MapsRelief 18 4 2//MapsProjection 22 2 1//MapsPrimeMeridian 24 1 1//"
                           "MapsMaterial 25 1 1//MapsGovtPub 28 1 1//MapsIndex 31 1 1//MapsFormat 33 2 2"},
          {ValueFile::ByVersion, before1999 ? "MapsForm 29 1 1" : "MapsItem 29 1 1"}}},
        {"S",
         {{ValueFile::Fix, "SerialsFrequency 18 1 1//SerialsRegularity 19 1 1//SerialsISSN 20 1 1//"
                           "SerialsTypeOfSerial 21 1 1//SerialsOriginalItem 22 1 1//SerialsItem 23 1 1//"
                           "SerialsNature 24 1 1//SerialsContents 25 3 2//SerialsGovtPub 28 1 1//"
                           "SerialsConfPub 29 1 1//SerialsAlphabet 33 1 1//SerialsTypeOfEntry 34 1 1"}}},
        {"U", {{ValueFile::Fix, "MixedItem 23 1 1"}}},
    };
}

// The text before the first blank and the trimmed rest; false when there is no blank.
bool CutAtBlank(std::string& text, std::string& head) {
    const size_t blank = text.find(' ');
    // On false both strings are left as they were, so the last word of an item is still in `text`;
    // the value type is read that way. Trimming the rest lets several blanks count as one: "6  3
    // 8" gives "6" and "3 8".
    if (blank == std::string::npos) return false;
    head = text.substr(0, blank);
    text = TrimBlanks(text.substr(blank + 1));
    return true;
}

}  // namespace

// Works through the definition string item by item, marks the positions in the mask and stores a
// data item for each one that has codes. `definitions` is used up and comes back empty, also on
// failure. Several calls for one tag and selector add to the same entry, which is how lists from
// different files come together.
void CertanClassUtf8::ReadTagTablesVoyagerAddValues(ConfigTags& block, const std::string& selector,
                                                    const std::string& tag, std::string& definitions,
                                                    const std::string& valueFile) {
    // The supplementary file supplies the names of the positions and differs for authorities. The
    // lengths come from "bibsup.cfg" whatever the selector.
    const std::string supFile = configurationFilePath_ + (selector == "A" ? "authsup.cfg" : "bibsup.cfg");
    const std::string lengthsFile = configurationFilePath_ + "bibsup.cfg";
    // Leader positions are named in a section "000" without a selector; the others have one such
    // as "007a" or "008B".
    const std::string nameSection = tag == "000" ? "000" : tag + selector;
    const int found = FindOrAddFfdEntry(block, tag, selector);
    if (found == 0) {
        definitions.clear();
        return;
    }
    FfdEntry& e = block.Ffd[static_cast<size_t>(found)];
    // Lengths and mask are set up while MinLength is zero. A 007 or 008 entry that has read its
    // minimum length skips this on later calls, which keeps the positions marked by earlier ones.
    // The leader gets no length here, so its mask is chosen again with the file of the next call.
    if (e.MinLength == 0) {
        if (tag == "000") {
            // Leader masks are chosen by the name of the file the codes come from.
            e.DefinedPositions = valueFile.find("bib") != std::string::npos    ? std::string(24, 'x')
                                 : valueFile.find("auth") != std::string::npos ? "xxxxxxx  xxxxxxxxx  xxxx"
                                                                               : "xxxxxxx  xxxxxxxxxx xxxx";
        } else if (tag == "007") {
            e.TypeCoded = "Y";
            ReadFixedFieldLengths(lengthsFile, "007" + selector, e.MinLength, e.MaxLength);
            // The floor of 0 keeps a negative maximum from becoming a huge size_t. A maximum of 8
            // gives "xx xxxxx", since 007/02 is undefined; with 1 or 2 the "x" stay, and with 0 or
            // less the mask is a single blank.
            e.DefinedPositions = std::string(static_cast<size_t>(std::max<int>(e.MaxLength, 0)), 'x');
            if (e.DefinedPositions.size() >= 3) e.DefinedPositions[2] = ' ';
            else if (e.MaxLength <= 0) e.DefinedPositions = " ";
        } else if (tag == "008") {
            e.TypeCoded = "N";
            ReadFixedFieldLengths(lengthsFile, selector == kCommonKinds ? "008B" : "008" + selector, e.MinLength,
                                  e.MaxLength);
            // Just the common entry starts as fully defined. The mask of another selector opens
            // with "x" and goes on in blanks, which its items turn into "x" below; for the
            // bibliographic kinds MergeCommon008Mask later adds the common positions.
            if (e.MaxLength > 0)
                e.DefinedPositions = selector == kCommonKinds
                                         ? std::string(40, 'x')
                                         : "xxxxxxxx" + std::string(static_cast<size_t>(std::max(0, e.MaxLength - 6)), ' ');
        }
    }
    e.Tag = tag;
    e.AppliesTo = selector;

    while (!definitions.empty()) {
        std::string item;
        // The text up to "//" is one item and the trimmed remainder is kept for the next round.
        // The last item has no separator after it, so it takes what is left and empties the
        // string, which ends the loop.
        const size_t separator = definitions.find("//");
        if (separator == std::string::npos) {
            item = definitions;
            definitions.clear();
        } else {
            item = definitions.substr(0, separator);
            definitions = TrimBlanks(definitions.substr(separator + 2));
        }
        std::string name, positionText, lengthText;
        if (!CutAtBlank(item, name) || !CutAtBlank(item, positionText)) continue;
        const long p = LeadingSignedNumber(positionText);
        // Two names are in play: `name` is the section with the codes, while the name stored with
        // the item is read from the supplementary file. Its key is the position counted from 0 in
        // two digits, such as "06". "NONE" is the default for an absent key and is turned into an
        // empty name.
        std::string positionName = Ini::ReadIniValue(supFile, nameSection, TwoDigits(p), "NONE", 100);
        if (positionName == "NONE") positionName.clear();
        if (!CutAtBlank(item, lengthText)) continue;
        const long length = LeadingSignedNumber(lengthText);
        const long valueType = LeadingSignedNumber(item);
        // Position and length are stored as int16_t. The upper limit for p is 32766 because 1 is
        // added to it before it is stored.
        if (p < 0 || p > 32766 || length < 0 || length > 32767) continue;
        // Covers "Country 15 3 1" and "Language 35 3 1". Their codes are padded to the field's
        // length, so "xx" becomes "xx ", and the obsolete pass can find them by comparing at full
        // width.
        const bool fixedWidth = length >= 2 && selector.find('B') != std::string::npos && (p + 1 == 16 || p + 1 == 36);
        FfdEntry& def = block.Ffd[static_cast<size_t>(found)];
        // Done before the codes are counted, so a position without a code list is still marked as
        // defined although it gets no data item.
        if (def.MaxLength > 0 && length > 0)
            def.DefinedPositions = SafeStuff(def.DefinedPositions, p + 1, static_cast<int>(length), std::string(static_cast<size_t>(length), 'x'));
        // StoredCount gives the number of codes in the section called `name`. With none the item
        // is dropped here, before GrowData takes up a slot for it.
        const long n = StoredCount(valueFile, name);
        if (n < 1) continue;
        if (!GrowData(def)) {
            ShowNotice("RTTV AddValues 2", "Attempting to resize: X.Ffd(X.FfdLast).Data(X.Ffd(X.FfdLast).DataMax)");
            definitions.clear();
            return;
        }
        FfdData& d = def.Data[static_cast<size_t>(def.DataCount)];
        d = FfdData();
        d.Position = static_cast<int16_t>(p + 1);
        d.Length = static_cast<int16_t>(length);
        d.ValueType = static_cast<int16_t>(valueType);
        d.Name = positionName;
        std::string values = "*";
        for (long k = 0; k < n; ++k) {
            // The keys run from "0" to n - 1. One that is absent gives the default "NONE" and is
            // skipped, so a gap in the numbering does not end the list.
            const std::string value = Ini::ReadIniValue(valueFile, name, std::to_string(k), "NONE", 80);
            YieldToEvents();
            if (value == "NONE") continue;
            // A value is a code, a blank and a description: "a Text" gives "a", and a value
            // without a blank is taken whole. The cut has to come before "_" is changed, because a
            // blank code would otherwise be cut to nothing and skipped.
            std::string code = value.substr(0, value.find(' '));
            if (code.empty()) continue;
            for (char& c : code)
                if (c == '_') c = ' ';
            if (fixedWidth) code = (code + std::string(static_cast<size_t>(length), ' ')).substr(0, static_cast<size_t>(length));
            values += code + "*";
        }
        // The string has a star in front and one after each code, such as "*a*b*". The obsolete
        // passes rely on the character after a code to mark it.
        block.Ffd[static_cast<size_t>(found)].Data[static_cast<size_t>(def.DataCount)].Values = values;
    }
}

// Loads the leader positions and then marks their obsolete codes. A format other than "B" and "A"
// leaves the block untouched, pointers included.
void CertanClassUtf8::ReadTagTablesVoyagerLeader(ConfigTags& block, const std::string& format) {
    if (format != "B" && format != "A") return;
    block.LeaderPointer.First = static_cast<int16_t>(block.FfdLast + 1);
    if (format == "B") {
        std::string fix =
            "000Status 5 1 1//000Type 6 1 1//000BibLevel 7 1 1//000ArchivalControl 8 1 1//000EncLevel 17 1 1//"
            "000CatForm 18 1 1";
        ReadTagTablesVoyagerAddValues(block, kCommonKinds, "000", fix, marcFixFolder_ + "bmarcfix.cfg");
        std::string sup = "000LinkedRecordRequirement 19 1 1";
        // Besides adding position 19, this call settles the mask. Its path holds "bib", so the
        // leader ends up with 24 defined positions whatever the call before chose; the order of
        // the two calls therefore matters.
        ReadTagTablesVoyagerAddValues(block, kCommonKinds, "000", sup, configurationFilePath_ + "bibsup.cfg");
    } else {
        std::string fix = "000Status 5 1 1//000Type 6 1 1//000EncLevel 17 1 1";
        ReadTagTablesVoyagerAddValues(block, "A", "000", fix, tagTablePath_ + "amarcfix.cfg");
    }
    block.LeaderPointer.Last = block.FfdLast;

    const std::string obsFile = configurationFilePath_ + (format == "B" ? "bibobs.cfg" : "authobs.cfg");
    // A value has five parts: position, length, codes, formats and date. "17 1 2 B 82" gives
    // position 18, length 1, code "2", formats "B" and date "0082". If a part is lacking, the
    // value is passed over.
    for (std::string rest : CountedListValuesFromZero(obsFile, "Leader")) {
        rest = TrimBlanks(rest);
        std::string p0, l0, codes, formats;
        if (!CutAtBlank(rest, p0) || !CutAtBlank(rest, l0) || !CutAtBlank(rest, codes) || !CutAtBlank(rest, formats) ||
            rest.empty())
            continue;
        const long p = LeadingSignedNumber(p0) + 1;
        const long l = LeadingSignedNumber(l0);
        // The zeros in front and the cut to the last four characters give a date of fixed width:
        // 82 becomes "000082" and then "0082".
        const std::string padded = "0000" + std::to_string(LeadingSignedNumber(rest));
        const std::string date = padded.substr(padded.size() - 4);
        FfdData* x = nullptr;
        // Takes the first data item that agrees in both position and length. LeaderPointer limits
        // the search, so it must be complete before this step.
        for (int i = std::max<int>(block.LeaderPointer.First, 1); i <= block.LeaderPointer.Last && !x; ++i) {
            FfdEntry& e = block.Ffd[static_cast<size_t>(i)];
            for (int d = 1; d <= e.DataCount && !x; ++d)
                if (e.Data[static_cast<size_t>(d)].Position == p && e.Data[static_cast<size_t>(d)].Length == l)
                    x = &e.Data[static_cast<size_t>(d)];
            YieldToEvents();
        }
        if (!x) continue;
        for (char c : codes) {
            // Each character is a code of its own. "_" stands for a blank and "|" for the fill
            // character, which is asked of the working record; that is why the code is held as a
            // string.
            const std::string code = c == '_' ? " " : c == '|' ? WorkingRecord1().MarcFill() : std::string(1, c);
            MarkCode(x->Values, code, '+');
            // The key is built from tag, position, length and code: 18, 1 and "2" give "00018012".
            // When the list cannot grow, the rest of the obsolete codes is given up.
            if (!AppendObsolete(block, "000" + TwoDigits(p) + TwoDigits(l) + code, date, formats, x->ObsoleteFrom,
                                x->ObsoleteTo)) {
                ShowNotice("RTTV Leader", "Attempting to resize X.Obsolete(0 To X.ObsoleteMax)");
                return;
            }
        }
    }
}

// Goes through the categories listed in the tables and loads for each the built-in positions that
// belong to its letter. The obsolete codes of a category follow its definitions, because they are
// attached to data items that must exist by then.
void CertanClassUtf8::ReadTagTablesVoyagerBib007(ConfigTags& block) {
    block.Pointer007.First = static_cast<int16_t>(block.FfdLast + 1);
    const std::string fix = marcFixFolder_ + "bmarcfix.cfg";
    const std::string sup = configurationFilePath_ + "bibsup.cfg";
    const bool before1999 = vureMajorVersion_ <= 1998;
    const long n = StoredCount(fix, "007CategoryOfMaterial");
    std::string selector;
    for (long k = 0; k < n; ++k) {
        const std::string value = Ini::ReadIniValue(fix, "007CategoryOfMaterial", std::to_string(k), "NONE", 80);
        if (value == "NONE" || value.empty()) {
            // Changing the selector here has an effect after the loop: the closing tactile list
            // goes by the last value it had. If the table lists no categories, the selector stays
            // empty and that list is left out.
            selector = "NONE";
            continue;
        }
        const std::string category = value.substr(0, 1);
        selector = category;
        const CategoryLists* lists = nullptr;
        for (const CategoryLists& c : Lists007(before1999))
            if (c.category == category[0]) lists = &c;
        // A category without built-in positions gets no entry in this round, but the selector
        // already holds its letter.
        if (!lists) continue;
        for (const DefinitionList& list : lists->lists) {
            std::string definitions = list.items;
            // Lists marked ByVersion take their codes from the supplementary file up to 1998 and
            // from the marcfix file after that. Sup and Fix do not depend on the version.
            const std::string& file = list.file == ValueFile::Sup || (list.file == ValueFile::ByVersion && before1999)
                                          ? sup
                                          : fix;
            ReadTagTablesVoyagerAddValues(block, category, "007", definitions, file);
        }
        if (category == "h") {
            // The reduction ratio, 007/06-08, has no code list.
            for (int i = 1; i <= block.FfdLast; ++i) {
                FfdEntry& e = block.Ffd[static_cast<size_t>(i)];
                if (e.Tag != "007" || e.AppliesTo != "h") continue;
                // The item is added by hand because ReadTagTablesVoyagerAddValues stores none for
                // a position without codes. Its position 7 is 007/06 counted from 1, which is why
                // its name is read under the key "06".
                if (!GrowData(e)) {
                    ShowNotice("RTTVBib007", "Attempting to resize: X.Ffd(X.FfdLast).Data(X.Ffd(X.FfdLast).DataMax)");
                    break;
                }
                FfdData& d = e.Data[static_cast<size_t>(e.DataCount)];
                d = FfdData();
                d.Position = 7;
                d.Length = 3;
                d.ValueType = 4;
                d.Name = Ini::ReadIniValue(sup, "007h", "06", "NONE", 100);
                if (d.Name == "NONE") d.Name.clear();
                break;
            }
        }
        block.Pointer007.Last = block.FfdLast;
        ReadTagTablesVoyagerObsoleteFfi(block, "007", category);
    }
    // The older layout ends with a tactile list under the category the loop held last.
    if (!selector.empty()) {
        std::string tactile = "TactileMaterial 1 1 1//TactileClass 3 2 2//TactileLevel 5 1 1//TactileMusic 6 3 2//"
                              "TactileSpecial 9 1 1";
        ReadTagTablesVoyagerAddValues(block, selector, "007", tactile, sup);
        block.Pointer007.Last = block.FfdLast;
        ReadTagTablesVoyagerObsoleteFfi(block, "007", selector);
    }
    // Also covers a table that lists no categories: Last is then one less than First, which marks
    // an empty range.
    block.Pointer007.Last = block.FfdLast;
}

// Loads the common entry and then the single kinds, each with its obsolete codes. The closing
// steps build on this: the merge needs the common entry, and the 006 entries are made from the
// finished 008 range.
void CertanClassUtf8::ReadTagTablesVoyagerBib008(ConfigTags& block) {
    block.Pointer008.First = static_cast<int16_t>(block.FfdLast + 1);
    const bool before1999 = vureMajorVersion_ <= 1998;
    const std::string fix = marcFixFolder_ + "bmarcfix.cfg";
    const std::string sup = configurationFilePath_ + "bibsup.cfg";
    for (const SelectorLists& group : Lists008(before1999)) {
        for (const DefinitionList& list : group.lists) {
            // A fresh copy for each list, since the call below uses up the string it is given.
            std::string definitions = list.items;
            std::string file;
            switch (list.file) {
                case ValueFile::Fix: file = fix; break;
                case ValueFile::Sup: file = sup; break;
                case ValueFile::ByVersion: file = before1999 ? sup : fix; break;
                case ValueFile::Country: file = countryFileFolder_ + "country.cfg"; break;
                case ValueFile::Language: file = languageFileFolder_ + "lang.cfg"; break;
            }
            ReadTagTablesVoyagerAddValues(block, group.selector, "008", definitions, file);
        }
        // Runs once all lists of the group are in. The common group needs this, as its obsolete
        // countries and languages are attached to positions 16 and 36, which come from two
        // separate lists.
        ReadTagTablesVoyagerObsoleteFfi(block, "008", group.selector);
    }
    block.Pointer008.Last = block.FfdLast;

    // The masks are merged before the 006 entries are made, because those are copies of the 008
    // entries, mask included. The 006 step reads Pointer008, so Last has to be set before it.
    MergeCommon008Mask(block);
    ReadTagTablesVoyagerBib006();
}

// Handles the authority 008 and does nothing for another format. The lists share the entry of
// selector "A", so their positions end up together. There is no common entry here, hence no merge
// and no 006 step.
void CertanClassUtf8::ReadTagTablesVoyagerFormat008(ConfigTags& block, const std::string& format) {
    if (format != "A") return;
    block.Pointer008.First = static_cast<int16_t>(block.FfdLast + 1);
    const std::string fix = tagTablePath_ + "amarcfix.cfg";
    const std::string sup = configurationFilePath_ + "authsup.cfg";
    const std::pair<std::string, const char*> lists[] = {
        {fix, "008Subdivision 6 1 1//008Romanization 7 1 1//008LanguageOfCatalog 8 1 1//008KindOfRecord 9 1 1//"
              "008CatalogingRules 10 1 1//008SubjectHeading 11 1 1//008TypeOfSeries 12 1 1//"
              "008NumberedSeries 13 1 1//008HeadingMain 14 1 1//008SubjectSubdivision 17 1 1//"
              "008GovtAgency 28 1 1//008Reference 29 1 1//008RecordUpdate 31 1 1//008PersonalName 32 1 1//"
              "008Level 33 1 1//008Modified 38 1 1//008CatalogingSource 39 1 1"},
        {vureMajorVersion_ <= 1998 ? sup : fix, "008LanguageOfCatalog 8 1 1"},
        {sup, "008HeadingUseMainOrAddedEntry 14 1 1//008HeadingUseSubjectEntry 15 1 1//"
              "008HeadingUseSeriesEntry 16 1 1"},
    };
    for (const auto& [file, items] : lists) {
        std::string definitions = items;
        ReadTagTablesVoyagerAddValues(block, "A", "008", definitions, file);
        ReadTagTablesVoyagerObsoleteFfi(block, "008", "A");
    }
    block.Pointer008.Last = block.FfdLast;
}

// Hands over CountedListValues as the lister for this layout. The title is not empty, so a failed
// growth is reported, with step 1 for the codes of a position and step 2 for dated language codes.
void CertanClassUtf8::ReadTagTablesVoyagerObsoleteFfi(ConfigTags& block, const std::string& tag,
                                                      const std::string& selector) {
    ApplyObsoleteFixedFieldValues(block, tag, selector, "RTTVObsoleteFFI", CountedListValues);
}
