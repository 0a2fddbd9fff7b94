// The compressed tag-table cache "CTTagTableC.txt": the three format blocks in one
// line-oriented file (lines end CR LF; numbers "in 5" are right-aligned in five columns).

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "platform/events.h"
#include "platform/files.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/table_text.h"

namespace {

std::string In5(long n) {
    const std::string s = "     " + std::to_string(n);
    return s.substr(s.size() - 5);
}

// The numeric value of a text: leading blanks skipped, an optional sign, digits; 0 for none.
int16_t Num16(std::string_view text) {
    const long v = LeadingSignedNumber(text);
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// 1-based column cut that never throws; a view into the cache's text.
std::string_view Cols(std::string_view s, size_t from, size_t count = std::string_view::npos) {
    if (from < 1 || from > s.size()) return {};
    return s.substr(from - 1, count);
}

// The cache's lines, split at each line feed as a line-by-line read would (a last line
// without one still counts), a carriage return before it dropped. A line is a view into
// the cache's text, which outlives the reading.
struct Reader {
    std::string_view text;
    size_t at = 0;
    std::string_view line;
    bool end = false;
    bool Next() {
        if (at >= text.size()) {
            end = true;
            line = {};
            return false;
        }
        size_t stop = text.find('\n', at);
        if (stop == std::string_view::npos) stop = text.size();
        line = text.substr(at, stop - at);
        at = stop + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    }
};

const char* Word(const std::string& letter) {
    return letter == "A" ? "Authority" : letter == "H" ? "Holdings" : "Bibliographic";
}

// Passes lines up to the next header; `end` is set when there is none.
void SkipToCacheHeader(Reader& r) {
    do {
        if (!r.Next()) break;
    } while (r.line.empty() || r.line[0] != '[');
}

enum class CacheSection { Pointers, Mandatory, Fixed, Variable, Obsolete };

// The block a header opens (0 authority, 1 bibliographic, 2 holdings) and, in `kind`,
// which of its parts; -1 for any other line.
int CacheSectionOf(std::string_view header, CacheSection& kind) {
    // Entry heads ("[    1...") and lines of data are told at their first two octets.
    if (header.size() < 6 || header[0] != '[' || header.back() != ']' || header[1] < 'A') return -1;
    static constexpr struct {
        std::string_view name;
        int block;
        CacheSection kind;
    } kSections[] = {
        {"[BTagPointers]", 1, CacheSection::Pointers},
        {"[BMandatoryFields]", 1, CacheSection::Mandatory},
        {"[BibliographicFixedFields]", 1, CacheSection::Fixed},
        {"[BibliographicVariableFields]", 1, CacheSection::Variable},
        {"[BibliographicObsolete]", 1, CacheSection::Obsolete},
        {"[ATagPointers]", 0, CacheSection::Pointers},
        {"[AMandatoryFields]", 0, CacheSection::Mandatory},
        {"[AuthorityFixedFields]", 0, CacheSection::Fixed},
        {"[AuthorityVariableFields]", 0, CacheSection::Variable},
        {"[AuthorityObsolete]", 0, CacheSection::Obsolete},
        {"[HTagPointers]", 2, CacheSection::Pointers},
        {"[HMandatoryFields]", 2, CacheSection::Mandatory},
        {"[HoldingsFixedFields]", 2, CacheSection::Fixed},
        {"[HoldingsVariableFields]", 2, CacheSection::Variable},
        {"[HoldingsObsolete]", 2, CacheSection::Obsolete},
    };
    for (const auto& section : kSections)
        if (header == section.name) {
            kind = section.kind;
            return section.block;
        }
    return -1;
}

// Each section reader below returns true when it stopped at a header of the next section,
// left in r.line.

bool ReadCachedPointers(Reader& r, ConfigTags& block) {
    for (int k = 0; k < 14; ++k) {
        if (!r.Next()) break;
        if (!r.line.empty() && r.line[0] == '[') return true;
        block.PointerAt(k).First = Num16(Cols(r.line, 1, 5));
        block.PointerAt(k).Last = Num16(Cols(r.line, 6));
    }
    return false;
}

// The head line of a fixed-field entry (in r.line) and its data lines; true when the line
// after them is already in r.line.
bool ReadCachedFixedEntry(Reader& r, FfdEntry& e) {
    e.Tag = Cols(r.line, 7, 3);
    e.TypeCoded = Cols(r.line, 10, 1);
    e.DataCount = e.DataMax = static_cast<int16_t>(std::max<long>(0, Num16(Cols(r.line, 11, 5))));
    e.Data.assign(static_cast<size_t>(e.DataCount) + 1, FfdData());
    e.MinLength = Num16(Cols(r.line, 16, 5));
    e.MaxLength = Num16(Cols(r.line, 21, 5));
    std::string_view rest = Cols(r.line, 26);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
    const size_t blank = rest.find(' ');
    e.AppliesTo = rest.substr(0, blank);
    e.DefinedPositions = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    for (int d = 1; d <= e.DataCount; ++d) {
        if (!r.Next()) break;
        if (!r.line.empty() && r.line[0] == '[') return true;
        FfdData& x = e.Data[static_cast<size_t>(d)];
        x.Position = Num16(Cols(r.line, 1, 5));
        x.Length = Num16(Cols(r.line, 6, 5));
        x.ValueType = Num16(Cols(r.line, 11, 5));
        x.ObsoleteFrom = Num16(Cols(r.line, 16, 5));
        x.ObsoleteTo = Num16(Cols(r.line, 21, 5));
        const size_t lt = r.line.find('<');
        const size_t gt = lt == std::string_view::npos ? std::string_view::npos : r.line.find('>', lt + 1);
        if (gt != std::string_view::npos) {
            x.Name = r.line.substr(lt + 1, gt - lt - 1);
            x.Values = gt + 2 <= r.line.size() ? r.line.substr(gt + 2) : std::string_view();
        }
    }
    return false;
}

bool ReadCachedFixedFields(Reader& r, ConfigTags& block, int16_t count) {
    block.FfdLast = block.FfdMax = count;
    block.Ffd.assign(static_cast<size_t>(count) + 1, FfdEntry());
    bool haveLine = r.Next();
    while (haveLine) {
        if (r.line.empty() || r.line[0] != '[') {
            haveLine = r.Next();
            continue;
        }
        if (r.line.find("VariableFields]") != std::string_view::npos || r.line.find("Obsolete]") != std::string_view::npos ||
            r.line.find("TagPointers]") != std::string_view::npos || r.line.find("MandatoryFields]") != std::string_view::npos)
            return true;
        const long i = LeadingSignedNumber(Cols(r.line, 2, 5));
        if (i < 1 || i > count) {
            haveLine = r.Next();
            continue;
        }
        haveLine = ReadCachedFixedEntry(r, block.Ffd[static_cast<size_t>(i)]);
        if (!haveLine) haveLine = r.Next();
    }
    return false;
}

// The head line of a variable-field entry: tag, repeatability, formats or dated obsolete
// formats, and the subfield-order count and anchored codes.
void ReadCachedVariableHead(std::string_view line, VfdEntry& e) {
    e.Tag = Cols(line, 7, 3);
    e.Repeatability = Cols(line, 10, 1);
    e.Obsolete = Cols(line, 11, 1);
    const std::string_view text = e.Obsolete == "Y" ? Cols(line, 12) : Cols(line, 16);
    const size_t blank = text.find(' ');
    const std::string_view pieces = text.substr(0, blank);
    std::string_view tail = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    // Blanks trimmed at both ends (TrimBlanks).
    const size_t first = tail.find_first_not_of(' ');
    tail = first == std::string_view::npos ? std::string_view() : tail.substr(first, tail.find_last_not_of(' ') - first + 1);
    if (e.Obsolete == "Y") {
        std::string_view rest = pieces;
        e.Formats.clear();
        while (!rest.empty()) {
            const size_t sep = rest.find("//");
            const std::string_view piece = rest.substr(0, sep);
            rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 2);
            ++e.ObsoleteSinceCount;
            e.ObsoleteSince.push_back({std::string(piece.size() > 4 ? piece.substr(4) : std::string_view()),
                                       std::string(piece.substr(0, 4))});
            e.Formats += e.ObsoleteSince.back().Formats;
        }
    } else {
        e.Formats = pieces;
    }
    if (!tail.empty()) {
        const size_t b = tail.find(' ');
        e.SfdOrderLast = e.SfdOrderMax = static_cast<int16_t>(std::max<long>(0, Num16(tail.substr(0, b))));
        e.SfdOrder.assign(static_cast<size_t>(e.SfdOrderLast) + 1, SfdOrderEntry());
        e.SfdOrderAnchored = b == std::string_view::npos ? std::string_view() : tail.substr(b + 1);
    }
}

// A variable-field entry from its head line (in r.line) to its last subfield-order line;
// false when the file ends before its required-subfields line. `fresh`: `e` is a blank
// entry already.
bool ReadCachedVariableEntry(Reader& r, VfdEntry& e, bool fresh) {
    if (!fresh) e = VfdEntry();
    ReadCachedVariableHead(r.line, e);
    std::string* texts[] = {&e.Ind1, &e.Ind2, &e.SfdString};
    int16_t* froms[] = {&e.Ind1ObsoleteFrom, &e.Ind2ObsoleteFrom, &e.SfdObsoleteFrom};
    int16_t* tos[] = {&e.Ind1ObsoleteTo, &e.Ind2ObsoleteTo, &e.SfdObsoleteTo};
    bool cut = false;
    for (int k = 0; k < 3 && !cut; ++k) {
        if (!r.Next()) cut = true;
        else {
            *froms[k] = Num16(Cols(r.line, 1, 5));
            *tos[k] = Num16(Cols(r.line, 6, 5));
            *texts[k] = Cols(r.line, 11);
        }
    }
    if (cut || !r.Next()) return false;
    e.SfdRequired = r.line;
    for (int s = 1; s <= e.SfdOrderLast; ++s) {
        if (!r.Next()) break;
        e.SfdOrder[static_cast<size_t>(s)].Kind = Num16(Cols(r.line, 1, 5));
        e.SfdOrder[static_cast<size_t>(s)].Codes = Cols(r.line, 6);
    }
    return true;
}

bool ReadCachedVariableFields(Reader& r, ConfigTags& block, int16_t count) {
    block.VfdLast = block.VfdMax = count;
    // Each entry made afresh: a copy of one blank entry cost as much as making it.
    block.Vfd.clear();
    block.Vfd.resize(static_cast<size_t>(count) + 1);
    // An entry is blanked again only when a second one of its number comes: blanking each
    // made it twice.
    std::vector<bool> read(static_cast<size_t>(count) + 1);
    bool haveLine = r.Next();
    while (haveLine) {
        if (r.line.empty() || r.line[0] != '[') {
            haveLine = r.Next();
            continue;
        }
        if (r.line.find("Obsolete]") != std::string_view::npos || r.line.find("TagPointers]") != std::string_view::npos ||
            r.line.find("MandatoryFields]") != std::string_view::npos || r.line.find("FixedFields]") != std::string_view::npos)
            return true;
        const long n = LeadingSignedNumber(Cols(r.line, 2, 5));
        if (n < 1 || n > count) {
            haveLine = r.Next();
            continue;
        }
        if (!ReadCachedVariableEntry(r, block.Vfd[static_cast<size_t>(n)], !read[static_cast<size_t>(n)])) break;
        read[static_cast<size_t>(n)] = true;
        haveLine = r.Next();
    }
    return false;
}

bool ReadCachedObsoleteEntries(Reader& r, ConfigTags& block, int16_t count) {
    block.ObsoleteLast = block.ObsoleteMax = count;
    block.Obsolete.assign(static_cast<size_t>(count) + 1, ObsoleteEntry());
    for (int i = 1; i <= count; ++i) {
        if (!r.Next()) break;
        if (!r.line.empty() && r.line[0] == '[') return true;
        const size_t colon = r.line.find(':');
        if (colon == std::string_view::npos) continue;
        ObsoleteEntry& o = block.Obsolete[static_cast<size_t>(i)];
        o.Key = r.line.substr(0, colon);
        const std::string_view rest = r.line.substr(colon + 1);
        const size_t second = rest.find(':');
        if (second != std::string_view::npos) {
            o.Date = rest.substr(0, second);
            o.Formats = rest.substr(second + 1);
        }
    }
    return false;
}

// One step of the pass over the cache: the next header and the section it opens read into
// its block. `pending`: r.line holds a header the section before stopped at. False when
// the pass is over.
bool ReadCacheSection(Reader& r, bool& pending, ConfigTags* blocks) {
    if (!pending) {
        SkipToCacheHeader(r);
        if (r.end) return false;
    }
    pending = false;
    CacheSection kind{};
    const int which = CacheSectionOf(r.line, kind);
    if (which < 0) return true;
    ConfigTags& block = blocks[which];
    if (kind == CacheSection::Pointers) {
        pending = ReadCachedPointers(r, block);
        return true;
    }
    if (kind == CacheSection::Mandatory) {
        if (r.Next()) block.MandatoryFields = r.line;
        return true;
    }
    if (!r.Next()) return false;
    const int16_t count = static_cast<int16_t>(std::max<long>(0, Num16(r.line)));
    if (kind == CacheSection::Fixed)
        pending = ReadCachedFixedFields(r, block, count);
    else if (kind == CacheSection::Variable)
        pending = ReadCachedVariableFields(r, block, count);
    else
        pending = ReadCachedObsoleteEntries(r, block, count);
    return !r.end;
}

constexpr const char* kCacheEndMark = "[CacheEnd]";

// The sum of the text, as 16 hexadecimal digits. A cache summed octet by octet (the
// layout before "[TableLayout codes.cfg sum8]") is not current and is made again once.
std::string CacheChecksum(std::string_view text) {
    uint64_t h = EightOctetWordSum(text);
    static const char* digits = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) hex[static_cast<size_t>(i)] = digits[h & 0xF];
    return hex;
}

}  // namespace

