#include "sources/files/marc_file.h"

#include <cstring>
#include <filesystem>

#include "chars/utf8_codec.h"
#include "platform/events.h"
#include "record/model/iso2709_splitter.h"
#include "sources/files/marcxml_splitter.h"
#include "record/model/utf8_marc_record.h"
#include "record/xml/marcxml_elements.h"
#include "record/text/text_helpers.h"

namespace {

constexpr size_t kFormatTestLength = 29;
// Enough of the head to pass over a declaration, a comment or two and find the first element.
constexpr size_t kXmlTestLength = 4096;
// ISO 2709 is read in pieces of many records: a record that runs past the end of a piece
// is looked for again once the next piece is in, so pieces shorter than a few records
// would make most records be looked for twice.
constexpr size_t kIsoPiece = 1 << 16;
constexpr size_t kXmlPiece = 1 << 16;
// The longest record a five-digit record length can state.
constexpr size_t kLongestIso2709Record = 99999;

bool StartsWithByteOrderMark(const std::string& text) { return text.rfind("\xEF\xBB\xBF", 0) == 0; }

// Whether a text is XML in UTF-16, told by its byte-order mark or its "<?" (1 little-endian,
// 2 big-endian, 0 neither).
int Utf16Order(std::string_view head) {
    if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 4) == std::string_view("<\0?\0", 4)) return 1;
    if (head.substr(0, 2) == "\xFE\xFF" || head.substr(0, 4) == std::string_view("\0<\0?", 4)) return 2;
    return 0;
}

// UTF-16 octets as UTF-8; the octets of a character the text ends inside are left in
// `carry` for the next piece, and a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view piece, bool bigEndian, std::string& carry) {
    std::string in = carry + std::string(piece);
    carry.clear();
    std::string out;
    out.reserve(in.size());
    auto unit = [&](size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(in[at]);
        const auto b = static_cast<unsigned char>(in[at + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    size_t at = 0;
    while (at + 1 < in.size()) {
        const char32_t first = unit(at);
        if (first >= 0xD800 && first <= 0xDBFF) {
            if (at + 3 >= in.size()) break;  // its pair is in the next piece
            const char32_t second = unit(at + 2);
            if (second >= 0xDC00 && second <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                at += 4;
                continue;
            }
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, first >= 0xDC00 && first <= 0xDFFF ? char32_t{0xFFFD} : first);
        }
        at += 2;
    }
    carry = in.substr(at);
    return out;
}

// The encoding a declaration names ("UTF-16", say) made "UTF-8", the text being UTF-8 now.
void DeclareUtf8(std::string& text) {
    const size_t start = StartsWithByteOrderMark(text) ? 3 : 0;
    if (text.compare(start, 5, "<?xml") != 0) return;
    const size_t end = text.find("?>", start);
    const size_t name = text.find("encoding", start);
    if (end == std::string::npos || name == std::string::npos || name > end) return;
    const size_t open = text.find_first_of("\"'", name);
    const size_t close = open == std::string::npos ? std::string::npos : text.find(text[open], open + 1);
    if (close == std::string::npos || close > end) return;
    text.replace(open + 1, close - open - 1, "UTF-8");
}

// Whether the segment header opening `head` (a type digit and a length of four digits,
// then the first octets of the record) fits the record that follows it: a whole record's
// segment holds the record, the first of several holds less. Five digits of junk before an
// ISO 2709 record look like a header too, but the length they state is no such segment's.
bool FirstSegmentFits(std::string_view head) {
    if (head[0] != '0' && head[0] != '1') return true;
    const long data = LeadingDigitsValue(head.substr(1, 4)) - 5;
    const long record = LeadingDigitsValue(head.substr(5, 5));
    return head[0] == '0' ? data == record : data >= 0 && data < record;
}

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A text with its control octets and octets from 0x80 on shown as "?".
std::string Printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return text;
}

}  // namespace

