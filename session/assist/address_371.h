#pragma once

// The Assist tab's 371 address builder: "Add 371", "Insert" (a brace name into the box
// last used), the reset, and the clicks of the country and jurisdiction lists that show
// the control holding $c. The window implements the view; the logic reads and sets the
// controls only through it.

#include <string>

namespace Assist371 {

// Controls are named by their index in the window's arrays: txtGeneric(6..16),
// cmbGeneric(4..9), lblGeneric(16).
class Address371View {
public:
    virtual ~Address371View() = default;
    virtual std::string Text(int txt) const = 0;
    virtual void SetText(int txt, const std::string& text) = 0;
    virtual bool TextVisible(int txt) const = 0;
    virtual void SetTextVisible(int txt, bool visible) = 0;
    // The "X" mark of the box that last had the focus.
    virtual std::string TextTag(int txt) const = 0;
    virtual long TextSelectionStart(int txt) const = 0;
    virtual void SetTextSelectionStart(int txt, long start) = 0;
    virtual void FocusText(int txt) = 0;

    // -1 when nothing is selected (text typed into the list's edit field).
    virtual int ListIndex(int cmb) const = 0;
    virtual std::string ListText(int cmb) const = 0;
    virtual bool ListVisible(int cmb) const = 0;
    virtual void SetListVisible(int cmb, bool visible) = 0;

    virtual void SetJurisdictionCaption(const std::string& caption) = 0;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
};

// The 371 text (delimiter, code, text per subfield) the boxes give, brace names turned
// into characters; empty when none of $a $b $c $d $e $m has text.
std::string Build371Text(const Address371View& view);

// "Add 371": adds the 371 to the session's record and finishes the change, then resets
// the boxes; refuses with the "Build 371 field" message when there is nothing to add.
bool Add371(Address371View& view);

// The reset of the 371 mode: empties txtGeneric(7) to txtGeneric(16).
void Reset371(Address371View& view);

// "Insert": "{name}" of the chosen diacritic at the caret of the box last used.
void Insert371Diacritic(Address371View& view, const std::string& diacriticName);

// Click of cmbGeneric(4) to cmbGeneric(8).
void AddressListClick(int cmb, Address371View& view);

}  // namespace Assist371
