// The verifier's term and label look-ups against answers a broken or hostile service
// could send: structure octets, another host, a climb out of the service's folders, a
// scheme, an entity of its own and a page cut short, in the hit's identifier, its
// address and its texts; markup, references and white space in the texts, a tag left
// open and a page that is no HTML at all. Each answer is named as unusable in the run's report and the
// record stays as it was; the same answers in their right form verify the field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "validation_test_support.h"
#include "web/cache/authority_cache.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/web/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The answers of one case: the label page (empty: the resolver knows no such label) and
// the search results page.
struct HostileCase {
    std::string name;
    std::function<std::string(const std::string&)> label;   // from the real label page
    std::function<std::string(const std::string&)> search;  // from the real search page
    std::string reason;  // what the report says of the answer; "" the field verifies
    // What the hit found shows, as the page shows it: its heading and its class.
    std::string shown = "Legalism (Chinese philosophy)";
    std::string type = "Topic";
};

std::string Unchanged(const std::string& page) { return page; }
std::string NoLabel(const std::string&) { return ""; }

const std::string kId = "sh85075772";

std::vector<HostileCase> Cases() {
    const auto inSearch = [](const std::string& from, const std::string& to) {
        return [from, to](const std::string& page) { return Replaced(page, from, to); };
    };
    const std::string hit = "/authorities/subjects/" + kId + "\"";
    const std::string label = ">Legalism (Chinese philosophy)</a>";
    const std::string uri = "/authorities/subjects/" + kId + "\">";
    const std::string notLetters = "a hit whose identifier is not letters and digits";
    // No answer holds these octets as they are: the whole answer is refused.
    const std::string structure = "the answer holds record structure characters";
    const std::string labelNotLetters = "a label whose identifier is not letters and digits";
    const auto page = [](const std::string& text) { return [text](const std::string&) { return text; }; };
    const std::string type = "<type class=\"Topic\">Topic</type>";
    return {
        {"search, right", NoLabel, Unchanged, ""},
        {"search, subfield delimiter in the identifier", NoLabel, inSearch(hit, "/authorities/subjects/" + kId + "\x1Fz EVIL\""), structure},
        {"search, field terminator in the identifier", NoLabel,
         inSearch(hit, "/authorities/subjects/" + kId + "\x1E" "380 65\x1F" "a5 7\""), structure},
        {"search, record terminator in the identifier", NoLabel, inSearch(hit, "/authorities/subjects/" + kId + "\x1D\""), structure},
        {"search, another host", NoLabel, inSearch(hit, "/authorities/subjects/" + kId + "@evil.example/x\""), notLetters},
        {"search, a climb out", NoLabel, inSearch(hit, "/authorities/subjects/" + kId + "/../../../etc/passwd\""), notLetters},
        {"search, a scheme", NoLabel, inSearch(hit, "/authorities/subjects/shttp://evil.example/" + kId + "\""), notLetters},
        {"search, an entity in the label", NoLabel, inSearch(label, ">Legalism &evil; (Chinese philosophy)</a>"),
         "a hit with an entity reference no table resolves"},
        {"search, a delimiter in the label", NoLabel, inSearch(label, ">Legalism\x1Fz (Chinese philosophy)</a>"), structure},
        // Written as a character reference, the delimiter is no character of a heading: the
        // answer is refused whole, in the words every road uses.
        {"search, a delimiter referred to in the label", NoLabel, inSearch(label, ">Legalism&#31;z (Chinese philosophy)</a>"),
         "the answer holds record structure characters"},
        {"search, cut short", NoLabel,
         [](const std::string& page) { return page.substr(0, page.find(kId) + 4); }, "the search results page is cut short"},
        // A label is the text its link shows: markup in it read, references decoded, white
        // space one blank. The found heading is what a subfield may take.
        {"search, markup inside the label", NoLabel, inSearch(label, ">Legalism <i>(Chinese philosophy)</i></a>"), ""},
        {"search, an unclosed tag in the label", NoLabel, inSearch(label, ">Legalism <b>(Chinese philosophy)</a>"), ""},
        {"search, named and numeric references in the label", NoLabel,
         inSearch(label, ">Legalism&nbsp;&#40;Chinese philosophy&#x29;</a>"), ""},
        {"search, a TAB in the label", NoLabel, inSearch(label, ">Legalism\t(Chinese philosophy)</a>"), ""},
        {"search, a TAB and a line break in the class", NoLabel, inSearch(type, "<type class=\"Topic\">\tTopic\r\n</type>"), ""},
        {"search, markup and a reference in the class", NoLabel,
         inSearch(type, "<type class=\"Topic\"><span>&#84;opic</span></type>"), ""},
        {"search, a page that is no HTML", NoLabel, page("Legalism (Chinese philosophy) " + kId + "\n"),
         "the search results page is no HTML page"},
        {"search, JSON for the page", NoLabel, page("{\"hits\": [\"/authorities/subjects/" + kId + "\"]}"),
         "the search results page is no HTML page"},
        {"label, right", Unchanged, Unchanged, ""},
        {"label, markup inside its class", inSearch("<li>MADS/RDF Topic</li>", "<li>MADS/RDF <b>Topic</b></li>"), Unchanged, ""},
        {"label, references and a TAB in its class", inSearch("<li>MADS/RDF Topic</li>", "<li>MADS/RDF&#32;&#84;opic\t</li>"),
         Unchanged, ""},
        {"label, markup written as text in its class", inSearch("<li>MADS/RDF Topic</li>", "<li>MADS/RDF &lt;Topic&gt;</li>"),
         Unchanged, "", "Legalism (Chinese philosophy)", "<Topic>"},
        {"label, an unclosed division", inSearch("<ul><li>Fa jia</li></ul></div>", "<ul><li>Fa jia</li></ul>"), Unchanged, ""},
        {"label, a page that is no HTML", page(kId + " Legalism (Chinese philosophy)\n"), Unchanged,
         "the label page is no HTML page"},
        {"label, subfield delimiter in the identifier", inSearch(uri, "/authorities/subjects/" + kId + "\x1Fz EVIL\">"), Unchanged,
         structure},
        {"label, an escaped quote in the identifier", inSearch(uri, "/authorities/subjects/" + kId + "%22x\">"), Unchanged,
         labelNotLetters},
        {"label, another host", inSearch(uri, "/authorities/subjects/" + kId + "@evil.example\">"), Unchanged, labelNotLetters},
        {"label, a climb out", inSearch(uri, "/authorities/subjects/" + kId + "/../x\">"), Unchanged, labelNotLetters},
        {"label, an entity in its class", inSearch("<li>MADS/RDF Topic</li>", "<li>MADS/RDF &evil;</li>"), Unchanged,
         "a label page with an entity reference no table resolves"},
        {"label, cut short", [](const std::string& page) { return page.substr(0, page.rfind(kId) + 5); }, Unchanged,
         "the label page is cut short"},
    };
}

