#include "yaz_judge.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unicode/unorm2.h>
#include <unicode/utf8.h>
#include <unicode/ustring.h>
#include <yaz/marcdisp.h>
#include <yaz/wrbuf.h>
#include <yaz/yaz-iconv.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace yaz_judge {
namespace {

constexpr char kRecordEnd = 0x1D;
constexpr char kFieldEnd = 0x1E;
constexpr char kSubfieldStart = 0x1F;

int Digits(const std::string& s, size_t at, size_t n) {
    if (at + n > s.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// A record as YAZ's ISO 2709 writer puts it (UTF-8, a directory YAZ made itself), read into
// fields. Only YAZ's own output comes here, never the file under judgement.
bool FromYazIso2709(const std::string& r, Record& out) {
    if (r.size() < 25) return false;
    const int indicators = r[10] >= '0' && r[10] <= '9' ? r[10] - '0' : 2;
    const int base = Digits(r, 12, 5);
    if (base < 25 || static_cast<size_t>(base) > r.size()) return false;
    for (size_t at = 24; at + 12 <= static_cast<size_t>(base) && r[at] != kFieldEnd; at += 12) {
        Field f;
        f.tag = r.substr(at, 3);
        const int len = Digits(r, at + 3, 4);
        const int start = Digits(r, at + 7, 5);
        if (len < 0 || start < 0 || static_cast<size_t>(base + start + len) > r.size()) return false;
        std::string data = r.substr(base + start, len);
        if (!data.empty() && data.back() == kFieldEnd) data.pop_back();
        f.control = f.tag.size() == 3 && f.tag[0] == '0' && f.tag[1] == '0';
        if (f.control) {
            f.text = data;
        } else {
            f.indicators = data.substr(0, std::min<size_t>(indicators, data.size()));
            size_t p = data.find(kSubfieldStart, f.indicators.size());
            while (p != std::string::npos) {
                const size_t next = data.find(kSubfieldStart, p + 1);
                const std::string piece = data.substr(p + 1, next == std::string::npos ? std::string::npos : next - p - 1);
                if (!piece.empty()) f.subfields.push_back({piece[0], piece.substr(1)});
                p = next;
            }
        }
        out.fields.push_back(std::move(f));
    }
    return true;
}

std::string XmlText(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

std::string XmlAttribute(const xmlNode* n, const char* name) {
    xmlChar* c = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

bool Named(const xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// YAZ's MARCXML of one record, read into fields: only for a record too long for YAZ's ISO
// 2709 writer.
void FromYazMarcXml(const xmlNode* record, Record& out) {
    for (const xmlNode* n = record->children; n; n = n->next) {
        if (Named(n, "controlfield")) {
            Field f;
            f.control = true;
            f.tag = XmlAttribute(n, "tag");
            f.text = XmlText(n);
            out.fields.push_back(std::move(f));
        } else if (Named(n, "datafield")) {
            Field f;
            f.tag = XmlAttribute(n, "tag");
            f.indicators = XmlAttribute(n, "ind1") + XmlAttribute(n, "ind2");
            for (const xmlNode* s = n->children; s; s = s->next)
                if (Named(s, "subfield")) {
                    const std::string code = XmlAttribute(s, "code");
                    f.subfields.push_back({code.empty() ? ' ' : code[0], XmlText(s)});
                }
            out.fields.push_back(std::move(f));
        }
    }
}

// The record YAZ holds after a read, written by YAZ in UTF-8 (MARC-8 decoded when the
// leader says MARC-8) and read back into `out`.
void TakeYazRecord(yaz_marc_t mt, bool marc8, Record& out) {
    yaz_iconv_t cd = marc8 ? yaz_iconv_open("utf-8", "marc8") : nullptr;
    yaz_marc_iconv(mt, cd);
    WRBUF wr = wrbuf_alloc();
    bool ok = yaz_marc_write_iso2709(mt, wr) == 0;
    std::string written(wrbuf_buf(wr), wrbuf_len(wr));
    ok = ok && written.size() <= 99999 && FromYazIso2709(written, out);
    if (!ok) {
        out.fields.clear();
        wrbuf_rewind(wr);
        yaz_marc_xml(mt, YAZ_MARC_MARCXML);
        if (yaz_marc_write_marcxml(mt, wr) == 0) {
            xmlDoc* doc = xmlReadMemory(wrbuf_buf(wr), static_cast<int>(wrbuf_len(wr)), "yaz.xml", nullptr,
                                        XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
            if (doc && xmlDocGetRootElement(doc)) FromYazMarcXml(xmlDocGetRootElement(doc), out);
            else out.error = "YAZ could not write the record it read";
            if (doc) xmlFreeDoc(doc);
        } else {
            out.error = "YAZ could not write the record it read";
        }
        yaz_marc_xml(mt, YAZ_MARC_ISO2709);
    }
    wrbuf_destroy(wr);
    yaz_marc_iconv(mt, nullptr);
    if (cd) yaz_iconv_close(cd);
}

std::vector<Record> ReadIso2709(const std::string& data) {
    std::vector<Record> records;
    yaz_marc_t mt = yaz_marc_create();
    size_t pos = 0;
    while (pos < data.size()) {
        // Line ends and blanks between records are no record.
        if (data[pos] == '\n' || data[pos] == '\r' || data[pos] == ' ' || data[pos] == '\0') {
            ++pos;
            continue;
        }
        Record rec;
        rec.number = static_cast<int>(records.size()) + 1;
        const size_t end = data.find(kRecordEnd, pos);
        const size_t next = end == std::string::npos ? data.size() : end + 1;
        const int length = Digits(data, pos, 5);
        if (data.size() - pos < 24) {
            rec.error = "octets " + std::to_string(pos) + "-" + std::to_string(data.size() - 1) +
                        " are too short for a leader";
        } else if (length < 24) {
            rec.error = "the record at octet " + std::to_string(pos) + " starts with no record length";
        } else if (pos + length > data.size() || data[pos + length - 1] != kRecordEnd) {
            rec.error = "the record at octet " + std::to_string(pos) + " says it has " + std::to_string(length) +
                        " octets, and no record terminator stands there";
        } else {
            const int r = yaz_marc_read_iso2709(mt, data.data() + pos, length);
            if (r <= 0) {
                rec.error = "YAZ could not read the record at octet " + std::to_string(pos) + " (" +
                            std::to_string(r) + ")";
            } else {
                rec.leader = data.substr(pos, 24);
                TakeYazRecord(mt, rec.leader[9] == ' ', rec);
                pos += length;
                records.push_back(std::move(rec));
                continue;
            }
        }
        if (rec.leader.empty()) rec.leader = data.substr(pos, std::min<size_t>(24, data.size() - pos));
        records.push_back(std::move(rec));
        pos = next;
    }
    yaz_marc_destroy(mt);
    return records;
}

void CollectRecords(const xmlNode* n, std::vector<const xmlNode*>& out) {
    for (; n; n = n->next) {
        if (Named(n, "record")) out.push_back(n);
        else if (n->type == XML_ELEMENT_NODE) CollectRecords(n->children, out);
    }
}

std::vector<Record> ReadXml(const std::string& data) {
    std::vector<Record> records;
    xmlDoc* doc = xmlReadMemory(data.data(), static_cast<int>(data.size()), "in.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        Record rec;
        rec.number = 1;
        rec.error = std::string("no XML: ") + (e && e->message ? e->message : "libxml2 refused it");
        while (!rec.error.empty() && rec.error.back() == '\n') rec.error.pop_back();
        records.push_back(rec);
        return records;
    }
    std::vector<const xmlNode*> nodes;
    CollectRecords(xmlDocGetRootElement(doc), nodes);
    yaz_marc_t mt = yaz_marc_create();
    for (const xmlNode* n : nodes) {
        Record rec;
        rec.number = static_cast<int>(records.size()) + 1;
        for (const xmlNode* c = n->children; c; c = c->next)
            if (Named(c, "leader")) rec.leader = XmlText(c);
        if (yaz_marc_read_xml(mt, n) != 0) rec.error = "YAZ could not read record " + std::to_string(rec.number);
        else TakeYazRecord(mt, false, rec);
        records.push_back(std::move(rec));
    }
    yaz_marc_destroy(mt);
    xmlFreeDoc(doc);
    return records;
}

// ---- Equivalences -------------------------------------------------------------------

std::string EncodeUtf8(char32_t c) {
    char buf[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buf, n, static_cast<UChar32>(c));
    return std::string(buf, n);
}

// LC's numeric character reference (&#xHHHH;) read as the character it names: the form the
// MARC-8 writer gives a character MARC-8 lacks.
std::string ReadCharacterReferences(const std::string& s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s.compare(i, 3, "&#x") == 0) {
            size_t j = i + 3;
            char32_t c = 0;
            while (j < s.size() && j < i + 9 && std::isxdigit(static_cast<unsigned char>(s[j]))) {
                c = c * 16 + static_cast<char32_t>(std::stoi(std::string(1, s[j]), nullptr, 16));
                ++j;
            }
            if (j > i + 3 && j < s.size() && s[j] == ';' && c <= 0x10FFFF) {
                out += EncodeUtf8(c);
                i = j + 1;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// Canonical equivalence: both sides in NFD (ICU's normalizer, not the program's tables), so
// that a precomposed letter equals its base and combining mark. Before it, LC's ligature
// halves: MARC-8 has no double-width tilde or ligature, only a first half (read as U+FE20,
// the tilde's as U+FE22) over the first letter and a second half (U+FE21, U+FE23) over the
// next; the UTF-8 record holds U+0361 (U+0360) after the first letter for the same mark. Octets that are no UTF-8 become U+FFFD,
// so a character cut in two never equals the whole one.
std::string Canonical(const std::string& s, bool references) {
    std::string t = references ? ReadCharacterReferences(s) : s;
    bool plain = true;
    for (unsigned char c : t) plain = plain && c < 0x80;
    if (plain) return t;
    UErrorCode e = U_ZERO_ERROR;
    int32_t n = 0;
    std::u16string u(t.size() + 1, u'\0');
    u_strFromUTF8WithSub(u.data(), static_cast<int32_t>(u.size()), &n, t.data(), static_cast<int32_t>(t.size()), 0xFFFD,
                         nullptr, &e);
    u.resize(n);
    std::u16string halves;
    for (char16_t c : u) {
        if (c == 0xFE21 || c == 0xFE23) continue;
        halves += c == 0xFE20 ? char16_t{0x0361} : c == 0xFE22 ? char16_t{0x0360} : c;
    }
    e = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&e);
    std::u16string d(halves.size() * 4 + 4, u'\0');
    e = U_ZERO_ERROR;
    n = unorm2_normalize(nfd, halves.data(), static_cast<int32_t>(halves.size()), d.data(), static_cast<int32_t>(d.size()), &e);
    if (U_FAILURE(e)) return t;
    d.resize(n);
    std::string out(d.size() * 3 + 4, '\0');
    e = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &n, d.data(), static_cast<int32_t>(d.size()), &e);
    out.resize(n);
    return out;
}

// The $6 of a linked field without its script code ("880-01/(N/r" as "880-01//r", "100-01/$1"
// as "100-01"): the MARC-8 writer names the script, a UTF-8 record need not.
std::string WithoutScriptCode(const std::string& s) {
    const size_t slash = s.find('/');
    if (slash == std::string::npos) return s;
    const size_t second = s.find('/', slash + 1);
    return second == std::string::npos ? s.substr(0, slash) : s.substr(0, slash) + "/" + s.substr(second);
}

std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

struct Keyed {
    std::string tag;
    int occurrence;
    const Field* field;
};

std::vector<Keyed> KeyFields(const Record& r, const Allowances& allow) {
    std::vector<Keyed> out;
    std::map<std::string, int> seen;
    for (const Field& f : r.fields) {
        if (allow.field005 && f.tag == "005") continue;
        if (allow.field066 && f.tag == "066") continue;
        out.push_back({f.tag, ++seen[f.tag], &f});
    }
    return out;
}

// Longest common subsequence of two sequences, as the index pairs it keeps.
template <typename T, typename Eq>
std::vector<std::pair<size_t, size_t>> CommonRun(const std::vector<T>& a, const std::vector<T>& b, Eq eq) {
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> l(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            l[i][j] = eq(a[i], b[j]) ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
    std::vector<std::pair<size_t, size_t>> out;
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (eq(a[i], b[j])) {
            out.push_back({i, j});
            ++i;
            ++j;
        } else if (l[i + 1][j] >= l[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return out;
}

std::string SubfieldLine(const std::vector<Subfield>& s) {
    std::string out;
    for (const Subfield& x : s) out += (out.empty() ? "$" : " $") + std::string(1, x.code) + " " + x.text;
    return out;
}

std::string CodeLine(const std::vector<Subfield>& s) {
    std::string out;
    for (const Subfield& x : s) out += (out.empty() ? "$" : " $") + std::string(1, x.code);
    return out;
}

std::string FieldLine(const Field& f) {
    if (f.control) return f.tag + " " + f.text;
    return f.tag + " " + f.indicators + " " + SubfieldLine(f.subfields);
}

class Comparer {
public:
    Comparer(const Record& in, const Record& out, const Allowances& allow, std::vector<Difference>& diffs)
        : in_(in), out_(out), allow_(allow), diffs_(diffs) {}

    void Run() {
        Leader();
        const std::vector<Keyed> a = KeyFields(in_, allow_), b = KeyFields(out_, allow_);
        std::map<std::pair<std::string, int>, const Keyed*> inOut;
        for (const Keyed& k : b) inOut[{k.tag, k.occurrence}] = &k;
        std::vector<const Keyed*> bothIn, bothOut;
        for (const Keyed& k : a) {
            auto it = inOut.find({k.tag, k.occurrence});
            if (it == inOut.end()) {
                Add(Change::Removed, k, "", FieldLine(*k.field), "");
                continue;
            }
            bothIn.push_back(&k);
            FieldPair(k, *it->second->field);
        }
        std::map<std::pair<std::string, int>, bool> inIn;
        for (const Keyed& k : a) inIn[{k.tag, k.occurrence}] = true;
        for (const Keyed& k : b) {
            if (!inIn.count({k.tag, k.occurrence})) {
                Difference d = Make(Change::Added, k.tag, k.occurrence, "", "", "", FieldLine(*k.field));
                diffs_.push_back(d);
            } else {
                bothOut.push_back(&k);
            }
        }
        auto same = [](const Keyed* x, const Keyed* y) { return x->tag == y->tag && x->occurrence == y->occurrence; };
        if (bothIn.size() == bothOut.size() && std::equal(bothIn.begin(), bothIn.end(), bothOut.begin(), same)) return;
        const auto kept = CommonRun(bothIn, bothOut, same);
        std::vector<bool> stays(bothIn.size(), false);
        for (auto [i, j] : kept) stays[i] = true;
        for (size_t i = 0; i < bothIn.size(); ++i) {
            if (stays[i]) continue;
            size_t to = 0;
            for (size_t j = 0; j < bothOut.size(); ++j)
                if (same(bothIn[i], bothOut[j])) to = j;
            Add(Change::Moved, *bothIn[i], "position", std::to_string(i + 1), std::to_string(to + 1));
        }
    }

private:
    Difference Make(Change c, const std::string& tag, int occurrence, const std::string& oldField,
                    const std::string& where, const std::string& o, const std::string& n) const {
        Difference d;
        d.record = in_.number;
        d.change = c;
        d.tag = tag;
        d.occurrence = occurrence;
        d.oldField = oldField;
        d.where = where;
        d.oldValue = o;
        d.newValue = n;
        return d;
    }
    void Add(Change c, const Keyed& k, const std::string& where, const std::string& o, const std::string& n) {
        diffs_.push_back(Make(c, k.tag, k.occurrence, FieldLine(*k.field), where, o, n));
    }

    void Leader() {
        const std::string& a = in_.leader;
        const std::string& b = out_.leader;
        if (a.size() != b.size())
            diffs_.push_back(Make(Change::Length, "LDR", 1, a, "length", std::to_string(a.size()), std::to_string(b.size())));
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            if (i <= 4 || (i >= 12 && i <= 16)) continue;  // record length, base address
            if (i == 9 && allow_.leader09) continue;
            if (a[i] != b[i]) diffs_.push_back(Make(Change::Changed, "LDR", 1, a, Position(i), {a[i]}, {b[i]}));
        }
    }

    static std::string Position(size_t i) { return (i < 10 ? "/0" : "/") + std::to_string(i); }

    std::string Text(const std::string& s) const { return Canonical(s, allow_.characterReferences); }

    void FieldPair(const Keyed& k, const Field& o) {
        const Field& i = *k.field;
        if (i.control != o.control) {
            Add(Change::Changed, k, "kind", i.control ? "control field" : "data field",
                o.control ? "control field" : "data field");
            return;
        }
        if (i.control) {
            const auto x = CodePoints(Text(i.text)), y = CodePoints(Text(o.text));
            if (x.size() != y.size())
                Add(Change::Length, k, "length", std::to_string(x.size()), std::to_string(y.size()));
            for (size_t p = 0; p < std::min(x.size(), y.size()); ++p)
                if (x[p] != y[p]) Add(Change::Changed, k, Position(p), x[p], y[p]);
            return;
        }
        for (size_t p = 0; p < std::max(i.indicators.size(), o.indicators.size()); ++p) {
            const std::string x = p < i.indicators.size() ? i.indicators.substr(p, 1) : "";
            const std::string y = p < o.indicators.size() ? o.indicators.substr(p, 1) : "";
            if (x != y) Add(Change::Changed, k, "ind" + std::to_string(p + 1), x, y);
        }
        std::vector<Subfield> a = i.subfields, b = o.subfields;
        for (Subfield& s : a) s.text = SubfieldText(s);
        for (Subfield& s : b) s.text = SubfieldText(s);
        auto eq = [](const Subfield& x, const Subfield& y) { return x.code == y.code && x.text == y.text; };
        if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), eq)) return;
        auto sorted = [](std::vector<Subfield> v) {
            std::sort(v.begin(), v.end(), [](const Subfield& x, const Subfield& y) {
                return x.code != y.code ? x.code < y.code : x.text < y.text;
            });
            return v;
        };
        const auto sa = sorted(a), sb = sorted(b);
        if (sa.size() == sb.size() && std::equal(sa.begin(), sa.end(), sb.begin(), eq)) {
            Add(Change::Reordered, k, "order", CodeLine(a), CodeLine(b));
            return;
        }
        // Between the subfields both hold, a removed and an added one of the same code are one
        // changed subfield.
        auto kept = CommonRun(a, b, eq);
        kept.push_back({a.size(), b.size()});
        size_t i0 = 0, j0 = 0;
        for (auto [ia, jb] : kept) {
            std::vector<bool> paired(jb - j0, false);
            for (size_t p = i0; p < ia; ++p) {
                bool found = false;
                for (size_t q = j0; q < jb && !found; ++q)
                    if (!paired[q - j0] && b[q].code == a[p].code) {
                        paired[q - j0] = found = true;
                        Add(Change::Changed, k, Where(a, p), a[p].text, b[q].text);
                    }
                if (!found) Add(Change::Removed, k, Where(a, p), a[p].text, "");
            }
            for (size_t q = j0; q < jb; ++q)
                if (!paired[q - j0]) Add(Change::Added, k, Where(b, q), "", b[q].text);
            i0 = ia + 1;
            j0 = jb + 1;
        }
    }

    std::string SubfieldText(const Subfield& s) const {
        return s.code == '6' && allow_.scriptCodeOf6 ? WithoutScriptCode(Text(s.text)) : Text(s.text);
    }

    // "$c", or "$c#2" for the second $c of its field.
    static std::string Where(const std::vector<Subfield>& s, size_t at) {
        int nth = 0, all = 0;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].code == s[at].code) {
                ++all;
                if (i <= at) ++nth;
            }
        return "$" + std::string(1, s[at].code) + (all > 1 ? "#" + std::to_string(nth) : "");
    }

    const Record& in_;
    const Record& out_;
    const Allowances& allow_;
    std::vector<Difference>& diffs_;
};

}  // namespace

std::vector<Record> ReadText(const std::string& data) {
    size_t first = data.find_first_not_of(" \t\r\n");
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) first = data.find_first_not_of(" \t\r\n", 3);
    if (first != std::string::npos && data[first] == '<') return ReadXml(data);
    return ReadIso2709(data);
}

std::vector<Record> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return ReadText(s.str());
}

std::string LineForm(const Record& record) {
    std::string out = record.leader + "\n";
    for (const Field& f : record.fields) out += FieldLine(f) + "\n";
    return out;
}

const char* ChangeName(Change c) {
    switch (c) {
        case Change::Changed: return "changed";
        case Change::Added: return "added";
        case Change::Removed: return "removed";
        case Change::Moved: return "moved";
        case Change::Reordered: return "reordered";
        case Change::Length: return "length";
        case Change::Unreadable: return "unreadable";
        case Change::RecordCount: return "record count";
    }
    return "?";
}

std::string Difference::ToString() const {
    std::string s = "record " + std::to_string(record) + ": ";
    if (!tag.empty()) s += tag + " #" + std::to_string(occurrence);
    if (!oldField.empty() && tag != "LDR") s += " [" + oldField + "]";
    s += std::string(" ") + ChangeName(change);
    if (!where.empty()) s += " " + where;
    s += ": '" + oldValue + "' -> '" + newValue + "'";
    return s;
}

std::vector<Difference> Compare(const Record& in, const Record& out, const Allowances& allow) {
    std::vector<Difference> diffs;
    if (!in.error.empty() || !out.error.empty()) {
        Difference d;
        d.record = in.number;
        d.change = Change::Unreadable;
        d.oldValue = in.error;
        d.newValue = out.error;
        diffs.push_back(d);
        return diffs;
    }
    Comparer(in, out, allow, diffs).Run();
    return diffs;
}

std::vector<Difference> Compare(const std::vector<Record>& in, const std::vector<Record>& out, const Allowances& allow) {
    std::vector<Difference> diffs;
    for (size_t i = 0; i < std::min(in.size(), out.size()); ++i) {
        auto d = Compare(in[i], out[i], allow);
        diffs.insert(diffs.end(), d.begin(), d.end());
    }
    if (in.size() != out.size()) {
        Difference d;
        d.record = static_cast<int>(std::min(in.size(), out.size())) + 1;
        d.change = Change::RecordCount;
        d.oldValue = std::to_string(in.size());
        d.newValue = std::to_string(out.size());
        diffs.push_back(d);
    }
    return diffs;
}

}  // namespace yaz_judge
