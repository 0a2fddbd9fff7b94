#include "ui_test_support.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <type_traits>

#include "engine/authority_batch.h"
#include "platform/service_slots.h"
#include "session/editing/editing_services.h"
#include "session/session_services.h"
#include "settings/option_set.h"
#include "settings/reset_hooks.h"
#include "settings/settings_store.h"
#include "ui/dialogs/engine_question_dialogs.h"
#include "ui/dialogs/frm_wikipedia_choice.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/main_window/texts_tab_dialogs.h"
#include "ui/startup/program_services.h"

namespace {

// The window's classes that the wiring installs, each a whole implementation of the
// interfaces it serves: one that leaves a member out is abstract, and this file does not
// compile.
static_assert(!std::is_abstract_v<FrmPreviewPlus>);
static_assert(!std::is_abstract_v<WindowWikimediaDialogs>);
static_assert(!std::is_abstract_v<WindowTextsTabDialogs>);
static_assert(!std::is_abstract_v<DialogEngineQuestions>);

namespace fs = std::filesystem;
using ui_test::UiTest;

const fs::path kSource = DARO_SOURCE_DIR;
// The libraries below the windows: every service slot they offer is the wiring's to fill.
const char* const kLowerLibraries[] = {"platform",   "chars",      "record",  "settings", "web",    "romanization",
                                       "fields",     "validation", "engine",  "session",  "sources"};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The text with comments and the contents of string and character literals blanked out,
// line breaks kept, so that positions still give line numbers.
std::string CodeOnly(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = out.find("*/", i + 2);
            for (const size_t stop = end == std::string::npos ? out.size() : end + 2; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
            --i;
        } else if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i];
            for (++i; i < out.size() && out[i] != quote && out[i] != '\n'; ++i) {
                if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
                out[i] = ' ';
            }
        }
    }
    return out;
}

// The code of a source file (CodeOnly of its text), read once in the process: the wiring
// tests walk the same headers more than once.
const std::string& WiringSourceCode(const fs::path& file) {
    static std::map<fs::path, std::string> read;
    auto found = read.find(file);
    if (found == read.end()) found = read.emplace(file, CodeOnly(ReadText(file))).first;
    return found->second;
}

bool IsCodeWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the text before a brace opens a namespace (the word "namespace" in it) or ends in
// "extern": the block is then no function body. A scan by hand, as a regular expression
// at every brace of every source took most of the wiring test's time.
bool OpensNamespaceBlock(const std::string& head) {
    for (size_t at = head.find("namespace"); at != std::string::npos; at = head.find("namespace", at + 1))
        if ((at == 0 || !IsCodeWordCharacter(head[at - 1])) &&
            (at + 9 >= head.size() || !IsCodeWordCharacter(head[at + 9])))
            return true;
    const size_t last = head.find_last_not_of(" \t\n\v\f\r");
    return last != std::string::npos && last + 1 >= 6 && head.compare(last + 1 - 6, 6, "extern") == 0;
}

// The functions a header declares as "void Set...(...)" or "void Install...(...)" (free
// functions and a class's static members): their names and parameter lists.
std::vector<std::pair<std::string, std::string>> SetterDeclarations(const std::string& header) {
    static const std::regex declaration(R"(void\s+((?:Set|Install)\w+)\s*\(([^;{]*)\)\s*(const\s*)?)");
    std::vector<std::pair<std::string, std::string>> found;
    for (size_t at = header.find("void "); at != std::string::npos; at = header.find("void ", at + 1)) {
        const size_t lineStart = header.rfind('\n', at) == std::string::npos ? 0 : header.rfind('\n', at) + 1;
        // A free function starts its line; a member only counts when it is static (an
        // object's own setters wire that object, not the program).
        std::string before = header.substr(lineStart, at - lineStart);
        const bool freeFunction = before.empty();
        before.erase(std::remove(before.begin(), before.end(), ' '), before.end());
        if (!freeFunction && before != "static") continue;
        const size_t end = header.find_first_of(";{", at);
        std::smatch m;
        const std::string text = header.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (std::regex_match(text, m, declaration)) found.emplace_back(m[1], m[2]);
    }
    return found;
}

