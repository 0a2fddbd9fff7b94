#include "sources/files/marc_file.h"

#include <filesystem>

#include "platform/events.h"
#include "record/model/iso2709_splitter.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

constexpr size_t kFormatTestLength = 29;
constexpr size_t kReadPiece = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the leading digits of a text; 0 for none.
long LeadingNumber(const std::string& text) {
    long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool StartsWithByteOrderMark(const std::string& text) { return text.rfind("\xEF\xBB\xBF", 0) == 0; }

// The record element names a MARCXML file may use.
bool IsRecordElementName(const std::string& name) {
    return name == "record" || name == "marc:record" || name == "marcxml:record";
}

}  // namespace

Utf8MarcFileClass::Utf8MarcFileClass() : record_(std::make_unique<Utf8MarcRecordClass>()) {}

Utf8MarcFileClass::~Utf8MarcFileClass() { CloseFile(); }

void Utf8MarcFileClass::SetUseDoubleWidthDiacritics(bool value) { record_->SetUseDoubleWidthDiacritics(value); }

void Utf8MarcFileClass::CloseFile() {
    if (file_.is_open()) file_.close();
    file_.clear();
    endFlag_ = true;
}

void Utf8MarcFileClass::OpenFile(const std::string& marcFileName) {
    CloseFile();
    pending_.clear();
    pendingPos_ = 0;
    isoBuffer_.clear();
    isoAt_ = 0;
    isoEnd_ = false;
    format_ = Format::Iso2709;
    if (marcFileName.empty()) return;
    fileName_ = marcFileName;
    // A folder holds no records (and the stream would throw at its first read).
    std::error_code ec;
    if (std::filesystem::is_directory(fileName_, ec)) return;
    file_.open(fileName_, std::ios::binary);
    if (!file_.is_open()) {
        CloseFile();
        return;
    }
    std::string head(kFormatTestLength, '\0');
    file_.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (static_cast<size_t>(file_.gcount()) < kFormatTestLength) {
        CloseFile();
        return;
    }
    if (StartsWithByteOrderMark(head)) head.erase(0, 3);
    // Filler before the first record (NULs, blanks, line ends) must not make an ISO 2709
    // file look segmented; a segmented file starts with a type digit 0-3 and a length.
    const size_t first = head.find_first_not_of(std::string("\0 \r\n\x1A", 5));
    const std::string test = first == std::string::npos ? std::string() : head.substr(first);
    auto digitAt = [&](size_t i) { return i < test.size() && IsDigit(test[i]); };
    if (head.rfind("<?xml", 0) == 0) {
        format_ = Format::MarcXml;
    } else if (!test.empty() && test[0] >= '0' && test[0] <= '3' && digitAt(1) && digitAt(2) && digitAt(3) &&
               digitAt(4) && digitAt(5) && test.size() > 10 && !IsDigit(test[10])) {
        format_ = Format::Segmented;
    }
    file_.clear();
    file_.seekg(0);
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
    if (!file_.is_open()) return false;
    const int got = file_.get();
    if (got == std::char_traits<char>::eof()) return false;
    c = static_cast<char>(got);
    return true;
}

bool Utf8MarcFileClass::ReadChars(size_t count, std::string& out) {
    while (count > 0 && pendingPos_ < pending_.size()) {
        char c;
        NextChar(c);
        out += c;
        --count;
    }
    while (count > 0) {
        if (!file_.is_open()) return false;
        const size_t piece = std::min(count, kReadPiece);
        const size_t before = out.size();
        out.resize(before + piece);
        file_.read(out.data() + before, static_cast<std::streamsize>(piece));
        const size_t got = static_cast<size_t>(file_.gcount());
        out.resize(before + got);
        if (got < piece) return false;
        count -= piece;
    }
    return true;
}

bool Utf8MarcFileClass::Fail(std::string& record) {
    record.clear();
    CloseFile();
    return false;
}

bool Utf8MarcFileClass::ReadNextRecord(std::string& record) {
    record.clear();
    if (!file_.is_open() && pending_.empty() && isoAt_ >= isoBuffer_.size()) return Fail(record);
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
    if (!found) return Fail(record);
    endFlag_ = false;
    return true;
}