class HostileLookupAnswers : public WebDoubleTest {
protected:
    void SetUp() override {
        folder_ = validation_test::NewTempFolder("hostile_answers");
        WriteRoutes();
        routesPath_ = (folder_ / "routes.json").string();
        WebDoubleTest::SetUp();
        validation_test::IsolateUserConfiguration();
        FetchWithShortLimits();
        WebVerificationAssistant1::WebVerifPropsReset();
        v_.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
        v_.SetVerificationAddSubfield0("TFFTFTFFFF");
    }
    void TearDown() override {
        SetWebFetchSettings(WebFetchSettings{});
        SetRequestPacing(nullptr);
        WebDoubleTest::TearDown();
        fs::remove_all(folder_);
    }
    // Every case under a folder of its own: "/case/N" is the service's address there.
    void WriteRoutes() {
        const std::string labelPage = FixtureText("label_subjects_legalism.html");
        const std::string searchPage = FixtureText("search_subjects_legalism.html");
        std::ofstream routes(folder_ / "routes.json");
        routes << "[\n";
        const std::vector<HostileCase> cases = Cases();
        for (size_t n = 0; n < cases.size(); ++n) {
            const std::string at = "/case/" + std::to_string(n);
            const std::string label = cases[n].label(labelPage), search = cases[n].search(searchPage);
            std::ofstream(folder_ / ("label" + std::to_string(n) + ".html"), std::ios::binary) << label;
            std::ofstream(folder_ / ("search" + std::to_string(n) + ".html"), std::ios::binary) << search;
            const std::string html = "\"headers\": {\"Content-Type\": \"text/html; charset=utf-8\"}";
            if (label.empty())
                routes << "  {\"prefix\": \"" << at << "/authorities/subjects/label/\", \"status\": 404},\n";
            else
                routes << "  {\"prefix\": \"" << at << "/authorities/subjects/label/\", \"file\": \"label" << n << ".html\", "
                       << html << "},\n";
            routes << "  {\"prefix\": \"" << at << "/search/\", \"file\": \"search" << n << ".html\", " << html << "},\n";
            routes << "  {\"path\": \"" << at << "/authorities/subjects/" << kId << ".marcxml.xml\", \"file\": \""
                   << std::string(DARO_FIXTURES_DIR) << "/web/" << kId << ".marcxml.xml\"},\n";
        }
        routes << "  {\"prefix\": \"/never\", \"status\": 404}\n]\n";
    }
    std::string LastReportLine() {
        std::string last;
        for (int i = 0; i < v_.VerificationReportCount(); ++i) {
            v_.SetVerificationReportIndex(i);
            last = v_.VerificationReportHeading();
        }
        return last;
    }

