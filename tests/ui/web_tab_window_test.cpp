// The Web tab in the window: what choosing a source shows, the box choosing the source
// of a pasted address, and Go with an LC identifier and the 4XX option against the web
// double.

#include "ui_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

#include "session/editing/change_field_panel.h"
#include "settings/pellworth_state.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/skipped_identifiers.h"
#include "sources/webtab/web_tab_go.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_rotate2.h"
#include "ui/dialogs/frm_wikimedia_ids.h"
#include "ui/dialogs/frm_wikipedia_choice.h"
#include "ui/widgets/qt_text.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"
#include "ui_web_double.h"

namespace {

using ui_test::WebDouble;

class WebTabWindow : public ui_test::WindowTest {
protected:
  template <typename T>
  T* Find(const std::string& name) {
    return qobject_cast<T*>(window.Control(name));
  }
  void Choose(const std::string& code) {
    const std::vector<WebResourceRow>& rows = WebResourceTable();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].code == code) Find<QComboBox>("cmbWebSource")->setCurrentIndex(static_cast<int>(i));
  }
  std::string Chosen() {
    const int index = Find<QComboBox>("cmbWebSource")->currentIndex();
    return WebResourceTable()[static_cast<size_t>(index)].code;
  }
};

TEST_F(WebTabWindow, ChoosingASourceShowsWhatItOffers) {
  Choose("TGN");
  EXPECT_TRUE(window.ItemVisible("Frame1(0)"));
  EXPECT_TRUE(Find<QRadioButton>("optImmediate1xx(19)")->isChecked()) << "NONE by default";
  EXPECT_FALSE(Find<QRadioButton>("optImmediate1xx(20)")->isEnabled());
  for (const char* name : {"chkGeneric(1)", "chkGeneric(6)", "chkGeneric(7)"}) EXPECT_TRUE(window.ItemVisible(name)) << name;
  EXPECT_EQ(S(Find<QPushButton>("cmdLaunchWebResource")->text()), "Click here to launch TGN in a web browser");
  EXPECT_FALSE(window.ItemVisible("cmdGeneric(3)"));
  Choose("VIAF");
  EXPECT_FALSE(window.ItemVisible("Frame1(0)"));
  EXPECT_FALSE(window.ItemVisible("chkGeneric(1)"));
  Choose("FindAGrave");
  EXPECT_TRUE(window.ItemVisible("cmdGeneric(3)")) << "Browse for a saved page";
}

TEST_F(WebTabWindow, APastedAddressChoosesItsSource) {
  Choose("Wikipedia");
  Find<QLineEdit>("txtGeoNames")->setText("https://viaf.org/viaf/17281333/");
  EXPECT_EQ(Chosen(), "VIAF");
  Find<QLineEdit>("txtGeoNames")->setText("Q42");
  EXPECT_EQ(Chosen(), "Wikidata");
  Find<QLineEdit>("txtGeoNames")->setText("plain words");
  EXPECT_EQ(Chosen(), "Wikidata") << "a text that names no source keeps the chosen one";
}

TEST_F(WebTabWindow, GoWithAnEmptyBoxSaysSo) {
  Choose("VIAF");
  Find<QPushButton>("cmdGeographicGo")->click();
  EXPECT_EQ(messages, std::vector<std::string>{
                          "Web tab: You must input some text into the box before you click the 'Go' button."});
}

TEST_F(WebTabWindow, LcIdentifierWithThe4xxOptionAddsA400) {
  WebDouble web;
  web.Start();
  for (const char* service : {"LcLinkedData", "LcPermalink"})
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, web.Url(""));
  OpenAuthority(ui_test::NameRecord());
  const int before = ui_test::CountOf(SlotText(), "400");
  Choose("LINKEDLC");
  Find<QRadioButton>("optImmediate1xx(17)")->setChecked(true);
  Find<QLineEdit>("txtGeoNames")->setText("n 79021164");
  EXPECT_EQ(Chosen(), "LINKEDLC");
  Find<QPushButton>("cmdGeographicGo")->click();
  EXPECT_EQ(ui_test::CountOf(SlotText(), "400"), before + 1) << ui_test::FieldsOf(SlotText(), "400");
  EXPECT_NE(ui_test::FieldsOf(SlotText(), "400").find("Twain, Mark,$d1835-1910"), std::string::npos)
      << ui_test::FieldsOf(SlotText(), "400");
  EXPECT_EQ(S(Find<QLineEdit>("txtGeoNames")->text()), "") << "the box is emptied";
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  EXPECT_NE(window.AuthorityPane()->Text().find("Twain"), std::string::npos);
  EXPECT_NE(web.Log().find("/authorities/names/n79021164.marcxml.xml"), std::string::npos);
  web.Stop();
}

