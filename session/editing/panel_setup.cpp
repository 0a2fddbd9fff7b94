/*
 * Prepares the field-change panel for a tag: which controls show, what the indicator and subfield
 * lists hold, and where everything stands. A typed tag enters at TagChanged, passes through
 * Preview_ConfigureChangeFieldPanel to Preview_LoadChangeFieldDefinitions, and ends in
 * Preview_LayoutChangeFieldPanel. Definitions come from the settings cache while it is fresh and
 * are fetched only when the list is wanted; otherwise default indicators are used. The list choice
 * and the preparing flag are shared with the panel's other users through ChangeFieldState.
 */
#include <cmath>

#include "platform/events.h"
#include "record/text/text_helpers.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/marc_definitions.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

namespace {

// The length is tested before the characters are indexed. The casts matter because isdigit is
// undefined for negative values, which a plain char can have for non-ASCII octets.
bool IsThreeDigits(const std::string& tag) {
    return tag.size() == 3 && std::isdigit(static_cast<unsigned char>(tag[0])) &&
           std::isdigit(static_cast<unsigned char>(tag[1])) && std::isdigit(static_cast<unsigned char>(tag[2]));
}

// The boxes are unticked as well as hidden, so that a tick made for one tag does not linger unseen
// after a change to another.
void HideOneXxBoxes(frmChangeField& p) {
    p.chkPropagate.Visible = false;
    p.chkPropagate.Checked = false;
    for (PanelCheck& box : p.chkFormer1xxTo4xx) {
        box.Visible = false;
        box.Checked = false;
    }
}

void ShowSubfieldI(frmChangeField& p, bool shown) {
    p.cmbSubfieldI.Visible = shown;
    p.subfieldICaptionVisible = shown;
    p.cmdFixI.Visible = shown;
}

bool ShowsUrl(const std::string& text) {
    return text.find("http://") != std::string::npos || text.find("https://") != std::string::npos;
}

}  // namespace

// The first digit decides which extra controls show: the propagation boxes for 1XX, the
// relationship list for 5XX, and for 670 the button that moves a URL. An empty tag, "Derive" mode
// and other digits show none of these. The lists are loaded afterwards, since the layout run there
// depends on which buttons are visible.
void frmChangeField::Preview_ConfigureChangeFieldPanel(const std::string& tag) {
    const char first = tag.empty() ? '\0' : tag[0];
    if (tag.empty() || modeMarker == "Derive" || (first != '1' && first != '5' && first != '6')) {
        HideOneXxBoxes(*this);
        ShowSubfieldI(*this, false);
        cmdContext.Visible = false;
    } else if (first == '1') {
        chkPropagate.Visible = true;
        chkFormer1xxTo4xx[0].Visible = chkFormer1xxTo4xx[1].Visible = true;
        ShowSubfieldI(*this, false);
        cmdContext.Visible = false;
    } else if (first == '5') {
        HideOneXxBoxes(*this);
        // Filled on the first 5XX tag only. Later calls find more than one entry and leave the
        // list and its choice alone.
        if (cmbSubfieldI.Entries.size() < 2) {
            cmbSubfieldI.Clear();
            cmbSubfieldI.Entries.push_back("NONE");
            for (const std::string& d : ChangeFieldRelationshipDesignators()) cmbSubfieldI.Entries.push_back(d);
            cmbSubfieldI.Choose(0);
        }
        ShowSubfieldI(*this, true);
        cmdContext.Visible = false;
    } else {
        HideOneXxBoxes(*this);
        ShowSubfieldI(*this, false);
        if (tag == "670" && ShowsUrl(txtField)) {
            cmdContext.Visible = cmdContext.Enabled = true;
            cmdContext.Caption = "&Move URL to $u";
        } else {
            cmdContext.Visible = false;
        }
    }
    if (tag.size() >= 3) {
        Preview_LoadChangeFieldDefinitions(tag, PellworthState().FieldChangeFormShowMarcDefinition);
    } else {
        // An unfinished tag has no definitions to look up, so the panel gets the default
        // indicators and an empty subfield list.
        FillDefaultIndicatorLists();
        lstSubfields.Clear();
    }
}