bool Utf8MarcFileClass::LooksLikeMarcXml(const std::string& head) {
    if (head.rfind("<?xml", 0) == 0) return true;
    size_t at = 0;
    while (true) {
        while (at < head.size() && IsXmlBlank(head[at])) ++at;
        if (at >= head.size() || head[at] != '<') return false;
        size_t end = std::string::npos;
        if (head.compare(at, 2, "<?") == 0) {
            end = head.find("?>", at);
            if (end != std::string::npos) end += 2;
        } else if (head.compare(at, 4, "<!--") == 0) {
            end = head.find("-->", at + 4);
            if (end != std::string::npos) end += 3;
        } else if (head.compare(at, 9, "<!DOCTYPE") == 0) {
            const size_t subset = head.find('[', at);
            end = head.find('>', at);
            if (subset != std::string::npos && subset < end) {
                end = head.find("]", subset);
                if (end != std::string::npos) end = head.find('>', end);
            }
            if (end != std::string::npos) ++end;
        } else {
            break;
        }
        if (end == std::string::npos) return false;
        at = end;
    }
    size_t nameEnd = at + 1;
    while (nameEnd < head.size() && !IsXmlBlank(head[nameEnd]) && head[nameEnd] != '>' && head[nameEnd] != '/')
        ++nameEnd;
    const std::string name = head.substr(at + 1, nameEnd - at - 1);
    const size_t colon = name.find(':');
    const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
    if (local != "collection" && local != "record") return false;
    if (prefix.empty() || prefix == "marc" || prefix == "marcxml") return true;
    const std::string tag = head.substr(at, head.find('>', at) - at);
    for (const char quote : {'"', '\''})
        if (tag.find("xmlns:" + prefix + "=" + quote + "http://www.loc.gov/MARC21/slim" + quote) != std::string::npos)
            return true;
    return false;
}

std::string Utf8MarcFileClass::RecordPlace() const {
    if (format_ == Format::MarcXml) return "line " + std::to_string(recordLine_);
    return "octet " + std::to_string(recordOffset_ + 1);
}

void Utf8MarcFileClass::AddProblem(const std::string& line, bool lost) {
    if (lost) whole_ = false;
    problems_ += line;
    problems_ += '\n';
}

Utf8MarcFileClass::Utf8MarcFileClass()
    : record_(std::make_unique<Utf8MarcRecordClass>()), xmlElements_(std::make_unique<MarcXmlRecordElements>()) {}

void Utf8MarcFileClass::LoadXmlRecord(Utf8MarcRecordClass& record, const std::string& text) const {
    if (xmlParsed_)
        record.SetXmlRecordIn(*xmlElements_);
    else
        record.SetXmlRecordIn(text);
}

Utf8MarcFileClass::~Utf8MarcFileClass() { CloseFile(); }

void Utf8MarcFileClass::SetUseDoubleWidthDiacritics(bool value) { record_->SetUseDoubleWidthDiacritics(value); }

void Utf8MarcFileClass::CloseFile() {
    file_.Close();
    endFlag_ = true;
}