// Records are found by the record splitter: each ends at its record terminator, and a
// leader length that disagrees is rewritten to the record's true length. A record the
// file ends inside is dropped.
bool Utf8MarcFileClass::ReadIso2709(std::string& record) {
    while (true) {
        if (isoAt_ >= isoBuffer_.size() && !isoEnd_) {
            isoBuffer_.clear();
            isoAt_ = 0;
            if (!ReadChars(kReadPiece, isoBuffer_)) isoEnd_ = true;
        }
        Iso2709Span span;
        const Iso2709Next next = NextIso2709Record(isoBuffer_, isoAt_, isoEnd_, span);
        if (next == Iso2709Next::kEnd) {
            if (isoEnd_) return false;
            isoBuffer_.erase(0, std::min(isoBuffer_.size(), isoAt_ + span.Skipped));
            isoAt_ = 0;
            if (!ReadChars(kReadPiece, isoBuffer_)) isoEnd_ = true;
            continue;
        }
        if (next == Iso2709Next::kRecord) {
            if (!span.Terminated) return false;
            record.assign(isoBuffer_, span.Start, span.Length);
            isoAt_ = span.Start + span.Length;
            if (span.StatedLength != static_cast<long>(span.Length) && record.size() >= 5) {
                record.replace(0, 5, LeftPadNumber(static_cast<long>(record.size()), 5));
            }
            return true;
        }
        isoBuffer_.erase(0, isoAt_ + span.Skipped);
        isoAt_ = 0;
        if (!ReadChars(kReadPiece, isoBuffer_)) isoEnd_ = true;
    }
}

bool Utf8MarcFileClass::ReadSegmented(std::string& record) {
    std::string joined;
    bool byteOrderMarkChecked = !atFileStart_;
    while (true) {
        char c = 0;
        do {
            if (!NextChar(c)) return false;
            if (!byteOrderMarkChecked) {
                byteOrderMarkChecked = true;
                if (c == '\xEF') {
                    std::string rest;
                    if (ReadChars(2, rest) && rest == "\xBB\xBF") {
                        c = ' ';
                    } else {
                        pending_ = rest + pending_.substr(pendingPos_);
                        pendingPos_ = 0;
                    }
                }
            }
        } while (c == ' ');
        std::string lengthText;
        if (!ReadChars(4, lengthText)) return false;
        for (char d : lengthText) {
            if (!IsDigit(d)) return false;  // a segment length that is not a number
        }
        const int type = IsDigit(c) ? c - '0' : 0;
        const long dataLength = LeadingNumber(lengthText) - 5;
        if (dataLength < 0) return false;
        if (type == 0 || type == 1) joined.clear();
        if (!ReadChars(static_cast<size_t>(dataLength), joined)) return false;
        if (type == 0 || type == 3) break;
    }
    const long length = LeadingNumber(joined.substr(0, 5));
    if (static_cast<size_t>(length) < joined.size()) joined.resize(static_cast<size_t>(length));
    record = std::move(joined);
    return true;
}

bool Utf8MarcFileClass::ReadMarcXml(std::string& record) {
    char c = 0;
    while (true) {
        do {
            YieldToEvents();
            if (!NextChar(c)) return false;
        } while (c != '<');
        std::string name;
        while (true) {
            YieldToEvents();
            if (!NextChar(c)) return false;
            if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<') break;
            name += c;
            if (name.size() > 20) break;
        }
        if (!IsRecordElementName(name)) {
            if (c == '<') pending_.insert(pendingPos_, 1, '<');
            continue;
        }
        // The start tag, its attributes kept (a namespace declaration is common).
        std::string text = "<" + name + c;
        char last = c;
        while (c != '>') {
            YieldToEvents();
            if (!NextChar(c)) return false;
            text += c;
            if (c == '>') break;
            last = c;
        }
        if (last == '/') continue;  // an empty record element
        const std::string closing = "</" + name + ">";
        while (true) {
            YieldToEvents();
            if (!NextChar(c)) return false;
            text += c;
            if (c == '>' && text.size() >= closing.size() &&
                text.compare(text.size() - closing.size(), closing.size(), closing) == 0) {
                record = std::move(text);
                return true;
            }
        }
    }
}