// Tries the cheapest source first: locally defined tags take the defaults, a fresh cache value is
// parsed, and a stale one is fetched only when the list is to be shown. The panel is disabled
// meanwhile, and every way out must enable it again.
void frmChangeField::Preview_LoadChangeFieldDefinitions(const std::string& tag, bool showList) {
    ChangeFieldExchange& x = ChangeFieldState();
    Enabled = false;
    lblDefinitionStatus.clear();
    lstSubfields.Clear();
    cmbInd[0].Clear();
    cmbInd[1].Clear();
    // The lambda below captures this by reference. It turns true only after a lookup gave no first
    // indicators, so the early exits do not claim that nothing was retrieved.
    bool fromStep7 = false;
    auto defaults = [&] {
        FillDefaultIndicatorLists();
        Enabled = true;
        // Said in the panel, never in a box: the cataloguer is typing.
        if (fromStep7 && showList && lblDefinitionStatus.empty()) lblDefinitionStatus = NothingRetrievedText(tag);
        x.m_bChangeFieldListChoiceSet = true;
        x.m_bChangeFieldShowList = PellworthState().FieldChangeFormShowMarcDefinition;
        Preview_LayoutChangeFieldPanel(PellworthState().FieldChangeFormShowMarcDefinition);
    };
    if (PellworthState().LocallyDefinedAuthorityTags.find(tag) != std::string::npos) {
        lstSubfields.Visible = false;
        defaults();
        return;
    }
    const std::tm today = TodaysDate();
    std::string value = PellworthClassCode::GetSettingValue(kSettingsApplication, kMarcDefinitionsSection, tag);
    const bool stale = MarcDefinitionsStale(value, today);
    // Without the list on display, a missing or old value is not worth a wait for the site.
    if (stale && !showList) {
        defaults();
        return;
    }
    std::string title;
    if (stale) {
        // The list is shown and laid out before the fetch, which puts its entries straight into
        // the panel.
        lstSubfields.Visible = true;
        x.m_bChangeFieldListChoiceSet = true;
        x.m_bChangeFieldShowList = showList;
        Preview_LayoutChangeFieldPanel(showList);
        MarcDefinitions definitions;
        Preview_FetchMarcDefinitions(tag, true, PellworthState().FieldChangeFormShowMarcDefinition, false,
                                     definitions, this);
        const bool fetched = !definitions.SiteUnavailable &&
                             !(definitions.Title.empty() && definitions.FirstIndicator.empty() &&
                               definitions.SecondIndicator.empty() && definitions.Subfields.empty());
        // A fetch that brought nothing back keeps what the cache held.
        if (fetched) {
            PellworthClassCode::SaveSettingValue(kSettingsApplication, kMarcDefinitionsSection, tag,
                                                 MarcDefinitionsCacheValue(today, definitions));
        }
        // Cuts the three characters "<TI" and the closing ">": "<TIName>" has 8 characters, so 4
        // are taken from position 3, giving "Name". A bare "<TI>" has 4 and gives an empty title.
        title = definitions.Title.size() > 4
                    ? DefinitionItemShown(definitions.Title.substr(3, definitions.Title.size() - 4))
                    : "";
    } else {
        // The first ten characters are the date "yyyy-mm-dd", so the items start at position 10.
        size_t at = 10;
        while (true) {
            YieldToEvents();
            const size_t open = value.find('<', at);
            if (open == std::string::npos) break;
            const size_t close = value.find('>', open);
            if (close == std::string::npos) break;
            // For "<SUa>" at position 10 the closing sign is at 14: the name is "SU" and the
            // content is one character from 13. Signs inside a content are stored as "&lt;" and
            // "&gt;", so the first ">" found does end the item.
            const std::string name = value.substr(open + 1, std::min<size_t>(2, close - open - 1));
            const std::string content =
                DefinitionItemShown(close > open + 3 ? value.substr(open + 3, close - open - 3) : "");
            if (name == "I1") cmbInd[0].Entries.push_back(content);
            else if (name == "I2") cmbInd[1].Entries.push_back(content);
            else if (name == "SU") lstSubfields.Entries.push_back(content);
            else if (name == "TI") title = content;
            at = open + 3;
        }
        lstSubfields.Visible = showList;
        if (showList) {
            x.m_bChangeFieldListChoiceSet = true;
            x.m_bChangeFieldShowList = true;
        }
        Preview_LayoutChangeFieldPanel(showList);
    }
    // The leading word is carried over from the present caption. A lookup without a title falls
    // back to the tag, as in "Change 400 field".
    Caption = std::string(Caption.compare(0, 3, "Add") == 0 ? "Add " : "Change ") +
              (title.empty() ? tag + " field" : title);
    if (!cmbInd[0].Entries.empty()) {
        cmbInd[0].Choose(0);
        cmbInd[1].Choose(0);
        Enabled = true;
        return;
    }
    fromStep7 = true;
    defaults();
}