void Utf8MarcFileClass::OpenFile(const std::string& marcFileName) {
    CloseFile();
    pending_.clear();
    pendingPos_ = 0;
    isoBuffer_.clear();
    isoSize_ = 0;
    isoAt_ = 0;
    isoEnd_ = false;
    xml_.reset();
    xmlFed_ = false;
    xmlProblemTold_ = false;
    consumed_ = 0;
    recordOffset_ = 0;
    recordLine_ = 0;
    recordsRead_ = 0;
    problems_.clear();
    whole_ = true;
    skippedInput_ = false;
    skipAt_ = 0;
    skipCount_ = 0;
    skipJunk_ = false;
    format_ = Format::Iso2709;
    if (marcFileName.empty()) return;
    fileName_ = marcFileName;
    std::error_code ignored;
    if (std::filesystem::is_directory(marcFileName, ignored)) {
        AddProblem(marcFileName + " is a folder, not a file of records.");
        CloseFile();
        return;
    }
    // A device or a pipe would hold the window: /dev/zero never ends, a pipe waits for
    // its writer.
    if (const std::string special = SpecialFileKind(marcFileName); !special.empty()) {
        AddProblem(marcFileName + " is " + special + ", not a file of records.");
        CloseFile();
        return;
    }
    if (!file_.Open(fileName_)) {
        AddProblem("The file " + marcFileName + " could not be opened.");
        CloseFile();
        return;
    }
    std::string head(kXmlTestLength, '\0');
    head.resize(file_.Read(head.data(), head.size()));
    if (head.size() < kFormatTestLength) {
        AddProblem("The file holds " + std::to_string(head.size()) + " octets, too few for a MARC record.");
        CloseFile();
        return;
    }
    utf16_ = Utf16Order(head);
    utf16Carry_.clear();
    utf16Declared_ = false;
    if (utf16_ != 0) {
        std::string carry;
        head = Utf16ToUtf8(head, utf16_ == 2, carry);
    }
    if (StartsWithByteOrderMark(head)) head.erase(0, 3);
    const bool xml = LooksLikeMarcXml(head);
    head.resize(std::min(head.size(), kFormatTestLength));
    // Filler before the first record (NULs, blanks, line ends) must not make an ISO 2709
    // file look segmented; a segmented file starts with a type digit 0-3 and a length.
    const size_t first = head.find_first_not_of(std::string("\0 \r\n\x1A", 5));
    const std::string test = first == std::string::npos ? std::string() : head.substr(first);
    auto digitAt = [&](size_t i) { return i < test.size() && IsDigit(test[i]); };
    if (xml) {
        format_ = Format::MarcXml;
        xml_ = std::make_unique<MarcXmlRecordSplitter>();
    } else if (!test.empty() && test[0] >= '0' && test[0] <= '3' && digitAt(1) && digitAt(2) && digitAt(3) &&
               digitAt(4) && digitAt(5) && test.size() > 10 && !IsDigit(test[10]) && FirstSegmentFits(test)) {
        format_ = Format::Segmented;
    }
    file_.Rewind();
    atFileStart_ = true;
    endFlag_ = false;
}

bool Utf8MarcFileClass::NextChar(char& c) {
    if (pendingPos_ < pending_.size()) {
        c = pending_[pendingPos_++];
        if (pendingPos_ == pending_.size()) {
            pending_.clear();
            pendingPos_ = 0;
        }
        return true;
    }
    if (!file_.IsOpen()) return false;
    const int got = file_.Get();
    if (got < 0) return false;
    c = static_cast<char>(got);
    return true;
}

bool Utf8MarcFileClass::ReadChars(size_t count, std::string& out) {
    const size_t before = out.size();
    out.resize(before + count);
    const size_t got = ReadCharsInto(out.data() + before, count);
    out.resize(before + got);
    return got == count;
}

size_t Utf8MarcFileClass::ReadCharsInto(char* into, size_t count) {
    size_t got = 0;
    while (got < count && pendingPos_ < pending_.size()) NextChar(into[got++]);
    if (got < count && file_.IsOpen()) got += file_.Read(into + got, count - got);
    return got;
}

bool Utf8MarcFileClass::Fail(std::string& record) {
    record.clear();
    CloseFile();
    return false;
}

