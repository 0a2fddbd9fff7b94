#pragma once

// Reads MARC records one at a time from a file and hands each back as text, unparsed:
// ISO 2709 records (anything between records skipped; an early record terminator cuts
// the record), segmented files (five-character headers: a type digit 0-3 and a length
// that counts the header) and MARCXML files (each record element from its start tag to
// its end tag). The format is decided when the file is opened; a UTF-8 byte-order mark
// at the start is skipped. Octets are passed on unconverted.

#include <fstream>
#include <memory>
#include <string>

class Utf8MarcRecordClass;

class Utf8MarcFileClass {
public:
    enum class Format { Iso2709, Segmented, MarcXml };

    Utf8MarcFileClass();
    ~Utf8MarcFileClass();
    Utf8MarcFileClass(const Utf8MarcFileClass&) = delete;
    Utf8MarcFileClass& operator=(const Utf8MarcFileClass&) = delete;

    // Closes any open file, then opens this one and tests its format. A file that cannot
    // be opened, or holds fewer than 29 octets, leaves no file open.
    void OpenFile(const std::string& marcFileName);
    // True with the next record in `record`; false (and `record` empty) when there is
    // none. The first false closes the file.
    bool ReadNextRecord(std::string& record);
    void CloseFile();
    void SetUseDoubleWidthDiacritics(bool value);

    Format FileFormat() const { return format_; }
    bool EndOfFile() const { return endFlag_; }

private:
    bool NextChar(char& c);
    bool ReadChars(size_t count, std::string& out);
    bool ReadIso2709(std::string& record);
    bool ReadSegmented(std::string& record);
    bool ReadMarcXml(std::string& record);
    bool Fail(std::string& record);

    std::string fileName_;
    std::ifstream file_;
    bool endFlag_ = true;
    bool atFileStart_ = false;
    Format format_ = Format::Iso2709;
    std::string pending_;
    size_t pendingPos_ = 0;
    // ISO 2709 octets read ahead, the offset of the next record in them, and whether
    // the file has no more.
    std::string isoBuffer_;
    size_t isoAt_ = 0;
    bool isoEnd_ = false;
    std::unique_ptr<Utf8MarcRecordClass> record_;
};