    fs::path folder_;
    WebVerificationClass v_;
};

TEST_F(HostileLookupAnswers, AnUnusableAnswerIsNamedAndChangesNothing) {
    const std::vector<HostileCase> cases = Cases();
    for (size_t n = 0; n < cases.size(); ++n) {
        const HostileCase& c = cases[n];
        SCOPED_TRACE(c.name);
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData",
                                             Url("/case/" + std::to_string(n)));
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcPermalink", Url("/never"));
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(validation_test::BuildRecord(
            "00000nz  a2200000n  4500",
            {{"001", "x"}, {"100", "1 $aSmith, Jane"}, {"372", "  $aLegalism (Chinese philosophy)"}}));
        MessageCentral().ResetAll();
        const std::string before = record.MarcRecordOut();
        const bool changed = v_.SecondaryRdaVerification(record);
        if (c.reason.empty()) {
            // The right answers: the heading is LC's, its URI the service's published one.
            EXPECT_TRUE(changed);
            EXPECT_FALSE(v_.RunLeftRecordUnverified());
            ASSERT_TRUE(record.FldFindFirst("372", ""));
            const std::string text = record.FldText();
            EXPECT_EQ(text.rfind("\x1F" "aLegalism (Chinese philosophy)\x1F" "2lcsh\x1F" "0", 0), 0u) << text;
            EXPECT_TRUE(EndsWith(text, "/authorities/subjects/" + kId)) << text;
            int found = 0;
            for (int d = 1; d <= v_.VerificationResultDetailCount(); ++d)
                if ((v_.Detail(d).Flags & kVerifiedFound) && v_.Detail(d).StandardIdentifier == kId) found = d;
            if (found == 0) {
                ADD_FAILURE() << "no hit found";
                continue;
            }
            EXPECT_EQ(v_.Detail(found).DisplayHeading, c.shown);
            EXPECT_EQ(v_.Detail(found).HeadingType, c.type);
            continue;
        }
        EXPECT_FALSE(changed);
        EXPECT_EQ(record.MarcRecordOut(), before) << "the record is left as it was";
        EXPECT_TRUE(v_.RunLeftRecordUnverified());
        const std::string line = LastReportLine();
        EXPECT_EQ(line.rfind("LC linked data gave no usable answer (" + c.reason + ")", 0), 0u) << line;
        EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0) << "no change is reported";
    }
}