bool Utf8MarcFileClass::ReadNextRecord(std::string& record) {
    record.clear();
    xmlParsed_ = false;
    if (!file_.IsOpen() && pending_.empty() && isoAt_ >= isoSize_ && !xml_) return Fail(record);
    endFlag_ = true;
    bool found = false;
    // An empty record (a segment of no data in a broken file) is no record: the next one
    // is read. The bound keeps a reader that finds nothing more from looping.
    for (int tries = 0; tries < 1000000 && (tries == 0 || (found && record.empty())); ++tries) {
        switch (format_) {
            case Format::Iso2709: found = ReadIso2709(record); break;
            case Format::Segmented: found = ReadSegmented(record); break;
            case Format::MarcXml: found = ReadMarcXml(record); break;
        }
    }
    if (found && record.empty()) found = false;
    atFileStart_ = false;
    if (!found) {
        if (recordsRead_ == 0 && (whole_ || skippedInput_))
            AddProblem(format_ == Format::MarcXml ? "The file holds no MARCXML record element."
                                                  : "The file holds no MARC record.");
        if (file_.IsOpen() && !file_.ReadFailure().empty())
            AddProblem("The file could not be read to its end: " + file_.ReadFailure() + ".");
        if (file_.IsOpen() && file_.Grew())
            AddProblem("The file grew while it was read: it was read up to the " + std::to_string(file_.Size()) +
                       " octets it held when it was opened.");
        xml_.reset();
        return Fail(record);
    }
    ++recordsRead_;
    endFlag_ = false;
    return true;
}

// Records are found by the record splitter: each ends at its record terminator, and a
// leader length that disagrees is rewritten to the record's true length (one longer than
// a leader can state keeps its leader). A record the file ends inside is dropped and told.
bool Utf8MarcFileClass::ReadIso2709(std::string& record) {
    while (true) {
        if (isoAt_ >= isoSize_ && !isoEnd_) {
            DiscardIso2709(isoSize_);
            ReadMoreIso2709();
        }
        Iso2709Span span;
        const Iso2709Next next = NextIso2709Record(std::string_view(isoBuffer_.data(), isoSize_), isoAt_, isoEnd_, span);
        NoteSkipped(isoAt_, span.Skipped);
        if (next == Iso2709Next::kRecord) {
            TellSkipped(false);
            if (!span.Terminated) [[unlikely]]
                return DropIso2709RecordCutOff(span);
            const std::string_view found(isoBuffer_.data() + span.Start, span.Length);
            if (const std::string noLeader = Iso2709LeaderProblem(found); !noLeader.empty()) [[unlikely]] {
                TellNoLeader(consumed_ + static_cast<long long>(span.Start), found, noLeader);
                isoAt_ = span.Start + span.Length;
                continue;
            }
            record.assign(found);
            recordOffset_ = consumed_ + static_cast<long long>(span.Start);
            isoAt_ = span.Start + span.Length;
            if (span.Length > kLongestIso2709Record || span.StatedLength != static_cast<long>(span.Length)) [[unlikely]]
                TellIso2709RecordLength(span, record);
            if (const std::string inner = Iso2709InnerTerminatorProblem(record); !inner.empty()) [[unlikely]]
                AddProblem(Iso2709Place(recordOffset_) + inner);
            return true;
        }
        DiscardIso2709(isoAt_ + span.Skipped);
        if (next == Iso2709Next::kEnd && isoEnd_) {
            TellSkipped(true);
            return false;
        }
        ReadMoreIso2709();
    }
}

// isoBuffer_[0] is the file's octet consumed_.
void Utf8MarcFileClass::DiscardIso2709(size_t count) {
    count = std::min(count, isoSize_);
    std::memmove(isoBuffer_.data(), isoBuffer_.data() + count, isoSize_ - count);
    isoSize_ -= count;
    consumed_ += static_cast<long long>(count);
    isoAt_ = 0;
}

// The buffer keeps its size from piece to piece, so that what a read fills is not
// cleared before.
void Utf8MarcFileClass::ReadMoreIso2709() {
    if (isoBuffer_.size() < isoSize_ + kIsoPiece) isoBuffer_.resize(isoSize_ + kIsoPiece);
    const size_t got = ReadCharsInto(isoBuffer_.data() + isoSize_, kIsoPiece);
    isoSize_ += got;
    if (got < kIsoPiece) isoEnd_ = true;
}

