// Reference generation over the 1XX headings of the authority records under
// tests/fixtures/engine (LC and CONIFER MARCXML): each heading goes through the
// reference generator by its heading kind, with every question of the engine
// answered by its default.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_questions.h"
#include "engine/heading_state.h"
#include "engine/reference_generator.h"

namespace {

struct Heading {
    std::string tag, indicators, text;
};

// Replaces the five predefined XML entities; numeric character references stay as they are. The
// ampersand comes last so that nothing is decoded twice: "&amp;lt;" passes the "&lt;" round
// untouched and ends as "&lt;", not as "<".
std::string DecodeEntities(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search resumes one past the character just put in, so a decoded ampersand never
        // becomes the start of another match.
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// The value between the quotes after name=", or an empty string when the attribute is absent. The
// 2 added to the name's length skips the equals sign and the opening quote: for tag="100" the
// value starts 5 characters after the match.
std::string Attribute(const std::string& element, const std::string& name) {
    const size_t at = element.find(name + "=\"");
    if (at == std::string::npos) return {};
    const size_t from = at + name.size() + 2;
    return element.substr(from, element.find('"', from) - from);
}

// The 1XX data fields of a MARCXML file, with or without a namespace prefix.
void ReadHeadings(const std::string& path, std::vector<Heading>& headings) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string xml = buffer.str();
    // The search text leaves out the opening "<" so that a namespace prefix may stand before the
    // name; its final 1 restricts the matches to 1XX tags.
    for (size_t at = xml.find("datafield tag=\"1"); at != std::string::npos;
         at = xml.find("datafield tag=\"1", at + 1)) {
        const size_t open = xml.rfind('<', at);
        const size_t close = xml.find('>', at);
        // Searched from the end of the start tag, this finds the closing tag, prefixed or not. The
        // body then ends with a scrap of that closing tag, which does no harm because subfield
        // text is cut at the first "<".
        const size_t end = xml.find("datafield>", close);
        // An element cut off before its end stops the reading of this file; the headings already
        // collected are kept.
        if (open == std::string::npos || close == std::string::npos || end == std::string::npos) break;
        const std::string element = xml.substr(open, close - open);
        Heading h{Attribute(element, "tag"), Attribute(element, "ind1") + Attribute(element, "ind2"), ""};
        const std::string body = xml.substr(close + 1, end - close);
        for (size_t s = body.find("subfield code=\""); s != std::string::npos;
             s = body.find("subfield code=\"", s + 1)) {
            // 15 is the length of the search text up to and including the opening quote, so this
            // is the one-character subfield code.
            const char code = body[s + 15];
            const size_t textFrom = body.find('>', s) + 1;
            const size_t textTo = body.find('<', textFrom);
            // Subfields are joined in MARC form, delimiter 0x1F, code, text: code a with the text
            // "Twain" adds 0x1F followed by "aTwain". Entities are decoded only after the cut,
            // since a decoded "<" would otherwise end the text early.
            h.text += std::string{'\x1f', code} + DecodeEntities(body.substr(textFrom, textTo - textFrom));
        }
        // Keeps a heading only with a three-character tag, both indicators and at least one
        // subfield.
        if (h.tag.size() == 3 && h.indicators.size() == 2 && !h.text.empty()) headings.push_back(h);
    }
}

const std::vector<Heading>& Headings() {
    // Read and parsed once per process, because the benchmark library may call the benchmark
    // function several times while it settles the iteration count.
    static const std::vector<Heading> headings = [] {
        std::vector<Heading> out;
        for (const char* name : {"evergreen-auth_concerto.xml", "evergreen-auth_lc.xml",
                                 "evergreen-auth_mesh.xml", "evergreen-concerto_enhanced-authorities.xml"})
            ReadHeadings(std::string(DARO_FIXTURES_DIR) + "/engine/" + name, out);
        return out;
    }();
    return headings;
}

// Fixed replies in place of a user: no to yes/no questions, the offered default for text, and
// value-initialised answers from the two panels. The same headings therefore meet the same answers
// in each pass.
class DefaultAnswers : public EngineQuestions {
public:
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::string AskText(const std::string&, const std::string&, const std::string& defaultText) override {
        return defaultText;
    }
    ChoiceAnswer AskChoice(const std::string&, const std::string&, const std::vector<std::string>&) override {
        return {true, 0};
    }
    PanelAnswer AskPanel670b(const std::string&, const std::string&) override { return {}; }
    PanelAnswer AskFieldPanel(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return {};
    }
};

void BM_GenerateReferences(benchmark::State& state) {
    const std::vector<Heading>& headings = Headings();
    DefaultAnswers answers;
    // The engine is given the address of a local object, so the pointer has to be taken back
    // before this function returns.
    SetEngineQuestions(&answers);
    size_t lines = 0;
    for (auto _ : state) {
        for (const Heading& h : headings) {
            // The heading state is shared between calls, so it is reset before the new tag, kind
            // and indicators go in; the other order would wipe them. The reset is part of the
            // measured time.
            ResetHeadingState();
            HeadingEngineState& engine = HeadingState();
            engine.NewHeadingTag = h.tag;
            // The kind is the tag without its first digit: "100" gives "00" and "151" gives "51".
            engine.NewHeadingKind = h.tag.substr(1);
            engine.NewHeadingIndicators = h.indicators;
            std::string source, references, surname, forenames, fuller, trailing;
            GenerateReferences(h.text, source, references, surname, forenames, fuller, trailing, true);
            // Counts the headings that produced any reference text, summed over all iterations.
            lines += references.empty() ? 0 : 1;
            benchmark::DoNotOptimize(references);
        }
    }
    SetEngineQuestions(nullptr);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * headings.size()));
    state.counters["headings"] = static_cast<double>(headings.size());
    // kAvgIterations divides the sum by the iteration count, so the figure is per pass and can be
    // compared directly with the headings counter.
    state.counters["with_references"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateReferences)->Unit(benchmark::kMillisecond);

}  // namespace
