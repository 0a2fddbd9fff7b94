/*
 * Tests how the lines of a country file are spread over the country and jurisdiction lists, how
 * clicks on those lists show and hide controls, and how the boxes become a 371 field. A scripted
 * view takes the place of the frame: it keeps values by control number, and its list pointers lead
 * to the same combo objects the fill writes to. A test therefore fills the lists first, then
 * chooses positions, then adds the field. The fill remembers earlier fills, so the fixture resets
 * that state before each test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "editing_test_support.h"
#include "session/assist/address_371.h"
#include "session/assist/field371_code.h"

namespace editing_test {
namespace {

namespace fs = std::filesystem;
using namespace Field371Code;

class ScriptedCombo : public ComboBoxView {
public:
    // After a clear no entry is selected, so an index of 0 found later was set by the code under
    // test.
    void Clear() override { items.clear(), index = -1; }
    void AddItem(const std::string& text) override { items.push_back(text); }
    int ItemCount() const override { return static_cast<int>(items.size()); }
    void SetListIndex(int i) override { index = i; }
    std::vector<std::string> items;
    int index = -1;
};

// The 371 frame as a cataloguer leaves it.
class ScriptedAddress : public Assist371::Address371View {
public:
    std::string Text(int txt) const override { return Get(texts, txt); }
    void SetText(int txt, const std::string& text) override { texts[txt] = text; }
    bool TextVisible(int txt) const override { return Get(textShown, txt); }
    void SetTextVisible(int txt, bool visible) override { textShown[txt] = visible; }
    std::string TextTag(int txt) const override { return Get(tags, txt); }
    long TextSelectionStart(int txt) const override { return Get(carets, txt); }
    void SetTextSelectionStart(int txt, long start) override { carets[txt] = start; }
    void FocusText(int txt) override { focused = txt; }
    int ListIndex(int cmb) const override { return combos.count(cmb) ? combos.at(cmb)->index : -1; }
    std::string ListText(int cmb) const override { return Get(listTexts, cmb); }
    bool ListVisible(int cmb) const override { return Get(listShown, cmb); }
    void SetListVisible(int cmb, bool visible) override { listShown[cmb] = visible; }
    void SetJurisdictionCaption(const std::string& text) override { caption = text; }
    void ShowMessage(const std::string& text, const std::string& title) override {
        // Title and text are joined so that one comparison checks both.
        messages.push_back(title + ": " + text);
    }

    template <class T>
    static T Get(const std::map<int, T>& map, int key) {
        // A lookup with find leaves the map unchanged, which the const readers need. A control
        // that was never set reads as empty text, hidden, or caret 0.
        const auto found = map.find(key);
        return found == map.end() ? T() : found->second;
    }
    // Text boxes and lists are numbered separately: texts[6] is a jurisdiction box, while
    // listTexts[6] belongs to the Canadian list.
    std::map<int, std::string> texts, tags, listTexts;
    std::map<int, bool> textShown, listShown;
    std::map<int, long> carets;
    // Not owned: the pointers lead into the fixture's combos array.
    std::map<int, ScriptedCombo*> combos;
    std::string caption;
    std::vector<std::string> messages;
    int focused = -1;
};

class Assist371Test : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        folder = fs::temp_directory_path() / ("country_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The default country is applied on the first fill only, so without this reset the result
        // would depend on which tests ran before.
        ResetFillState();
        for (int k = 0; k < kListCount; ++k) {
            boxes[k] = &combos[k];
            // List controls are numbered from 4: 4 holds the countries, 5 the United States, 6
            // Canada, 7 Australia and 8 the United Kingdom.
            address.combos[4 + k] = &combos[k];
        }
    }
    void TearDown() override {
        fs::remove_all(folder);
        EditingTest::TearDown();
    }
    void WriteCountries(const std::string& lines) {
        // The lines stand between a comment and a second section. Zedland must not turn up in a
        // list, as only [Country] is read.
        std::ofstream(folder / "Country.cfg") << "; test countries\n[Country]\n" << lines << "[Other]\nzz=Zedland\n";
    }
    void Fill(const std::string& defaultCountry) { FillCountryCombos(folder.string(), defaultCountry, boxes); }
    // Chooses an item of a list as a click does.
    void Choose(int cmb, int index) {
        // The position is set before the handler runs, because the handler is given just the
        // list's number and the view.
        combos[cmb - 4].index = index;
        Assist371::AddressListClick(cmb, address);
    }
    fs::path folder;
    ScriptedCombo combos[kListCount];
    ComboBoxView* boxes[kListCount];
    ScriptedAddress address;
};

TEST_F(Assist371Test, FileLinesEndUpInTheirLists) {
    // Lower-case three-letter codes go by their last letter: cau to the United States, onc to
    // Canada, aca to Australia, enk to the United Kingdom. Codes opening with xx stay countries,
    // and so does CAU in capitals. The starred name and the lines without an equals sign are
    // dropped.
    WriteCountries("fr=France\ncau=California\nenk=England\nat=Australia\nxxk=United Kingdom\n"
                   "CAU=California\nde=*Germany\nxxc=Canada\nxxu=United States\n# comment\nno equals sign\n\n"
                   "ilu=Illinois\naca=Australian Capital Territory\nbe = Belgium\nxxa=Australia (old)\n"
                   "onc=Ontario\nstk=Scotland\nfr=France\n");
    Fill("UNITED STATES");
    // Four countries come first in a fixed order, whatever their place in the file. The rest are
    // sorted by comparison name, so " Belgium" stands before California despite its blank, and the
    // repeated France is kept twice.
    EXPECT_EQ(combos[kCountries].items,
              (std::vector<std::string>{"Use box at right", "United States", "Canada", "United Kingdom", "Australia",
                                        "Australia (old)", " Belgium", "California", "France", "France"}));
    EXPECT_EQ(combos[kUnitedStates].items, (std::vector<std::string>{"Use box at right", "California", "Illinois"}));
    EXPECT_EQ(combos[kCanada].items, (std::vector<std::string>{"Use box at right", "Ontario"}));
    EXPECT_EQ(combos[kAustralia].items, (std::vector<std::string>{"Use box at right", "Australian Capital Territory"}));
    EXPECT_EQ(combos[kUnitedKingdom].items, (std::vector<std::string>{"Use box at right", "England", "Scotland"}));
    // The line "be = Belgium" is split at the equals sign with its blanks kept on both sides; only
    // the comparison name is trimmed and put in capitals.
    EXPECT_EQ(List(kCountries)[6].Code, "be ");
    EXPECT_EQ(List(kCountries)[6].ComparisonName, "BELGIUM");
    // The default country on the first fill only; jurisdictions at their first entry.
    EXPECT_EQ(combos[kCountries].index, 1);
    EXPECT_EQ(combos[kUnitedStates].index, 1);
    Fill("UNITED STATES");
    EXPECT_EQ(combos[kCountries].index, 0);
}

TEST_F(Assist371Test, NoDefaultAndNoFile) {
    WriteCountries("xxu=United States\nilu=Illinois\n");
    Fill("");
    EXPECT_EQ(combos[kCountries].index, 0);
    // No file: every list holds its entry 0 alone, and an empty jurisdiction list sits at it.
    fs::remove(folder / "Country.cfg");
    // The lists still hold United States and Illinois from the first fill, so this one must empty
    // them even though it finds no file.
    Fill("UNITED STATES");
    for (const ScriptedCombo& combo : combos) {
        EXPECT_EQ(combo.items, std::vector<std::string>{"Use box at right"});
        EXPECT_EQ(combo.index, 0);
    }
}

TEST_F(Assist371Test, ShippedCountryFile) {
    FillCountryCombos(DARO_CONFIG_DIR, "UNITED STATES", boxes);
    ASSERT_GT(combos[kCountries].items.size(), 5u);
    EXPECT_EQ(combos[kCountries].items[1], "United States");
    EXPECT_EQ(combos[kCountries].items[4], "Australia");
    EXPECT_EQ(combos[kCountries].index, 1);
    // Entry 0 is counted too, so 51 items mean at least 50 jurisdictions.
    EXPECT_GE(combos[kUnitedStates].items.size(), 51u);
}

TEST_F(Assist371Test, CountryClicksShowTheJurisdictionControl) {
    WriteCountries("xxu=United States\nxxc=Canada\nxxk=United Kingdom\nat=Australia\nfr=France\n"
                   "ilu=Illinois\nonc=Ontario\nenk=England\nvra=Victoria\n");
    Fill("");
    struct Case {
        int position;
        int list;  // shown jurisdiction list, 0 none
        bool countryText, jurisdictionText;
        const char* caption;
    };
    // Positions do not run parallel to list numbers: the United Kingdom at 3 opens list 8 and
    // Australia at 4 opens list 7. The cases share one view, so each click must also undo what the
    // one before it showed.
    const Case cases[] = {
        {0, 0, true, true, "$c Intermediate jurisdiction"},
        {1, 5, false, false, "$c State or other intermediate jurisdiction"},
        {2, 6, false, false, "$c Province or other intermediate jurisdiction"},
        {3, 8, false, false, "$c Intermediate jurisdiction"},
        {4, 7, false, false, "$c State or other intermediate jurisdiction"},
        {5, 0, false, true, "$c Intermediate jurisdiction"},
    };
    for (const Case& c : cases) {
        Choose(4, c.position);
        for (int list = 5; list <= 8; ++list) EXPECT_EQ(address.ListVisible(list), list == c.list) << c.position;
        EXPECT_EQ(address.TextVisible(7), c.countryText) << c.position;
        EXPECT_EQ(address.TextVisible(6), c.jurisdictionText) << c.position;
        EXPECT_FALSE(address.TextVisible(8)) << c.position;
        EXPECT_EQ(address.caption, c.caption);
    }
    // Entry 0 of a shown jurisdiction list shows the box beside it; a hidden list does nothing.
    Choose(4, 2);
    Choose(6, 0);
    EXPECT_TRUE(address.TextVisible(8));
    Choose(6, 1);
    EXPECT_FALSE(address.TextVisible(8));
    Choose(5, 0);
    EXPECT_FALSE(address.TextVisible(8));
}

TEST_F(Assist371Test, Add371BuildsTheFieldFromTheBoxes) {
    WriteCountries("xxu=United States\nxxc=Canada\nxxk=United Kingdom\nat=Australia\nfr=France\n"
                   "ilu=Illinois\nqucc=x\nquc=Qu\xC3\xA9" "bec\n");
    Fill("");
    OpenFields({{"100", "1 $aDoe, Jane"}});

    // Only a public note: refused.
    address.texts[16] = "Summer only";
    // The refusal leaves the boxes alone: the note typed above is still there for the next add and
    // comes out as its $z.
    EXPECT_FALSE(Assist371::Add371(address));
    ASSERT_EQ(address.messages.size(), 1u);
    EXPECT_EQ(address.messages[0],
              "Build 371 field: You must provide something for at least one of the following subfields: $a, b, $c, $d, "
              "$e, $m");
    EXPECT_TRUE(SlotFields("371").empty());

    // Typed country and jurisdiction; brace names become characters; blanks trimmed.
    Choose(4, 0);
    address.texts[6] = "  Bavaria ";
    address.texts[7] = "Germany";
    // The combining mark takes the place of the brace name, after its letter: Mu{umlaut}nchen
    // becomes M, u, U+0308, nchen.
    address.texts[10] = "Mu{umlaut}nchen";
    address.texts[11] = "   ";
    EXPECT_TRUE(Assist371::Add371(address));
    EXPECT_EQ(SlotFields("371"),
              (std::vector<std::string>{"371   $bMu\xCC\x88nchen$cBavaria$dGermany$zSummer only"}));
    // The reset empties txtGeneric(7) to (16) and keeps the jurisdiction text.
    EXPECT_EQ(address.texts[7], "");
    EXPECT_EQ(address.texts[16], "");
    EXPECT_EQ(address.texts[6], "  Bavaria ");

    // A listed country and jurisdiction give their field forms (decomposed).
    Choose(4, 2);
    Choose(6, 1);
    address.texts[10] = "Montreal";
    EXPECT_TRUE(Assist371::Add371(address));
    // The file's single character é comes out as e and U+0301. The literal is split because a hex
    // escape would otherwise take in the letters b, e and c.
    EXPECT_EQ(SlotFields("371").back(), "371   $bMontreal$cQue\xCC\x81" "bec$dCanada");
    // The same country with entry 0 of its list: the box beside it, or no $c.
    Choose(6, 0);
    // Canada is not chosen again: an add keeps the country list's position, so $d stays the same.
    address.texts[10] = "Laval";
    address.texts[8] = "";
    EXPECT_TRUE(Assist371::Add371(address));
    EXPECT_EQ(SlotFields("371").back(), "371   $bLaval$dCanada");
    // Text typed into the shown list's edit field is the $c.
    combos[kCanada].index = -1;
    address.listTexts[6] = "Nunavik";
    address.texts[8] = "";
    address.textShown[8] = false;
    address.texts[10] = "Kuujjuaq";
    EXPECT_TRUE(Assist371::Add371(address));
    EXPECT_EQ(SlotFields("371").back(), "371   $bKuujjuaq$cNunavik$dCanada");
}

TEST_F(Assist371Test, InsertPutsTheBraceNameAtTheCaret) {
    // No box carries a tag yet, so there is no place to insert and the user is told to click in
    // one first.
    Assist371::Insert371Diacritic(address, "umlaut");
    ASSERT_EQ(address.messages.size(), 1u);
    EXPECT_EQ(address.messages[0], "371 field: You need to click the cursor at an appropriate point in one of the "
                                   "text boxes first, then insert a diacritic");
    address.texts[10] = "Munchen";
    address.tags[10] = "X";
    // Caret 2 lies between Mu and nchen. The inserted {umlaut} is 8 characters long, so the caret
    // must end at 2 + 8 = 10, just behind it, with the focus on the same box. The name stays in
    // braces here; Add371 turns it into the character.
    address.carets[10] = 2;
    Assist371::Insert371Diacritic(address, "umlaut");
    EXPECT_EQ(address.texts[10], "Mu{umlaut}nchen");
    EXPECT_EQ(address.carets[10], 10);
    EXPECT_EQ(address.focused, 10);
}

}  // namespace
}  // namespace editing_test