// Where a problem of the reading of records stands, as its line begins.
std::string Utf8MarcFileClass::Iso2709Place(long long offset) const {
    return "At octet " + std::to_string(offset + 1) + " (record " + std::to_string(recordsRead_ + 1) + "): ";
}

// Octets between record terminators whose start is no leader: no record is made of them
// (a record whose tags were directory digits, or text, would be taken for one).
void Utf8MarcFileClass::TellNoLeader(long long offset, std::string_view found, const std::string& why) {
    skippedInput_ = true;
    AddProblem("At octet " + std::to_string(offset + 1) + " (before record " + std::to_string(recordsRead_ + 1) +
               ") of " + fileName_ + ": " + std::to_string(found.size()) + " octets up to a record terminator have no " +
               "leader: in their first 24 (\"" + Printable(std::string(found.substr(0, 24))) + "\") " + why +
               "; they were not read as a record.");
}

// A record the file ends inside, told and dropped.
bool Utf8MarcFileClass::DropIso2709RecordCutOff(const Iso2709Span& span) {
    if (span.Length < 24) {
        // Too short for a leader: junk after the last record, not a record cut off.
        AddProblem("At octet " + std::to_string(consumed_ + static_cast<long long>(span.Start) + 1) + ": " +
                       std::to_string(span.Length) +
                       (span.Length == 1 ? " octet after the last record was skipped." : " octets after the last record were skipped."),
                   true);
    } else {
        AddProblem(Iso2709Place(consumed_ + static_cast<long long>(span.Start)) + "the file ends inside a record (" +
                   std::to_string(span.Length) + " octets and no record terminator); it was not read.");
    }
    isoAt_ = isoSize_;
    return false;
}

// A record longer than a leader can state, or not of the length its leader states, told;
// a miscount is mended in the record's leader.
void Utf8MarcFileClass::TellIso2709RecordLength(const Iso2709Span& span, std::string& record) {
    if (span.Length > kLongestIso2709Record) {
        AddProblem(Iso2709Place(recordOffset_) + "the record is " + std::to_string(span.Length) +
                       " octets long, longer than the 99999 octets a leader can state (it says \"" +
                       Printable(record.substr(0, 5)) + "\"); it was read up to its record terminator.",
                   false);
    } else if (record.size() >= 5) {
        // A record length that is no number is damage beyond a miscount: the file
        // was not read as it stands.
        AddProblem(Iso2709Place(recordOffset_) + "the record length in the leader is \"" +
                       Printable(record.substr(0, 5)) + (span.StatedLength < 0 ? "\", not a number" : "\"") +
                       "; the record was read up to its record terminator (" + std::to_string(span.Length) +
                       " octets).",
                   span.StatedLength < 0);
        record.replace(0, 5, LeftPadNumber(static_cast<long>(record.size()), 5));
    }
}

// Line ends, blanks, NULs and an end-of-file mark between records are the way files are
// written; anything else, or more filler than a line end or a short pad, is input lost.
// A run of skipped octets may span many pieces of the file: it is told once, when a record
// or the end of the file follows it.
void Utf8MarcFileClass::NoteSkipped(size_t from, size_t count) {
    constexpr long long kLongestFiller = 64;
    if (count == 0) return;
    if (skipCount_ == 0) skipAt_ = consumed_ + static_cast<long long>(from);
    skipCount_ += static_cast<long long>(count);
    if (skipCount_ > kLongestFiller) skipJunk_ = true;
    for (size_t i = from; i < from + count && i < isoSize_ && !skipJunk_; ++i)
        skipJunk_ = !IsIso2709Filler(isoBuffer_[i]);
}

void Utf8MarcFileClass::TellSkipped(bool atEnd) {
    if (skipJunk_) {
        skippedInput_ = true;
        AddProblem("At octet " + std::to_string(skipAt_ + 1) +
                   (!atEnd ? " (before record " + std::to_string(recordsRead_ + 1) + "): "
                    : recordsRead_ > 0 ? std::string(" (after the last record): ") : std::string(": ")) +
                   std::to_string(skipCount_) +
                   (skipCount_ == 1 ? " octet that cannot start a record was skipped."
                                    : " octets that cannot start a record were skipped."));
    }
    skipCount_ = 0;
    skipJunk_ = false;
}