void frmChangeField::Preview_LayoutChangeFieldPanel(bool showList) {
    // A call that arrives while a layout is running returns at once, which prevents recursion.
    if (layoutRunning_) return;
    layoutRunning_ = true;
    const ChangeFieldExchange& x = ChangeFieldState();
    if (Height < 4815) Height = 4815;
    if (Width < 8985) Width = 8985;
    txtFieldPlace.Width = Width - 615;
    lstSubfields.Place.Width = txtFieldPlace.Width;
    // The buttons are placed from right to left, each from the one to its right, so this order has
    // to be kept. Lower down, the rows take their tops from the OK button in the same way.
    cmdOK.Place.Left = Width - cmdOK.Place.Width - 375;
    cmdCancel.Place.Left = cmdOK.Place.Left - cmdCancel.Place.Width - 200;
    if (TrimBlanks(txtTag) == "678" && !cmdContext.Visible) {
        cmdContext.Visible = cmdContext.Enabled = true;
        cmdContext.Caption = "Reformulate 678";
    }
    cmdContext.Place.Left = cmdCancel.Place.Left - cmdContext.Place.Width - 200;
    chkPropagate.Place.Left = cmdContext.Place.Left;
    chkFormer1xxTo4xx[0].Place.Left = chkPropagate.Place.Left;
    chkFormer1xxTo4xx[1].Place.Left = chkFormer1xxTo4xx[0].Place.Left + 240;
    cmdFixI.Place.Left = cmdCancel.Place.Left - 240 - cmdFixI.Place.Width;
    cmbSubfieldI.Place.Left = cmdFixI.Place.Left - 40 - cmbSubfieldI.Place.Width;
    chkEditFirst.Place.Left = cmbSubfieldI.Place.Left;
    subfieldICaptionPlace.Left = cmbSubfieldI.Place.Left;

    cmdOK.Place.Top = Height - 1230;
    for (PanelRect* r : {&cmdCancel.Place, &cmdInsert.Place, &cmdHelp.Place, &cmdContext.Place, &cmbDiacritic.Place,
                         &chkPropagate.Place})
        r->Top = cmdOK.Place.Top;
    chkFormer1xxTo4xx[0].Place.Top = chkPropagate.Place.Top + 250;
    chkFormer1xxTo4xx[1].Place.Top = chkFormer1xxTo4xx[0].Place.Top + 250;
    cmbSubfieldI.Place.Top = chkPropagate.Place.Top;
    chkEditFirst.Place.Top = cmbSubfieldI.Place.Top + cmbSubfieldI.Place.Height + 40;
    subfieldICaptionPlace.Top = cmbSubfieldI.Place.Top - 240;
    cmdFixI.Place.Top = cmbSubfieldI.Place.Top;

    // A recorded choice to show the list holds even while the list is empty, as it is before a
    // fetch. Without one, the list needs both `showList` and at least one entry.
    lstSubfields.Visible = (x.m_bChangeFieldListChoiceSet && x.m_bChangeFieldShowList) ||
                           (showList && !lstSubfields.Entries.empty());
    if (lstSubfields.Visible) {
        const int h = Height - 2520;
        // The list gets 35 percent of the shared height, up to 1620. At height 8000 the share of
        // 5480 is 1918, so the list takes 1620 and the text 3860; at the minimum 4815 they take
        // 803 and 1492.
        const double share = h * 0.35;
        if (share >= 1620) {
            lstSubfields.Place.Height = 1620;
            txtFieldPlace.Height = h - 1620;
        } else {
            txtFieldPlace.Height = static_cast<int>(std::lround(h * 0.65));
            // Taken as the remainder, not rounded separately, so the two heights add up to h
            // exactly.
            lstSubfields.Place.Height = h - txtFieldPlace.Height;
        }
        instructionPlace.Top = txtFieldPlace.Top + txtFieldPlace.Height + 105;
        lstSubfields.Place.Top = instructionPlace.Top + instructionPlace.Height;
    } else {
        txtFieldPlace.Height = Height - 2565;
        instructionPlace.Top = txtFieldPlace.Top + txtFieldPlace.Height + 105;
    }
    layoutRunning_ = false;
}

void frmChangeField::TagChanged() {
    ChangeFieldExchange& x = ChangeFieldState();
    // While a caller is filling the panel, a change of the tag is not the cataloguer's and must
    // not start a lookup.
    if (x.m_bChangeFieldPreparing) return;
    const std::string tag = txtTag;
    if (!IsThreeDigits(tag)) return;
    Preview_ConfigureChangeFieldPanel(tag);
    // More than two characters means there is text beyond a bare "$a", and the indicators stay as
    // loaded. Otherwise the field counts as new and takes the preset indicators of its tag.
    if (txtField.size() > 2) {
        if (tag == "678" && !cmdContext.Visible) {
            cmdContext.Visible = cmdContext.Enabled = true;
            cmdContext.Caption = "Reformulate 678";
        }
    } else {
        const std::string& defaults = PellworthState().DefaultIndicatorsForNewFields;
        const size_t p = defaults.find(tag);
        // The indicators stand 4 and 5 characters after the start of the tag. The length test
        // skips an entry cut off before the second one.
        if (p != std::string::npos && p + 5 < defaults.size()) {
            cmbInd[0].ChooseByFirstCharacter(defaults[p + 4]);
            cmbInd[1].ChooseByFirstCharacter(defaults[p + 5]);
        }
    }
    // Dropped at the end because loading the definitions may have set it; the next layout then
    // decides by its argument and by whether the list has entries.
    x.m_bChangeFieldListChoiceSet = false;
}