// The MeSH query's answers read by the XML reader: the first result's URI is the text of
// its "uri" element as XML gives it; one with markup inside is no URI, and an answer the
// reader refuses is named, never taken for "not found".
struct MeshCase {
    std::string name;
    std::string uriElement;  // the answer's first binding
    std::string before;      // what stands before the answer's root
    unsigned flags;          // of the lookup's detail
    std::string identifier;  // of a found descriptor
};

std::vector<MeshCase> MeshCases() {
    const std::string right = "<uri>http://id.nlm.nih.gov/mesh/D999001</uri>";
    return {
        {"right", right, "", kVerifiedFound, "D999001"},
        {"a numeric reference in the URI", "<uri>http://id.nlm.nih.gov/mesh/&#68;999001</uri>", "", kVerifiedFound, "D999001"},
        {"line breaks around the URI", "<uri>\n  http://id.nlm.nih.gov/mesh/D999001\n</uri>", "", kVerifiedFound, "D999001"},
        {"markup inside the URI", "<uri>http://id.nlm.nih.gov/mesh/<b>D999001</b></uri>", "", 0, ""},
        {"a literal before the URI", "<literal>D999001</literal>", "", 0, ""},
        {"entities of its own", right, "<!DOCTYPE sparql [<!ENTITY e \"x\">]>\n", kVerifiedFailed, ""},
    };
}

// A service's double with one folder of answers for each case: "/PLACE/N" is the
// service's address for case N.
class CaseFolderDouble : public WebDoubleTest {
protected:
    virtual size_t CaseCount() const = 0;
    // The routes of case N under `at`; its files go into folder_.
    virtual void WriteCase(size_t n, const std::string& at, std::ofstream& routes) = 0;

    void StartDouble(const std::string& place) {
        place_ = place;
        folder_ = validation_test::NewTempFolder(place);
        std::ofstream routes(folder_ / "routes.json");
        routes << "[\n";
        for (size_t n = 0; n < CaseCount(); ++n) WriteCase(n, "/" + place + "/" + std::to_string(n), routes);
        routes << "  {\"prefix\": \"/never\", \"status\": 404}\n]\n";
        routes.close();
        routesPath_ = (folder_ / "routes.json").string();
        WebDoubleTest::SetUp();
        validation_test::IsolateUserConfiguration();
        FetchWithShortLimits();
        WebVerificationAssistant1::WebVerifPropsReset();
    }
    void TearDown() override {
        SetWebFetchSettings(WebFetchSettings{});
        SetRequestPacing(nullptr);
        WebDoubleTest::TearDown();
        fs::remove_all(folder_);
    }
    static std::string FixturePath(const std::string& name) { return std::string(DARO_FIXTURES_DIR) + "/web/" + name; }

    std::string place_;
    fs::path folder_;
};

// The MeSH service's double.
class MeshServiceDouble : public CaseFolderDouble {
protected:
    void TearDown() override {
        PellworthState().MeshSearchingPrefix.clear();
        CaseFolderDouble::TearDown();
    }
    // The term "Atlantean Fever" of a 372 looked up in MeSH against case N's answers.
    int LookUp(size_t n, WebVerificationClass& v, std::string& sub0) {
        PellworthState().MeshSearchingPrefix = Url("/" + place_ + "/" + std::to_string(n));
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(validation_test::BuildRecord(
            "00000nz  a2200000n  4500", {{"001", "x"}, {"100", "1 $aSmith, Jane"}, {"372", "  $aAtlantean Fever$2mesh"}}));
        v.Reset(record);
        v.CurrentFieldTag = "372";
        std::string sub2;
        return v.LookupOneTerm(record, "Atlantean Fever", "372", "mesh", false, sub2, sub0, 2);
    }
};