// Go with a VIAF number: a candidate changed in the element list through the field-change
// panel is what OK adds to the record.
TEST_F(WebTabWindow, ViafCandidateChangedInTheListIsWhatOkAdds) {
  WebDouble web;
  web.Start();
  PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Viaf", web.Url(""));
  PellworthState().ViafBoldOption = 1;  // nothing chosen until the cataloguer chooses
  OpenAuthority(marc_test::BuildRecord(
      {{"008", "861118n| azannaabn          |a aaa      "},
       {"010", marc_test::Dollars("  ", "$ano 89018685")},
       {"040", marc_test::Dollars("  ", "$aDLC$beng$cDLC")},
       {"100", marc_test::Dollars("1 ", "$aArago, Jacques,$d1790-1855")},
       {"670", marc_test::Dollars("  ", "$aHis Souvenirs d'un aveugle, 1839.")}}));
  std::string panelText, okCaption;
  SetChangeFieldPanelShower([&](frmChangeField& panel) {
    panelText = panel.txtTag + " " + panel.txtField;
    ChangeFieldState().m_sDialogResult = "OK";
    ChangeFieldState().m_sDialogResultText = "370  \x1F" "cSpain";
  });
  SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
    auto* pane = d.findChild<RichTextBox*>();
    const size_t at = pane->Text().find("370 $c France");
    if (at == std::string::npos) return d.PressCancel();
    pane->SetSelection(static_cast<long>(at), 0);
    d.PressChange();
    okCaption = d.OkCaption();
    d.PressOk();
  });
  Choose("VIAF");
  Find<QLineEdit>("txtGeoNames")->setText("17281333");
  Find<QPushButton>("cmdGeographicGo")->click();
  SetDialogScript<FrmRotate2>(nullptr);
  SetChangeFieldPanelShower({});
  EXPECT_EQ(panelText, "370 $c France");
  EXPECT_EQ(okCaption, "&OK (Add 1 lines)");
  EXPECT_EQ(ui_test::FieldsOf(SlotText(), "370"), "[  ]$cSpain\n");
  EXPECT_EQ(ui_test::CountOf(SlotText(), "400"), 0) << "no other candidate was chosen";
  EXPECT_NE(window.AuthorityPane()->Text().find("Spain"), std::string::npos);
  web.Stop();
}

}  // namespace

namespace {

class WikimediaIdsDialog : public ui_test::UiTest {
protected:
  void TearDown() override {
    SetDialogScript<FrmWikimediaIds>(nullptr);
    ui_test::UiTest::TearDown();
  }
};

TEST_F(WikimediaIdsDialog, OkGivesTheHighlightedLinesAndCancelNothing) {
  HandleWebResource1::SkippedIdentifiersRequest request;
  request.caption = "Handle deleted Wikimedia identifiers";
  request.explanation = "first";
  request.instruction = "second";
  request.entries = {"P214", "P244", "P1015"};
  std::vector<std::string> seen;
  SetDialogScript<FrmWikimediaIds>([&](FrmWikimediaIds& dialog) {
    seen.push_back(S(dialog.windowTitle()));
    seen.push_back(S(dialog.findChild<QLabel*>("Label1(1)")->text()));
    seen.push_back(std::to_string(dialog.List()->count()));
    dialog.List()->item(2)->setSelected(true);
    dialog.List()->item(0)->setSelected(true);
    dialog.findChild<QPushButton*>("cmdOK")->click();
  });
  const auto answer = RunWikimediaIdsDialog(nullptr, request);
  EXPECT_EQ(seen, (std::vector<std::string>{"Handle deleted Wikimedia identifiers", "second", "3"}));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, (std::vector<std::string>{"P214", "P1015"}));
  SetDialogScript<FrmWikimediaIds>([](FrmWikimediaIds& dialog) {
    dialog.List()->item(1)->setSelected(true);
    dialog.findChild<QPushButton*>("cmdCancel")->click();
  });
  EXPECT_FALSE(RunWikimediaIdsDialog(nullptr, request).has_value());
  // "?" opens the help and closes with no answer, whatever is highlighted.
  PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "DocumentationHost", "https://docs.example.org");
  SetDialogScript<FrmWikimediaIds>([](FrmWikimediaIds& dialog) {
    dialog.List()->item(0)->setSelected(true);
    dialog.findChild<QPushButton*>("cmdHelp")->click();
  });
  EXPECT_FALSE(RunWikimediaIdsDialog(nullptr, request).has_value());
  EXPECT_EQ(openedUrls, std::vector<std::string>{"https://docs.example.org/public/devi/documentation/#wikimediareviewdeleted"});
}