std::string CertanClassUtf8::CacheDamage() const {
    std::string content, reason;
    if (!ReadWholeFile(CachePath(), content, &reason)) return "it cannot be read: " + reason;
    return CacheDamage(content);
}

std::string CertanClassUtf8::CacheDamage(std::string_view content) const {
    // The last line: the end mark, the checksum and the length of what comes before it.
    const std::string_view all = content;
    const std::string_view body = all.size() >= 2 && all.substr(all.size() - 2) == "\r\n" ? all.substr(0, all.size() - 2) : all;
    const size_t start = body.rfind('\n') == std::string_view::npos ? 0 : body.rfind('\n') + 1;
    const std::string last(body.substr(start));
    const std::string mark = std::string(kCacheEndMark) + " ";
    if (last.rfind(mark, 0) != 0) return "it has no end mark: it was cut short";
    const std::string rest = last.substr(mark.size());
    const size_t blank = rest.find(' ');
    const std::string checksum = rest.substr(0, blank);
    const std::string length = blank == std::string::npos ? "" : rest.substr(blank + 1);
    if (length != std::to_string(start) || checksum != CacheChecksum(all.substr(0, start)))
        return "its checksum does not match its content";
    return {};
}

void CertanClassUtf8::DumpTagTablesCompressed() {
    const std::string path = CachePath();
    YieldToEvents();
    YieldToEvents();
    std::string out;
    auto line = [&](const std::string& text) { out += text + "\r\n"; };
    // The layout version the raw tables were read under: a cache of another one is not used.
    line(kCacheLayoutHeader);
    line(std::to_string(vureMajorVersion_));
    for (const char* blockLetter : {"B", "A", "H"}) {
        ConfigTags* block = &BlockFor(blockLetter);
        const std::string letter = blockLetter;
        const std::string word = Word(letter);
        line("[" + letter + "TagPointers]");
        for (int k = 0; k < 14; ++k) line(In5(block->PointerAt(k).First) + In5(block->PointerAt(k).Last));
        line("[" + word + "FixedFields]");
        line(std::to_string(block->FfdLast));
        for (int i = 1; i <= block->FfdLast; ++i) {
            const FfdEntry& e = block->Ffd[static_cast<size_t>(i)];
            int n = 0;
            for (int d = 1; d <= e.DataCount; ++d)
                if (e.Data[static_cast<size_t>(d)].Position >= 0) ++n;
            line("[" + In5(i) + (e.Tag + "   ").substr(0, 3) + (e.TypeCoded + " ").substr(0, 1) + In5(n) +
                 In5(e.MinLength) + In5(e.MaxLength) + " " + e.AppliesTo + " " + e.DefinedPositions);
            for (int d = 1; d <= e.DataCount; ++d) {
                const FfdData& x = e.Data[static_cast<size_t>(d)];
                if (x.Position < 0) continue;
                line(In5(x.Position) + In5(x.Length) + In5(x.ValueType) + In5(x.ObsoleteFrom) + In5(x.ObsoleteTo) +
                     " <" + x.Name + "> " + x.Values);
            }
        }
        line("[" + word + "VariableFields]");
        line(std::to_string(block->VfdLast));
        for (int i = 1; i <= block->VfdLast; ++i) {
            const VfdEntry& e = block->Vfd[static_cast<size_t>(i)];
            std::string head = "[" + In5(i) + (e.Tag + "   ").substr(0, 3) + (e.Repeatability + " ").substr(0, 1) +
                               (e.Obsolete + " ").substr(0, 1);
            // The reader takes the dated list only after "Y" (any other letter, as a damaged
            // cache may hold, gives the formats): written the same way, it reads back the same.
            if (e.Obsolete != "Y") {
                head += "    " + e.Formats;
            } else {
                for (int s = 1; s <= e.ObsoleteSinceCount; ++s) {
                    if (s > 1) head += "//";
                    head += (e.ObsoleteSince[static_cast<size_t>(s)].Year + "    ").substr(0, 4) +
                            e.ObsoleteSince[static_cast<size_t>(s)].Formats;
                }
            }
            head += " " + TrimBlanks(In5(e.SfdOrderLast) + " " + e.SfdOrderAnchored);
            line(head);
            line(In5(e.Ind1ObsoleteFrom) + In5(e.Ind1ObsoleteTo) + e.Ind1);
            line(In5(e.Ind2ObsoleteFrom) + In5(e.Ind2ObsoleteTo) + e.Ind2);
            line(In5(e.SfdObsoleteFrom) + In5(e.SfdObsoleteTo) + e.SfdString);
            line(e.SfdRequired);
            for (int s = 1; s <= e.SfdOrderLast; ++s)
                line(In5(e.SfdOrder[static_cast<size_t>(s)].Kind) + e.SfdOrder[static_cast<size_t>(s)].Codes);
        }
        line("[" + word + "Obsolete]");
        line(std::to_string(block->ObsoleteLast));
        for (int i = 1; i <= block->ObsoleteLast; ++i) {
            const ObsoleteEntry& o = block->Obsolete[static_cast<size_t>(i)];
            line(o.Key + ":" + o.Date + ":" + o.Formats);
        }
        if (!block->MandatoryFields.empty()) {
            line("[" + letter + "MandatoryFields]");
            line(block->MandatoryFields);
        }
    }
    // The end mark closes the cache with the checksum and length of all before it: a cache
    // cut short, or changed since, is told from a sound one and made again.
    line(std::string(kCacheEndMark) + " " + CacheChecksum(out) + " " + std::to_string(out.size()));
    // Written whole or not at all: a cache cut short by a killed run would be newer than
    // the tables and so taken as current. An earlier cache left in place is older than the
    // tables read now, so it is not taken either.
    std::string reason;
    if (!WriteFileAtomically(path, out, false, &reason)) {
        ShowNotice("Opening compressed tag table",
                   "Could not open your compressed tag table file: " + path + " (cannot be written: " + reason + ")");
    }
}

