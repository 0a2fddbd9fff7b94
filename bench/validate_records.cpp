// validate_records [--config DIR] [--change] FILE: validates every record of an ISO 2709 or
// MARCXML file with the shipped configuration, in report mode (nothing is changed; with
// --change the steps change the record as in change mode), and prints
// for each record a line "record N" followed by its messages, one a line, each opening
// with the tag it concerns. Change messages follow as "changed: TAG text".
//
// The validator writes its tag-table cache into its configuration folder, so the shipped
// folder is copied once into a working folder under the temporary directory and used
// from there (the cache then serves every later run of the same checkout).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "session/certan_session_validator.h"
#include "validation/certan.h"

namespace fs = std::filesystem;

namespace {

std::string XmlText(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const size_t semi = s.find(';', i);
        if (semi == std::string::npos) {
            out += s[i];
            continue;
        }
        const std::string name = s.substr(i + 1, semi - i - 1);
        long cp = -1;
        if (name == "amp") cp = '&';
        else if (name == "lt") cp = '<';
        else if (name == "gt") cp = '>';
        else if (name == "quot") cp = '"';
        else if (name == "apos") cp = '\'';
        else if (!name.empty() && name[0] == '#')
            cp = std::strtol(name.c_str() + (name.size() > 1 && (name[1] == 'x' || name[1] == 'X') ? 2 : 1), nullptr,
                             name.size() > 1 && (name[1] == 'x' || name[1] == 'X') ? 16 : 10);
        if (cp < 0) {
            out += s[i];
            continue;
        }
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) out += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        else if (cp < 0x10000)
            out += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (cp & 0x3F))};
        else
            out += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        i = semi;
    }
    return out;
}

std::string Attribute(const std::string& tag, const std::string& name) {
    const size_t at = tag.find(name + "=");
    if (at == std::string::npos || at + name.size() + 1 >= tag.size()) return "";
    const char quote = tag[at + name.size() + 1];
    const size_t end = tag.find(quote, at + name.size() + 2);
    return XmlText(tag.substr(at + name.size() + 2, end - at - name.size() - 2));
}