// The service slots the lower libraries' headers offer: the setters whose parameters are
// callbacks (std::function, or an alias of one), interface objects (a pointer to a class
// of ours, an owning pointer) or a structure of callbacks.
std::set<std::string> DeclaredSlots() {
    std::vector<std::string> headers;
    for (const char* library : kLowerLibraries)
        for (const fs::path& file : FilesUnder(kSource / library, ".h")) headers.push_back(WiringSourceCode(file));
    std::set<std::string> callbackTypes;
    const std::regex alias(R"(using\s+(\w+)\s*=\s*std::function<)");
    const std::regex hookStruct(R"(struct\s+(\w+)\s*\{([^}]*)\};)");
    for (const std::string& h : headers) {
        for (std::sregex_iterator m(h.begin(), h.end(), alias), end; m != end; ++m) callbackTypes.insert((*m)[1]);
        for (std::sregex_iterator m(h.begin(), h.end(), hookStruct), end; m != end; ++m)
            if ((*m)[2].str().find("std::function<") != std::string::npos) callbackTypes.insert((*m)[1]);
    }
    std::set<std::string> offered;
    std::string typeNames;
    for (const std::string& type : callbackTypes) typeNames += (typeNames.empty() ? "" : "|") + type;
    const std::regex callbackParameter("\\b(" + typeNames + ")\\b");
    // A pointer to one of our classes (not to a standard type).
    const std::regex objectPointer(R"((^|,)\s*(const\s+)?[A-Z]\w*\s*\*)");
    for (const std::string& h : headers) {
        for (const auto& [name, params] : SetterDeclarations(h)) {
            const bool slot = params.find("std::function<") != std::string::npos ||
                              params.find("std::unique_ptr<") != std::string::npos ||
                              (!typeNames.empty() && std::regex_search(params, callbackParameter)) ||
                              std::regex_search(params, objectPointer);
            if (slot) offered.insert(name);
        }
    }
    return offered;
}

// The hooks of the option set's reset and save.
std::set<std::string> OptionSetHookNames() {
    const std::string& h = WiringSourceCode(kSource / "settings" / "reset_hooks.h");
    const size_t begin = h.find("struct OptionSetHooks {");
    const std::string body = h.substr(begin, h.find("};", begin) - begin);
    std::set<std::string> names;
    const std::regex member(R"(std::function<[^;]*>\s+(\w+)\s*;)");
    for (std::sregex_iterator m(body.begin(), body.end(), member), end; m != end; ++m)
        names.insert("OptionHooks()." + (*m)[1].str());
    return names;
}

std::set<std::string> WiredSlots(const ProgramServices& services) {
    std::set<std::string> names;
    for (const ServiceSlotCheck& slot : services.Slots()) names.insert(slot.Slot);
    return names;
}

class ProgramServicesTest : public UiTest {};

TEST_F(ProgramServicesTest, EverySlotHoldsTheProgramsServiceOnceTheWindowIsLoaded) {
    FrmPreviewPlus window;
    ASSERT_EQ(Start(window), StartupOutcome::WindowShown);
    ASSERT_NE(window.Services(), nullptr);
    const std::vector<ServiceSlotCheck> wiring = window.Services()->Slots();
    ASSERT_FALSE(wiring.empty());
    for (const ServiceSlotCheck& slot : wiring) EXPECT_TRUE(slot.HoldsProgramService()) << slot.Slot;
    // Through the slots the session reaches the routines themselves, not stand-ins.
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(ui_test::NameRecord());
    EXPECT_NE(EditingServices().IdentifyingSubfields("370", record), "") << "the verifier's identifying subfields";
    EXPECT_TRUE(SessionFields().MusicMediumVocabularyLoaded());
    std::string preferred;
    EXPECT_TRUE(SessionFields().MusicMediumPreferredForm("accordion band", preferred));
    EXPECT_EQ(preferred, "accordion band");
}