void CertanClassUtf8::ReadTagTablesCompressed() {
    std::string content;
    if (!ReadWholeFile(CachePath(), content)) {
        fieldOrderFolderSet_ = true;
        ReadAdditionalConfiguration();
        return;
    }
    ReadTagTablesCompressed(std::move(content));
}

void CertanClassUtf8::ReadTagTablesCompressed(std::string content, bool codesFileVouchedFor) {
    // The cache taken before goes into the blocks first: this one is read over it.
    FinishCachedTagTables();
    fieldOrderFolderSet_ = true;
    YieldToEvents();
    // A run uses the block of its records' format, the bibliographic or the authority one
    // alone; parsing all three was most of the cache's reading. A block is parsed when it
    // is first asked for (`ReadCachedBlock`).
    CachedTagTables& c = cachedTables_;
    c = CachedTagTables();
    c.text = std::move(content);
    // The headers are found among the lines that open with "[" (cut as Reader cuts them):
    // a search for the bracket passes over the rest. As the program writes the cache, each
    // block's sections stand together, once each, in this order.
    static constexpr struct {
        int block;
        CacheSection kind;
        bool optional;
    } kWritten[] = {
        {1, CacheSection::Pointers, false}, {1, CacheSection::Fixed, false}, {1, CacheSection::Variable, false},
        {1, CacheSection::Obsolete, false}, {1, CacheSection::Mandatory, true}, {0, CacheSection::Pointers, false},
        {0, CacheSection::Fixed, false},    {0, CacheSection::Variable, false}, {0, CacheSection::Obsolete, false},
        {0, CacheSection::Mandatory, true}, {2, CacheSection::Pointers, false}, {2, CacheSection::Fixed, false},
        {2, CacheSection::Variable, false}, {2, CacheSection::Obsolete, false}, {2, CacheSection::Mandatory, true},
    };
    constexpr size_t kSections = sizeof kWritten / sizeof kWritten[0];
    size_t written = 0;  // sections met as written, so far
    bool asWritten = true;
    const std::string_view all = c.text;
    for (size_t at = all.find('['); at != std::string_view::npos; at = all.find('[', at + 1)) {
        if (at > 0 && all[at - 1] != '\n') continue;
        size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        CacheSection kind{};
        const int which = CacheSectionOf(line, kind);
        if (which < 0) continue;
        if (!c.unread[which]) c.firstHeader[which] = at;
        c.unread[which] = true;
        c.lastHeader[which] = at;
        while (written < kSections && kWritten[written].optional &&
               !(kWritten[written].block == which && kWritten[written].kind == kind))
            ++written;
        if (written < kSections && kWritten[written].block == which && kWritten[written].kind == kind)
            ++written;
        else
            asWritten = false;
    }
    while (written < kSections && kWritten[written].optional) ++written;
    c.apart = asWritten && written == kSections;
    if (!c.unread[0] && !c.unread[1] && !c.unread[2]) c.text = std::string();
    ReadAdditionalConfiguration(!codesFileVouchedFor);
}