class HostileMeshAnswers : public MeshServiceDouble {
protected:
    void SetUp() override { StartDouble("mesh-case"); }
    size_t CaseCount() const override { return MeshCases().size(); }
    void WriteCase(size_t n, const std::string& at, std::ofstream& routes) override {
        const MeshCase c = MeshCases()[n];
        std::ofstream(folder_ / ("sparql" + std::to_string(n) + ".xml"), std::ios::binary)
            << "<?xml version=\"1.0\"?>\n" << c.before
            << "<sparql xmlns=\"http://www.w3.org/2005/sparql-results#\">\n<head><variable name=\"d\"/></head>\n"
               "<results>\n<result><binding name=\"d\">" << c.uriElement << "</binding></result>\n</results>\n</sparql>\n";
        routes << "  {\"prefix\": \"" << at << "/mesh/sparql\", \"file\": \"sparql" << n
               << ".xml\", \"headers\": {\"Content-Type\": \"application/sparql-results+xml\"}},\n";
        routes << "  {\"path\": \"" << at << "/mesh/D999001.marc\", \"file\": \"" << FixturePath("mesh_descriptor_D999001.marc")
               << "\", \"headers\": {\"Content-Type\": \"text/plain; charset=utf-8\"}},\n";
    }
};

TEST_F(HostileMeshAnswers, TheFirstResultIsTheTextOfItsUriElement) {
    const std::vector<MeshCase> cases = MeshCases();
    for (size_t n = 0; n < cases.size(); ++n) {
        const MeshCase& c = cases[n];
        SCOPED_TRACE(c.name);
        WebVerificationClass v;
        std::string sub0;
        const int d = LookUp(n, v, sub0);
        EXPECT_GT(d, 0);
        if (d < 1) continue;
        EXPECT_EQ(v.Detail(d).Flags, c.flags);
        EXPECT_EQ(v.Detail(d).StandardIdentifier, c.identifier);
        if (c.flags == kVerifiedFound) {
            EXPECT_EQ(v.Detail(d).DisplayHeading, "Atlantean Fever");
            EXPECT_EQ(sub0, "\x1F" "0http://id.nlm.nih.gov/mesh/D999001");
        } else {
            EXPECT_EQ(sub0, "");
        }
        if (c.flags == kVerifiedFailed) { EXPECT_EQ(v.Detail(d).FailedService, "MeSH"); }
    }
}

// The descriptor's record read as N-Triples (W3C RDF 1.1 N-Triples): its label is the
// English "rdfs:label" literal of the descriptor itself, its escapes read by the grammar
// and its text decoded as every outside text is; a record without one leaves the term's
// own; a record that breaks the grammar is named in the run's report and the field stays
// as it was.
struct MeshDescriptorCase {
    std::string name;
    std::string record;  // the descriptor's record as the service sends it
    std::string label;   // the heading the hit shows; "" the answer is unusable
    std::string reason;  // with an unusable answer: what the report says of it
};

const std::string kDescriptor = "<http://id.nlm.nih.gov/mesh/D999001>";
const std::string kLabelPredicate = " <http://www.w3.org/2000/01/rdf-schema#label> ";

std::string LabelTriple(const std::string& literal, const std::string& subject = kDescriptor) {
    return subject + kLabelPredicate + literal + " .\n";
}