// Local name of an element tag ("marc:datafield" -> "datafield").
std::string LocalName(const std::string& tag) {
    size_t start = tag[0] == '/' ? 1 : 0;
    size_t end = tag.find_first_of(" \t\r\n/>", start);
    std::string name = tag.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// ISO 2709 records built from the <record> elements of a MARCXML text.
std::vector<std::string> MarcXmlRecords(const std::string& xml) {
    std::vector<std::string> records;
    std::string leader, directory, data, tag, ind, code, text;
    bool inRecord = false;
    auto addField = [&](const std::string& t, const std::string& body) {
        const std::string field = body + "\x1E";
        char entry[13];
        std::snprintf(entry, sizeof entry, "%.3s%04zu%05zu", (t + "   ").c_str(), field.size() % 10000, data.size() % 100000);
        directory += entry;
        data += field;
    };
    std::string fieldBody;
    size_t i = 0;
    while ((i = xml.find('<', i)) != std::string::npos) {
        const size_t close = xml.find('>', i);
        if (close == std::string::npos) break;
        const std::string element = xml.substr(i + 1, close - i - 1);
        const std::string name = LocalName(element);
        const bool ending = element[0] == '/';
        const size_t contentEnd = xml.find('<', close);
        const std::string content = XmlText(xml.substr(close + 1, contentEnd == std::string::npos ? 0 : contentEnd - close - 1));
        if (name == "record" && !ending) {
            inRecord = true;
            leader = std::string(24, ' ');
            directory.clear();
            data.clear();
        } else if (name == "record" && ending && inRecord) {
            inRecord = false;
            const size_t base = 24 + directory.size() + 1;
            const size_t length = base + data.size() + 1;
            char head[13];
            std::snprintf(head, sizeof head, "%05zu", length % 100000);
            leader.replace(0, 5, head);
            std::snprintf(head, sizeof head, "%05zu", base % 100000);
            leader.replace(12, 5, head);
            records.push_back(leader + directory + "\x1E" + data + "\x1D");
        } else if (inRecord && !ending && name == "leader") {
            leader = (content + std::string(24, ' ')).substr(0, 24);
        } else if (inRecord && !ending && name == "controlfield") {
            addField(Attribute(element, "tag"), content);
        } else if (inRecord && !ending && name == "datafield") {
            tag = Attribute(element, "tag");
            const std::string i1 = Attribute(element, "ind1"), i2 = Attribute(element, "ind2");
            fieldBody = (i1.empty() ? " " : i1.substr(0, 1)) + (i2.empty() ? " " : i2.substr(0, 1));
        } else if (inRecord && !ending && name == "subfield") {
            fieldBody += "\x1F" + Attribute(element, "code").substr(0, 1) + content;
        } else if (inRecord && ending && name == "datafield") {
            addField(tag, fieldBody);
        }
        i = close + 1;
    }
    return records;
}

// Gives `take` each text between record terminators, without the line breaks before it
// and with its terminator (also the last one, when the file lacks it), in one reused buffer.
template <typename Take>
void ForEachIso2709Record(const std::string& content, Take take) {
    std::string record;
    for (size_t pos = 0; pos < content.size();) {
        const size_t end = std::min(content.find('\x1D', pos), content.size());
        const size_t start = content.find_first_not_of("\r\n", pos);
        if (start < end) {
            record.assign(content, start, end - start);
            record += '\x1D';
            take(record);
        }
        pos = end + 1;
    }
}

fs::path WorkingConfiguration(const fs::path& shipped) {
    const char* tmp = std::getenv("TMPDIR");
    // One working folder per shipped folder: two checkouts never share (and overwrite) one.
    std::error_code ec;
    const size_t where = std::hash<std::string>{}(fs::weakly_canonical(shipped, ec).string());
    const fs::path work = fs::path(tmp && *tmp ? tmp : "/tmp") /
                          ("daro-validate-records-" + std::to_string(getuid()) + "-" + std::to_string(where % 1000000007u));
    fs::create_directories(work, ec);
    for (const auto& entry : fs::directory_iterator(shipped, ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = work / entry.path().filename();
        if (!fs::exists(target) || fs::last_write_time(target) < fs::last_write_time(entry.path()))
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
    }
    return work;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    bool makeNoChange = true;
    fs::path config = fs::path(argv[0]).parent_path() / "config";
    if (!fs::exists(config / "master.cfg")) config = DARO_CONFIG_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--config" && i + 1 < argc)
            config = argv[++i];
        else if (arg == "--change")
            makeNoChange = false;
        else
            path = arg;
    }
    if (path.empty()) {
        std::cerr << "usage: validate_records [--config DIR] [--change] FILE\n";
        return 2;
    }
    // Read in one piece; ISO 2709 records are validated from it one by one, never copied all.
    std::string content;
    if (!ReadWholeFile(path, content)) {
        std::cerr << "validate_records: cannot open " << path << "\n";
        return 1;
    }
    const size_t first = content.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    const bool xml = first != std::string::npos && content[first] == '<';
    const std::vector<std::string> xmlRecords = xml ? MarcXmlRecords(content) : std::vector<std::string>();

    CertanClassUtf8& validator = Certan();
    validator.SetNoticeHook([](const ValidatorNotice& n) { std::cerr << n.Title << ": " << n.Text << "\n"; });
    ConfigureForAuthorityWork(validator, WorkingConfiguration(config).string() + "/", "", makeNoChange);

    std::ios::sync_with_stdio(false);
    std::string out;
    Utf8MarcRecordClass record;
    long number = 0;
    auto validate = [&](const std::string& text) {
        ++number;
        out += "record ";
        out += std::to_string(number);
        out += '\n';
        record.SetMarcRecordIn(std::string());
        record.SetCharacterSetOut(text.size() > 9 && text[9] == 'a' ? "U" : "M");
        record.SetMarcRecordIn(text);
        if (record.MarcRecordIn().empty()) {
            out += "    record could not be read: " + record.LoadReport();
            if (!out.empty() && out.back() != '\n') out += "\n";
            return;
        }
        MessageCentralClass& messages = MessageCentral();
        messages.ResetAll();
        validator.ResetForNewRecord();  // as the host does for each record it opens
        try {
            validator.ValidateMarcRecordUsingMarcObject(record);
        } catch (const ProgramError& e) {
            out += "    validation ended: " + e.Text() + "\n";
        }
        const int errors = messages.ErrorMessageCount();
        for (int m = 1; m <= errors; ++m) {
            messages.SetErrorMessageIndex(m);
            out += messages.ErrorMessageTag();
            out += ' ';
            out += messages.ErrorMessageText();
            out += '\n';
        }
        const int changes = messages.ChangeMessageCount();
        for (int m = 1; m <= changes; ++m) {
            messages.SetChangeMessageIndex(m);
            out += "changed: " + messages.ChangeMessageText() + "\n";
        }
        if (out.size() > (1 << 20)) {
            std::cout << out;
            out.clear();
        }
    };
    if (xml) {
        for (const std::string& text : xmlRecords) validate(text);
    } else {
        ForEachIso2709Record(content, validate);
    }
    std::cout << out;
    return 0;
}