// Through the main window: the skip list loses the source taken back.
TEST_F(WebTabWindow, ReviewingDeletedIdentifiersTakesOneBack) {
  PellworthState().WikimediaIdentifiersAlwaysSkip = "\nP214\nP244\n";
  SetDialogScript<FrmWikimediaIds>([](FrmWikimediaIds& dialog) {
    dialog.List()->item(1)->setSelected(true);
    dialog.findChild<QPushButton*>("cmdOK")->click();
  });
  EXPECT_FALSE(HandleWebResource1::EditSkippedIdentifiers());
  SetDialogScript<FrmWikimediaIds>(nullptr);
  EXPECT_EQ(PellworthState().WikimediaIdentifiersAlwaysSkip, "\nP214\n");
}

}  // namespace

namespace {

struct RecordingGns : HandleWebResource1::WebTabHandlers {
  void GnsFile(Utf8MarcRecordClass&, Utf8MarcRecordClass&, const std::string& path) override { paths.push_back(path); }
  std::vector<std::string> paths;
};

// A pasted text that leaves its source one use only runs Go at once.
TEST_F(WebTabWindow, ASourceWithOneUseRunsAtOnce) {
  RecordingGns handlers;
  HandleWebResource1::SetWebTabHandlers(&handlers);
  Choose("GNS");
  Find<QCheckBox>("chkGeneric(6)")->setChecked(false);
  Find<QLineEdit>("txtGeoNames")->setText("/tmp/gns-export.csv");
  HandleWebResource1::SetWebTabHandlers(nullptr);
  EXPECT_EQ(Chosen(), "GNS");
  EXPECT_TRUE(Find<QCheckBox>("chkGeneric(6)")->isChecked()) << "its one use, a 670";
  EXPECT_EQ(handlers.paths, std::vector<std::string>{"/tmp/gns-export.csv"});
  EXPECT_EQ(S(Find<QLineEdit>("txtGeoNames")->text()), "");
  // A text that is not recognised waits for Go.
  Choose("VIAF");
  Find<QLineEdit>("txtGeoNames")->setText("17281333");
  EXPECT_TRUE(window.ItemEnabled("cmdGeographicGo"));
  Find<QLineEdit>("txtGeoNames")->setText("");
  EXPECT_FALSE(window.ItemEnabled("cmdGeographicGo"));
}

}  // namespace