void CertanClassUtf8::ReadCachedBlock(int which) {
    CachedTagTables& c = cachedTables_;
    Reader r;
    r.text = c.text;
    r.at = c.apart ? c.firstHeader[which] : c.at;
    bool pending = !c.apart && c.lineHeld;
    if (pending) r.line = r.text.substr(c.lineAt, c.lineLength);
    bool more = true;
    while (more && c.unread[which]) {
        more = ReadCacheSection(r, pending, blocks_);
        // The first line the pass has still to look at.
        const size_t next = pending ? static_cast<size_t>(r.line.data() - r.text.data()) : r.at;
        for (int k = 0; k < 3; ++k)
            if (c.unread[k] && (k == which || !c.apart) && (!more || next > c.lastHeader[k])) c.unread[k] = false;
    }
    if (!c.apart) {
        c.at = r.at;
        c.lineHeld = pending;
        if (pending) {
            c.lineAt = static_cast<size_t>(r.line.data() - r.text.data());
            c.lineLength = r.line.size();
        }
    }
    if (!c.unread[0] && !c.unread[1] && !c.unread[2]) c.text = std::string();
}

void CertanClassUtf8::FinishCachedTagTables() {
    for (int k = 0; k < 3; ++k)
        if (cachedTables_.unread[k]) ReadCachedBlock(k);
}