bool Utf8MarcFileClass::ReadSegmented(std::string& record) {
    std::string joined;
    bool byteOrderMarkChecked = !atFileStart_;
    bool started = false;
    long long headerAt = consumed_;  // file offset of the segment header read last
    auto fail = [&](const std::string& why) {
        AddProblem("At octet " + std::to_string(headerAt + 1) + ": " + why);
        return false;
    };
    while (true) {
        char c = 0;
        do {
            if (!NextChar(c)) return started ? fail("the file ends inside a segmented record; it was not read.") : false;
            headerAt = consumed_++;
            if (!byteOrderMarkChecked) {
                byteOrderMarkChecked = true;
                if (c == '\xEF') {
                    std::string rest;
                    if (ReadChars(2, rest) && rest == "\xBB\xBF") {
                        consumed_ += 2;
                        c = ' ';
                    } else {
                        pending_ = rest + pending_.substr(pendingPos_);
                        pendingPos_ = 0;
                    }
                }
            }
        } while (c == ' ');
        if (!started) recordOffset_ = headerAt;
        started = true;
        std::string lengthText;
        if (!ReadChars(4, lengthText)) return fail("the file ends inside a segment header; reading stopped there.");
        consumed_ += 4;
        for (char d : lengthText) {
            if (!IsDigit(d))
                return fail("the segment length \"" + lengthText + "\" is not a number; reading stopped there.");
        }
        const int type = IsDigit(c) ? c - '0' : 0;
        const long dataLength = LeadingDigitsValue(lengthText) - 5;
        if (dataLength < 0)
            return fail("the segment length " + lengthText + " is shorter than its header; reading stopped there.");
        if (type == 0 || type == 1) joined.clear();
        if (!ReadChars(static_cast<size_t>(dataLength), joined))
            return fail("the file ends inside a segment; the record was not read.");
        consumed_ += dataLength;
        if (type == 0 || type == 3) break;
    }
    const long length = LeadingDigitsValue(joined.substr(0, 5));
    if (static_cast<size_t>(length) < joined.size()) joined.resize(static_cast<size_t>(length));
    record = std::move(joined);
    return true;
}

bool Utf8MarcFileClass::ReadMarcXml(std::string& record) {
    if (!xml_) return false;
    MarcXmlRecordText next;
    while (!xml_->NextRecord(next)) {
        if (xml_->Failed() && !xmlProblemTold_) {
            xmlProblemTold_ = true;
            AddProblem(xml_->Problem());
        }
        if (xmlFed_ || xml_->Failed()) return false;
        if (!xmlPiece_) xmlPiece_ = std::make_unique_for_overwrite<char[]>(kXmlPiece);
        const size_t got = ReadCharsInto(xmlPiece_.get(), kXmlPiece);
        const bool more = got == kXmlPiece;
        if (!more) xmlFed_ = true;
        if (utf16_ != 0) [[unlikely]] {
            std::string piece = Utf16ToUtf8(std::string_view(xmlPiece_.get(), got), utf16_ == 2, utf16Carry_);
            if (!utf16Declared_) DeclareUtf8(piece);
            utf16Declared_ = true;
            xml_->Feed(piece, !more);
        } else {
            xml_->Feed(std::string_view(xmlPiece_.get(), got), !more);
        }
        YieldToEvents();
    }
    record = std::move(next.Text);
    recordLine_ = next.Line;
    xmlParsed_ = next.Parsed;
    if (xmlParsed_) {
        std::swap(*xmlElements_, next.Elements);
        xml_->GiveBack(std::move(next.Elements));
    }
    return true;
}