namespace {

// The review panel as a cataloguer uses it: a click on a line of a box, a button.
void ClickBoxLine(FrmWikipediaChoice& dialog, int tab, int line) {
  dialog.Tabs()->setCurrentIndex(tab);
  RichTextBox* box = dialog.Box(tab);
  box->setTextCursor(QTextCursor(box->document()->findBlockByNumber(line)));
  emit box->Clicked();
}

std::vector<std::string> AliasTexts() {
  std::vector<std::string> texts;
  for (int k = 1; k <= Wikimedia().AliasTab.Count; ++k) texts.push_back(Wikimedia().AliasTab.Lines[static_cast<size_t>(k)].Text);
  return texts;
}

class WikidataReviewWindow : public WebTabWindow {
protected:
  void SetUp() override {
    WebTabWindow::SetUp();
    web.Start();
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Wikidata", web.Url(""));
    PellworthState().WikimediaUseHelperPanel = true;
    Utf8MarcRecordClass record;
    record.NewRecord("z", "n");
    record.FldAdd("010", "  ", "\x1F" "ash85045978");  // as Wikidata has it: no question about the LCCN
    record.FldAdd("040", "  ", "\x1F" "aXx" "\x1F" "cXx");
    record.FldAdd("151", "  ", "\x1F" "aAa Peak (Bb)");
    OpenAuthority(record.MarcRecordOut());
    opened = SlotText();
    Choose("Wikidata");
    Find<QCheckBox>("chkGeneric(7)")->setChecked(true);  // the candidate fields are offered
  }
  void TearDown() override {
    SetDialogScript<FrmWikipediaChoice>(nullptr);
    SetDialogScript<FrmRotate2>(nullptr);
    web.Stop();
    WebTabWindow::TearDown();
  }
  void Go() {
    Find<QLineEdit>("txtGeoNames")->setText("Q513");
    if (Find<QPushButton>("cmdGeographicGo")->isEnabled()) Find<QPushButton>("cmdGeographicGo")->click();
  }
  WebDouble web;
  std::string opened;
};

TEST_F(WikidataReviewWindow, KeptAliasMadeA4xxReachesTheRecordOnOk) {
  std::vector<std::string> shown, kept;
  std::string caption, marking;
  SetDialogScript<FrmWikipediaChoice>([&](FrmWikipediaChoice& dialog) {
    caption = S(dialog.windowTitle());
    shown = AliasTexts();
    ClickBoxLine(dialog, 0, 2);
    ClickBoxLine(dialog, 0, 1);
    dialog.Command(WikipediaChoiceModel::kKeep)->click();
    kept = AliasTexts();
    ClickBoxLine(dialog, 0, 2);
    dialog.Command(WikipediaChoiceModel::kMake4xx)->click();
    dialog.Tabs()->setCurrentIndex(2);
    marking = std::to_string(dialog.Command(WikipediaChoiceModel::kMake4xx)->isVisible()) +
              std::to_string(dialog.Command(WikipediaChoiceModel::kMake024)->isVisible());
    dialog.Command(WikipediaChoiceModel::kOk)->click();
  });
  bool offered = false;
  SetDialogScript<FrmRotate2>([&offered](FrmRotate2& dialog) {
    offered = true;
    dialog.PressOk();  // every candidate field starts chosen
  });
  Go();
  ASSERT_GE(shown.size(), 3u) << "the panel was shown with the aliases of Q513";
  EXPECT_EQ(caption, "Wikimedia aliases, descriptions, labels and identifiers");
  EXPECT_EQ(kept, (std::vector<std::string>{shown[0], shown[1]})) << "Keep highlighted";
  EXPECT_EQ(marking, "01") << "Make 024 in the place of Make 4XX on the identifier tab";
  EXPECT_TRUE(offered);
  // The kept second alias as a reference, qualified as the heading is.
  const std::string references = ui_test::FieldsOf(SlotText(), "451");
  EXPECT_EQ(references, "[  ]$a" + shown[1] + " (Bb)\n") << ::testing::PrintToString(shown);
  EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
}

// A person's alias marked 4XX is offered in its forms in the choice dialog; the one
// chosen reaches the record.
TEST_F(WikidataReviewWindow, APersonsMarkedAliasIsChosenInItsForms) {
  Utf8MarcRecordClass record;
  record.NewRecord("z", "n");
  record.FldAdd("010", "  ", "\x1F" "ano 98066422");
  record.FldAdd("040", "  ", "\x1F" "aXx" "\x1F" "cXx");
  record.FldAdd("100", "1 ", "\x1F" "aXx, Yy");
  OpenAuthority(record.MarcRecordOut());
  std::string marked;
  SetDialogScript<FrmWikipediaChoice>([&marked](FrmWikipediaChoice& dialog) {
    ClickBoxLine(dialog, 0, 1);
    dialog.Command(WikipediaChoiceModel::kMake4xx)->click();
    marked = Wikimedia().AliasTab.Lines[1].Text;
    dialog.Command(WikipediaChoiceModel::kOk)->click();
  });
  std::vector<std::string> captions;
  SetDialogScript<FrmRotate2>([&captions](FrmRotate2& dialog) {
    captions.push_back(S(dialog.windowTitle()));
    if (captions.size() == 1) dialog.ClickLine(2);
    dialog.PressOk();
  });
  Find<QLineEdit>("txtGeoNames")->setText("Q646148");
  Find<QPushButton>("cmdGeographicGo")->click();
  EXPECT_EQ(marked, "Henning Christophersen");
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions[0], "Select 4XX from Wikimedia data");
  EXPECT_EQ(captions.size(), 2u) << "then the candidate fields";
  EXPECT_EQ(ui_test::FieldsOf(SlotText(), "400"), "[1 ]$aChristophersen, Henning\n");
}