TEST_F(ProgramServicesTest, EverySlotTheLibrariesOfferIsInTheWiring) {
    FrmPreviewPlus window;
    ASSERT_EQ(Start(window), StartupOutcome::WindowShown);
    const std::set<std::string> wired = WiredSlots(*window.Services());
    std::set<std::string> offered = DeclaredSlots();
    ASSERT_GT(offered.size(), 40u) << "the scan of the headers found the setters";
    const std::set<std::string> hooks = OptionSetHookNames();
    ASSERT_GT(hooks.size(), 10u);
    offered.insert(hooks.begin(), hooks.end());
    for (const std::string& slot : offered) EXPECT_EQ(wired.count(slot), 1u) << slot << " has no place in the wiring";
    // The option hooks are all members of one struct of callbacks: one that the scan
    // missed would make the struct larger than the ones it found.
    EXPECT_EQ(sizeof(OptionSetHooks), hooks.size() * sizeof(std::function<void()>));
}

// The batch definition the settings store keeps, and the option of the correction, reach
// the one batch object at start-up and whenever the option changes.
TEST_F(ProgramServicesTest, TheStoredBatchDefinitionReachesTheBatchObject) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "Batch", "Field1xx", "1001 \x1F" "aNewman, Ann");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "Batch", "Field4xx1", "4001 \x1F" "aOldman, Ann");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "Batch", "Field4xx2", "NONE");
    AuthorityBatch().Clear();
    AuthorityBatch().SetNoFormerHeadingForNameTitle(false);
    FrmPreviewPlus window;
    ASSERT_EQ(Start(window), StartupOutcome::WindowShown);
    ASSERT_EQ(AuthorityBatch().CorrectionFieldCount(), 2);
    std::string tag, indicators, text;
    AuthorityBatch().CorrectionFieldData(2, tag, indicators, text);
    EXPECT_EQ(tag + indicators + text, "4001 \x1F" "aOldman, Ann");
    EXPECT_TRUE(AuthorityBatch().NoFormerHeadingForNameTitle()) << "the option's default";
    PellworthClassCode::NoFormerHeadingForNameTitle_Let(false);
    EXPECT_FALSE(AuthorityBatch().NoFormerHeadingForNameTitle());
    PellworthClassCode::NoFormerHeadingForNameTitle_Let(true);
    EXPECT_TRUE(AuthorityBatch().NoFormerHeadingForNameTitle());
    AuthorityBatch().Clear();
}

// The services that act on the window leave with it; the rest stay for the next window.
TEST_F(ProgramServicesTest, TheWindowsServicesAreWithdrawnWhenItCloses) {
    std::vector<std::string> windowBound;
    {
        FrmPreviewPlus window;
        ASSERT_EQ(Start(window), StartupOutcome::WindowShown);
        for (const char* slot : {"SetSessionView", "SetOptionUiSink", "SetEngineQuestions", "SetTextsTabDialogs",
                                 "SetWikimediaDialogs", "SetProfileListBox", "SetCaptionAccess", "SetViafProgress"})
            ASSERT_TRUE(ServiceSlotHolds(slot)) << slot;
    }
    for (const char* slot : {"SetSessionView", "SetOptionUiSink", "SetEngineQuestions", "SetTextsTabDialogs",
                             "SetWikimediaDialogs", "SetProfileListBox", "SetCaptionAccess", "SetViafProgress",
                             "SetInputHeadingAsker", "SetRomanizeMenuHook"})
        EXPECT_FALSE(ServiceSlotHolds(slot)) << slot;
    EXPECT_TRUE(ServiceSlotHolds("SetEditingServices"));
    EXPECT_TRUE(static_cast<bool>(OptionHooks().AuthorityCacheReset));
}