std::vector<MeshDescriptorCase> MeshDescriptorCases() {
    const std::string notTriples = "the MeSH descriptor record is no N-Triples text (line ";
    return {
        {"right", LabelTriple("\"Atlantean fever, recurrent\"@en"), "Atlantean fever, recurrent", ""},
        {"a comment, a blank line and CR LF", "# D999001\r\n\r\n" + LabelTriple("\"Atlantean fever\"@en"), "Atlantean fever", ""},
        {"an escaped quote", LabelTriple("\"Atlantean \\\"blue\\\" fever\"@en"), "Atlantean \"blue\" fever", ""},
        {"escapes of a character and a TAB", LabelTriple("\"Atlant\\u00E9an\\tfever\"@en"), "Atlant\xC3\xA9" "an fever", ""},
        {"a reference", LabelTriple("\"Atlantean fever &amp; ague\"@en"), "Atlantean fever & ague", ""},
        {"markup", LabelTriple("\"<i>Atlantean</i> fever\"@en"), "Atlantean fever", ""},
        {"markup and a qualifier's slash", LabelTriple("\"<i>Atlantean Fever</i>/diagnosis\"@en"),
         "Atlantean Fever--diagnosis", ""},
        {"a qualifier's slash", LabelTriple("\"Atlantean Fever/diagnosis\"@en"), "Atlantean Fever--diagnosis", ""},
        {"two labels", LabelTriple("\"Fi\\u00E8vre atlante\"@fr") + LabelTriple("\"Atlantean fever\"@en-US") +
                           LabelTriple("\"Atlantean ague\"@en"),
         "Atlantean fever", ""},
        {"a label of another subject", LabelTriple("\"Fever\"@en", "<http://id.nlm.nih.gov/mesh/D999003>"),
         "Atlantean Fever", ""},
        {"no label", kDescriptor + " <http://id.nlm.nih.gov/mesh/vocab#identifier> \"D999001\" .\n", "Atlantean Fever", ""},
        {"an IRI for the label", LabelTriple("<http://example.org/label>"), "Atlantean Fever", ""},
        {"an escaped terminator", LabelTriple("\"Atlantean\\u001Dfever\"@en"), "",
         "a descriptor with record structure characters in its text"},
        {"a literal not closed", LabelTriple("\"Atlantean fever@en"), "", notTriples + "1: a literal is not closed with its quote)"},
        {"an unknown escape", "\n" + LabelTriple("\"Atlantean \\q fever\"@en"), "",
         notTriples + "2: a literal holds a backslash that starts no escape)"},
        {"no full stop", kDescriptor + kLabelPredicate + "\"Atlantean fever\"@en\n", "",
         notTriples + "1: the triple does not end with \".\")"},
        {"an RDF/XML record", "<rdf:RDF><rdf:Description/></rdf:RDF>\n", "",
         notTriples + "1: the triple does not end with \".\")"},
        {"a blank in an IRI", "<http://id.nlm.nih.gov/mesh/D999001 x>" + kLabelPredicate + "\"Fever\"@en .\n", "",
         notTriples + "1: an IRI holds a character it may not hold)"},
    };
}

class HostileMeshDescriptors : public MeshServiceDouble {
protected:
    void SetUp() override { StartDouble("mesh-descriptor"); }
    size_t CaseCount() const override { return MeshDescriptorCases().size(); }
    void WriteCase(size_t n, const std::string& at, std::ofstream& routes) override {
        std::ofstream(folder_ / ("descriptor" + std::to_string(n) + ".nt"), std::ios::binary) << MeshDescriptorCases()[n].record;
        routes << "  {\"prefix\": \"" << at << "/mesh/sparql\", \"file\": \"" << FixturePath("mesh_sparql_atlantean_fever.xml")
               << "\", \"headers\": {\"Content-Type\": \"application/sparql-results+xml\"}},\n";
        routes << "  {\"path\": \"" << at << "/mesh/D999001.marc\", \"file\": \"descriptor" << n
               << ".nt\", \"headers\": {\"Content-Type\": \"text/plain; charset=utf-8\"}},\n";
    }
};

