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

#include "session/editing/change_field_panel.h"
#include "settings/pellworth_state.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/skipped_identifiers.h"
#include "sources/webtab/web_tab_go.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_rotate2.h"
#include "ui/dialogs/frm_wikimedia_ids.h"
#include "ui/widgets/qt_text.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"
#include "web/web_double_fixture.h"

namespace {

// The loopback web double, started for one window test.
struct WebDouble : WebDoubleTest {
  void TestBody() override {}
  void Start() {
    WebDoubleTest::SetUp();
    FetchFromDouble();
  }
  void Stop() {
    SetRequestPacing(nullptr);
    WebDoubleTest::TearDown();
  }
  using WebDoubleTest::Log;
  using WebDoubleTest::Url;
};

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