// The places in `code` (comments and literals blanked) where a function body reaches one
// of the `names` (a call) or assigns an option hook, outside the bodies of functions named
// Install...: "line N in Function: name".
std::vector<std::string> ReachesOutsideInstallers(const std::string& code, const std::set<std::string>& names) {
    const auto isWordChar = IsCodeWordCharacter;
    auto skipBlanks = [&code](size_t at) {
        while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
        return at;
    };
    std::vector<std::string> found;
    std::vector<bool> blockIsFunction;  // per open brace: inside a function body
    int functionDepth = 0;
    std::string function;
    size_t statementStart = 0;
    int line = 1;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\n') {
            ++line;
        } else if (c == '{') {
            const std::string head = code.substr(statementStart, i - statementStart);
            const bool opensFunction = functionDepth > 0 || !OpensNamespaceBlock(head);
            if (opensFunction && functionDepth == 0) {
                // The function's name: the last name before its parameter list.
                const std::string before = head.substr(0, head.find('('));
                size_t end = before.find_last_not_of(" \t\n");
                size_t begin = end;
                while (begin != std::string::npos && begin > 0 && isWordChar(before[begin - 1])) --begin;
                function = end == std::string::npos ? "" : before.substr(begin, end - begin + 1);
            }
            blockIsFunction.push_back(opensFunction);
            if (opensFunction) ++functionDepth;
            statementStart = i + 1;
        } else if (c == '}') {
            if (!blockIsFunction.empty()) {
                if (blockIsFunction.back()) --functionDepth;
                blockIsFunction.pop_back();
            }
            if (functionDepth == 0) function.clear();
            statementStart = i + 1;
        } else if (c == ';' && functionDepth == 0) {
            statementStart = i + 1;
        } else if (isWordChar(c) && (i == 0 || !isWordChar(code[i - 1]))) {
            size_t end = i;
            while (end < code.size() && isWordChar(code[end])) ++end;
            const std::string word = code.substr(i, end - i);
            bool reach = false;
            if (names.count(word) > 0) {
                reach = skipBlanks(end) < code.size() && code[skipBlanks(end)] == '(';
            } else if (word == "OptionHooks" && code.compare(skipBlanks(end), 2, "()") == 0) {
                size_t at = skipBlanks(skipBlanks(end) + 2);
                if (at < code.size() && code[at] == '.') {
                    at = skipBlanks(at + 1);
                    while (at < code.size() && isWordChar(code[at])) ++at;
                    at = skipBlanks(at);
                    reach = at + 1 < code.size() && code[at] == '=' && code[at + 1] != '=';
                }
            }
            if (reach && functionDepth > 0 && function.rfind("Install", 0) != 0)
                found.push_back("line " + std::to_string(line) + " in " + function + ": " + word);
            i = end - 1;
        }
    }
    return found;
}