TEST_F(WikidataReviewWindow, CancelLeavesTheRecordAsItWas) {
  bool panel = false, offered = false;
  SetDialogScript<FrmWikipediaChoice>([&panel](FrmWikipediaChoice& dialog) {
    panel = true;
    ClickBoxLine(dialog, 0, 1);
    dialog.Command(WikipediaChoiceModel::kMake4xx)->click();
    dialog.Command(WikipediaChoiceModel::kHelp)->click();
    panel = dialog.isVisible();  // the help leaves the panel up
    dialog.Command(WikipediaChoiceModel::kCancel)->click();
  });
  SetDialogScript<FrmRotate2>([&offered](FrmRotate2& dialog) {
    offered = true;
    dialog.PressOk();
  });
  PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "DocumentationHost", "https://docs.example.org");
  Go();
  EXPECT_TRUE(panel);
  EXPECT_EQ(openedUrls,
            std::vector<std::string>{"https://docs.example.org/public/devi/documentation/#wikimediaelaboratehandling"});
  EXPECT_FALSE(offered) << "a cancelled review ends the digestion";
  EXPECT_EQ(SlotText(), opened);
}

}  // namespace

namespace {

class WikipediaChoiceLayout : public ui_test::UiTest {
protected:
  void TearDown() override {
    Wikimedia() = WikimediaState{};
    ui_test::UiTest::TearDown();
  }
};

// At every width down to the smallest the buttons stand apart inside the window, "Make
// 024" in the place of "Make 4XX", "&Cancel" 200 twips left of "&OK".
TEST_F(WikipediaChoiceLayout, ButtonsNeverOverlap) {
  WikimediaLine line;
  line.Text = "Mount Everest";
  Wikimedia().AliasTab.Append(line);
  FrmWikipediaChoice dialog;
  for (const QSize size : {dialog.size(), dialog.minimumSize(), QSize(dialog.minimumWidth() + 37, 400)}) {
    dialog.resize(size);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.width(), std::max(size.width(), dialog.minimumWidth()));
    const QRect inside(0, 0, dialog.width(), dialog.height());
    for (int i = 0; i < WikipediaChoiceModel::kCommandCount; ++i) {
      const QRect a = dialog.Command(i)->geometry();
      EXPECT_TRUE(inside.contains(a)) << i << " at width " << dialog.width();
      for (int j = i + 1; j < WikipediaChoiceModel::kCommandCount; ++j) {
        const bool shared = i == WikipediaChoiceModel::kMake4xx && j == WikipediaChoiceModel::kMake024;
        EXPECT_EQ(a.intersects(dialog.Command(j)->geometry()), shared) << i << " and " << j << " at width " << dialog.width();
      }
    }
    const QRect ok = dialog.Command(WikipediaChoiceModel::kOk)->geometry();
    EXPECT_EQ(ok.x(), dialog.width() - 90);
    EXPECT_EQ(dialog.Command(WikipediaChoiceModel::kCancel)->geometry().right() + 1, ok.x() - 13);
    EXPECT_EQ(ok.y(), dialog.height() - 67);
  }
}

}  // namespace