TEST_F(HostileMeshDescriptors, TheLabelIsTheDescriptorsOwnLiteral) {
    const std::vector<MeshDescriptorCase> cases = MeshDescriptorCases();
    for (size_t n = 0; n < cases.size(); ++n) {
        const MeshDescriptorCase& c = cases[n];
        SCOPED_TRACE(c.name);
        WebRunScope run;
        WebVerificationClass v;
        std::string sub0;
        const int d = LookUp(n, v, sub0);
        ASSERT_GT(d, 0);
        const std::vector<WebServiceFailure> failures = WebRunFailures();
        if (!c.label.empty()) {
            EXPECT_EQ(v.Detail(d).Flags, kVerifiedFound);
            EXPECT_EQ(v.Detail(d).DisplayHeading, c.label);
            EXPECT_EQ(v.Detail(d).StandardIdentifier, "D999001");
            EXPECT_EQ(sub0, "\x1F" "0http://id.nlm.nih.gov/mesh/D999001");
            EXPECT_TRUE(failures.empty());
            continue;
        }
        EXPECT_EQ(v.Detail(d).Flags, kVerifiedFailed);
        EXPECT_EQ(v.Detail(d).FailedService, "MeSH");
        EXPECT_EQ(sub0, "");
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].Text, "MeSH gave no usable answer (" + c.reason + ")");
    }
}

// The real-world object's address read from the names page by the XML or the HTML reader:
// the first attribute that holds an address under "http://id.loc.gov/rwo/", its references
// read; what only the page's text or a comment says is no attribute, and a page neither
// reader takes is named in the run's report.
struct RwoPageCase {
    std::string name;
    std::string page;    // the names page of n2017065815
    std::string uri;     // what FindRwoUriForLccn gives
    std::string reason;  // with an unusable page: what the report says of it
};

std::vector<RwoPageCase> RwoPageCases() {
    const std::string rdf = FixtureText("n2017065815.madsrdf.rdf");
    const std::string rwo = "http://id.loc.gov/rwo/agents/n2017065815";
    return {
        {"the RDF/XML record", rdf, "https://id.loc.gov/rwo/agents/n2017065815", ""},
        {"an HTML page with RDFa", "<!DOCTYPE html><html><body><div about=\"" + rwo + "\"><p>Ganesa</p></div></body></html>",
         "https://id.loc.gov/rwo/agents/n2017065815", ""},
        {"a reference in the attribute", "<r about=\"http://id.loc.gov/rwo/agents/n2017065815&#x2F;x\"/>",
         "https://id.loc.gov/rwo/agents/n2017065815/x", ""},
        {"the address in a comment and in the text only",
         "<html><body><!-- \"" + rwo + "\" --><p>\"" + rwo + "\"</p></body></html>", "", ""},
        {"a quote of the attribute before another", "<r title='\"" + rwo + "x' about=\"" + rwo + "\"/>",
         "https://id.loc.gov/rwo/agents/n2017065815", ""},
        {"a page that is no markup", "\"" + rwo + "\"", "", "the linked-data page is no HTML page"},
    };
}

class HostileRwoPages : public CaseFolderDouble {
protected:
    void SetUp() override {
        StartDouble("rwo-case");
        AuthorityCache().Reset();
    }
    size_t CaseCount() const override { return RwoPageCases().size(); }
    void WriteCase(size_t n, const std::string& at, std::ofstream& routes) override {
        std::ofstream(folder_ / ("names" + std::to_string(n)), std::ios::binary) << RwoPageCases()[n].page;
        routes << "  {\"path\": \"" << at << "/authorities/names/n2017065815\", \"file\": \"names" << n
               << "\", \"headers\": {\"Content-Type\": \"text/html; charset=utf-8\"}},\n";
    }
};

TEST_F(HostileRwoPages, TheAddressIsAnAttributeOfThePage) {
    const std::vector<RwoPageCase> cases = RwoPageCases();
    for (size_t n = 0; n < cases.size(); ++n) {
        const RwoPageCase& c = cases[n];
        SCOPED_TRACE(c.name);
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData",
                                             Url("/rwo-case/" + std::to_string(n)));
        WebRunScope run;
        WebVerificationClass v;
        Utf8MarcRecordClass record;
        EXPECT_EQ(v.FindRwoUriForLccn("n2017065815", record), c.uri);
        const std::vector<WebServiceFailure> failures = WebRunFailures();
        if (c.reason.empty()) {
            EXPECT_TRUE(failures.empty());
            continue;
        }
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].Text, "LC linked data gave no usable answer (" + c.reason + ")");
    }
}

}  // namespace