TEST(ProgramWiring, TheScanFindsAServiceInstalledInAFunctionBody) {
    const std::set<std::string> names = {"SetEngineQuestions", "InstallWebVerifier"};
    struct Case {
        const char* code;
        std::vector<std::string> found;
    } cases[] = {
        {"void Open() {\n  SetEngineQuestions(&q);\n}", {"line 2 in Open: SetEngineQuestions"}},
        {"namespace a {\nvoid Window::Load() { if (x) { InstallWebVerifier(); } }\n}", {"line 2 in Load: InstallWebVerifier"}},
        {"void Reset() { OptionHooks().AuthorityCacheReset = [] {}; }", {"line 1 in Reset: OptionHooks"}},
        // An installer's own body, a definition, a comparison and a mere mention pass.
        {"void InstallAll() { SetEngineQuestions(&q); }", {}},
        {"void SetEngineQuestions(EngineQuestions* q) { Module().q = q; }", {}},
        {"bool Empty() { return OptionHooks().AuthorityCacheReset == nullptr; }", {}},
        {"void Name() { auto f = &SetEngineQuestions; }", {}},
        // Namespaces, nested or named in one, and an extern block hold functions; a name
        // that only contains the word is a function of its own.
        {"namespace a { namespace b {\nvoid F() { SetEngineQuestions(&q); }\n} }", {"line 2 in F: SetEngineQuestions"}},
        {"namespace a::b {\nvoid G() {\n  InstallWebVerifier();\n}\n}", {"line 3 in G: InstallWebVerifier"}},
        {"extern\n{\nvoid H() { SetEngineQuestions(&q); }\n}", {"line 3 in H: SetEngineQuestions"}},
        {"void namespaced() { SetEngineQuestions(&q); }", {"line 1 in namespaced: SetEngineQuestions"}},
        {"void my_namespace() { SetEngineQuestions(&q); }", {"line 1 in my_namespace: SetEngineQuestions"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReachesOutsideInstallers(CodeOnly(c.code), names), c.found) << c.code;
}

// Only the composition root puts services in: a setter, a no-argument installer, an
// option hook or a working-state reset reached anywhere else is listed with its place.
TEST(ProgramWiring, NoProductionCodeOutsideTheCompositionRootInstallsAService) {
    std::set<std::string> names = DeclaredSlots();
    names.insert("AddWorkingStateReset");
    names.insert("SetTextsTabTargetsRefresher");
    for (const char* library : {"platform", "chars", "record", "settings", "web", "romanization", "fields",
                                "validation", "engine", "session", "sources", "ui"})
        for (const fs::path& file : FilesUnder(kSource / library, ".h"))
            for (const auto& [name, params] : SetterDeclarations(WiringSourceCode(file)))
                if (name.rfind("Install", 0) == 0 && params.find_first_not_of(" \t\n") == std::string::npos)
                    names.insert(name);
    ASSERT_GT(names.count("InstallWebVerifier"), 0u);
    const fs::path root = kSource / "ui" / "startup" / "program_services.cpp";
    std::vector<std::string> found;
    for (const char* folder : {"platform", "chars", "record", "settings", "web", "romanization", "fields", "validation",
                               "engine", "session", "sources", "ui", "app"})
        for (const fs::path& file : FilesUnder(kSource / folder, ".cpp")) {
            if (file == root) continue;
            for (const std::string& place : ReachesOutsideInstallers(WiringSourceCode(file), names))
                found.push_back(fs::relative(file, kSource).string() + " " + place);
        }
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "services installed outside ui/startup/program_services.cpp:" << list;
}

// The virtual members of `className` in the code that have a body of their own (the
// destructor aside): a class that derives from it and forgets one of them compiles.
std::vector<std::string> MembersWithBodies(const std::string& code, const std::string& className) {
    std::vector<std::string> found;
    const std::regex head("class\\s+" + className + "\\s*(:[^{]*)?\\{");
    std::smatch m;
    if (!std::regex_search(code, m, head)) return {"(no class " + className + ")"};
    size_t at = static_cast<size_t>(m.position(0) + m.length(0));
    for (int depth = 1; at < code.size() && depth > 0; ++at) {
        if (code[at] == '{') ++depth;
        else if (code[at] == '}') --depth;
        else if (depth == 1 && code.compare(at, 8, "virtual ") == 0) {
            const size_t end = code.find_first_of(";{", at);
            const std::string declaration = code.substr(at, end - at);
            const size_t paren = declaration.find('(');
            const size_t nameStart = declaration.find_last_of(" *&~", paren - 1) + 1;
            const std::string name = declaration.substr(nameStart, paren - nameStart);
            if (declaration[nameStart - 1] != '~' && (end == std::string::npos || code[end] == '{' ||
                                                       declaration.find("= 0") == std::string::npos))
                found.push_back(name);
        }
    }
    return found;
}

TEST(ProgramWiring, TheBodyScanFindsADefaultMember) {
    struct Case {
        const char* code;
        std::vector<std::string> found;
    } cases[] = {
        {"class Host {\npublic:\n  virtual ~Host() = default;\n  virtual bool Ask(const std::string& q) = 0;\n};", {}},
        {"class Host {\n  virtual bool Ask(const std::string&) { return false; }\n  virtual void Put(int) = 0;\n};",
         {"Ask"}},
        {"class Host : public Base {\n  virtual std::string Show() const { return {}; }\n  virtual void Keep();\n};",
         {"Show", "Keep"}},
        {"struct Other {};", {"(no class Host)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(MembersWithBodies(CodeOnly(c.code), "Host"), c.found) << c.code;
}

// Every interface the wiring installs an object behind is pure: a test double or a
// driver that wants silent members derives from a silent class of its own.
TEST(ProgramWiring, TheInstalledInterfacesHaveNoMemberOfTheirOwn) {
    const std::pair<const char*, const char*> interfaces[] = {
        {"settings/ui_sink.h", "OptionUiSink"},
        {"session/session_view.h", "SessionView"},
        {"session/session_services.h", "SessionWebVerifier"},
        {"session/texts/texts_tab.h", "TextsTabDialogs"},
        {"session/editing/editing_services.h", "EditingServiceHooks"},
        {"engine/engine_questions.h", "EngineQuestions"},
        {"sources/wikimedia/wikimedia_host.h", "WikimediaDialogs"},
    };
    for (const auto& [header, name] : interfaces)
        EXPECT_EQ(MembersWithBodies(WiringSourceCode(kSource / header), name), std::vector<std::string>{})
            << name << " in " << header;
}

}  // namespace
