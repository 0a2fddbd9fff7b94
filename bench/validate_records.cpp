// validate_records [--config DIR] [--change] [--write OUT] FILE: validates every record of
// an ISO 2709, segmented or MARCXML file with the shipped configuration, in report mode
// (nothing is changed; with --change the steps change the record as in change mode), as
// the window validates a record it holds open, and prints for each record a line
// "record N" followed by its messages, one a line, each opening with the tag it concerns.
// Change messages follow as "changed: TAG text". A record that is no authority record is
// told so by its first line ("000 Leader/06 (type of record) is 'a', not 'z': ..."),
// wherever it stands in the file, and validated in its own format. With --write, the
// records as the validation leaves them go to OUT as ISO 2709, back to back. What reading
// a record did to it goes to standard error as File, Open lists it ("record N (place): ...":
// the reader's report, the fields decomposed, the fields put in filing order). With --open,
// each record is opened as File, Open opens it instead (OpenRecords); with --fix-star, each
// record so opened then takes every offer that opens with "*", as the window's "Fix messages
// with '*'" takes them, and its lines after that follow a line "    fixed with star", the
// record written being the one so fixed. Exit status 1
// when part of FILE or one of its records could not be read (the reason on standard error).
//
// The validator writes its tag-table cache into its configuration folder, so the shipped
// folder is copied once into a working folder under the temporary directory and used
// from there (the cache then serves every later run of the same checkout). That folder
// must be the user's own: one that is a link, belongs to another account or is open to
// other accounts is refused, with exit status 1.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "driver_config.h"
#include "driver_input.h"
#include "driver_opening.h"
#include "scratch_folder.h"
#include "platform/error.h"
#include "fields/rda/rda_assistant.h"
#include "platform/files.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "session/editing/brace_notation.h"
#include "session/editing/editing_commands.h"
#include "settings/change_guard.h"
#include "settings/message_central.h"
#include "session/certan_session_validator.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "settings/option_set.h"
#include "settings/reset_properties.h"
#include "settings/settings_store.h"
#include "validation/certan.h"
#include "driver_options.h"

namespace fs = std::filesystem;

namespace {

// In the working folder: when the last comparison of every copy with its shipped file began.
constexpr const char* kComparedStamp = ".compared";

bool OlderThan(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// Whether `work` is a folder of this user's alone: made here for this user (mode 0700), or
// standing already as a folder (no link) this user owns and no other account may read or
// write. Under a shared temporary folder another account could otherwise make it first and
// hand the validator tag tables of its own. When it is refused, the reason goes to
// standard error. `st` is what the folder's look found.
bool OwnWorkingFolder(const fs::path& work, struct stat& st) {
    std::string problem;
    if (::mkdir(work.c_str(), 0700) != 0 && errno != EEXIST)
        problem = std::string("cannot be made (") + std::strerror(errno) + ")";
    else if (::lstat(work.c_str(), &st) != 0)
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (S_ISLNK(st.st_mode))
        problem = "is a link, not a folder of your own";
    else if (!S_ISDIR(st.st_mode))
        problem = "is no folder";
    else if (st.st_uid != ::geteuid())
        problem = "belongs to another account (user " + std::to_string(st.st_uid) + ")";
    else if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        problem = std::string("may be read or written by other accounts (mode ") + mode + ")";
    }
    if (problem.empty()) return true;
    std::cerr << "validate_records: the working folder " << work.string() << " " << problem
              << "; it is not used. Remove it, or set TMPDIR to a folder of your own.\n";
    return false;
}

// The working copy of the shipped configuration folder; empty when the working folder is refused.
fs::path WorkingConfiguration(const fs::path& shipped) {
    const char* tmp = std::getenv("TMPDIR");
    // One working folder per shipped folder: two checkouts never share (and overwrite) one.
    std::error_code ec;
    const size_t where = std::hash<std::string>{}(fs::weakly_canonical(shipped, ec).string());
    const fs::path work = fs::path(tmp && *tmp ? tmp : "/tmp") /
                          ("daro-validate-records-" + std::to_string(getuid()) + "-" + std::to_string(where % 1000000007u));
    fs::create_directories(work.parent_path(), ec);
    struct stat workFolder {};
    if (!OwnWorkingFolder(work, workFolder)) return fs::path();
    const std::string mark = ".copy-" + std::to_string(getpid());
    // The time before the folder is listed, in whole seconds: whatever changes after it is
    // changed at this time or later, also on a file system that keeps times in seconds
    // (file times come from the same coarse clock).
    struct timespec began {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &began);
    began.tv_nsec = 0;
    // The folder's names read as texts: a path object made and taken apart for each of its
    // files cost more than looking at them.
    DIR* folder = ::opendir(shipped.c_str());
    if (folder == nullptr) return work;
    // Both files of a name are looked at through their folders' handles: a look at a full
    // path walks it from the root again, two for each of the folder's files at every start.
    const int shippedHandle = ::dirfd(folder);
    const int workHandle = ::open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The stamp's time is when a run that found every copy current began to compare them.
    // A shipped file that has not changed since (its change time, which no one can set
    // back, is older) was compared then; while neither folder has changed since (no copy
    // made, removed or renamed), its copy is the one compared, so it is not looked at
    // again: half of the start's file looks otherwise, each a walk of the kernel's tables.
    struct stat stamp {}, shippedFolder {};
    const bool stamped = workHandle >= 0 && shippedHandle >= 0 && ::fstatat(workHandle, kComparedStamp, &stamp, 0) == 0 &&
                         S_ISREG(stamp.st_mode) && ::fstat(shippedHandle, &shippedFolder) == 0 &&
                         !OlderThan(began, stamp.st_mtim) && OlderThan(workFolder.st_ctim, stamp.st_mtim) &&
                         OlderThan(shippedFolder.st_ctim, stamp.st_mtim);
    bool allCurrent = true;
    const std::string from = shipped.string() + "/", to = work.string() + "/";
    std::string source, target;
    while (const struct dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        source.assign(from).append(name);
        target.assign(to).append(name);
        struct stat shippedFile {}, copy {};
        const int shippedLook = shippedHandle >= 0 ? ::fstatat(shippedHandle, entry->d_name, &shippedFile, 0)
                                                   : ::stat(source.c_str(), &shippedFile);
        if (shippedLook != 0 || !S_ISREG(shippedFile.st_mode)) continue;
        if (stamped && OlderThan(shippedFile.st_ctim, stamp.st_mtim)) continue;
        const int copyLook =
            workHandle >= 0 ? ::fstatat(workHandle, entry->d_name, &copy, 0) : ::stat(target.c_str(), &copy);
        if (copyLook == 0 && !OlderThan(copy.st_mtim, shippedFile.st_mtim)) continue;
        // Runs at the same time share the folder: a file is replaced by renaming a whole
        // copy over it, so another run reads the earlier file or the new one, never one
        // that is being written (it took a table, or a cache, cut short as damaged).
        const fs::path temporary = work / ("." + std::string(name) + mark);
        std::error_code copied;
        if (fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, copied))
            fs::rename(temporary, target, copied);
        if (copied) {
            fs::remove(temporary, ec);
            allCurrent = false;
        }
    }
    if (!stamped && allCurrent && workHandle >= 0) {
        // Made the first time, the stamp changes the folder: the next run compares again.
        const int made = ::openat(workHandle, kComparedStamp, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (made >= 0) {
            const struct timespec times[2] = {began, began};
            ::futimens(made, times);
            ::close(made);
        }
    }
    if (workHandle >= 0) ::close(workHandle);
    ::closedir(folder);
    return work;
}

#ifndef __SANITIZE_ADDRESS__
// A run reads its tables into a few megabytes of heap, and on a system with transparent
// huge pages each 4 KiB page of it cost a page fault of its own (a fifth of a short run):
// the heap grows in one large step, large blocks (the code table's text) come from it as
// well, and what lies beyond the next 2 MiB boundary is offered for huge pages. The first
// blocks end just below that boundary, so that no page above it is touched before the
// advice is given. Where huge pages are not to be had, the advice changes nothing.
void HeapInLargePages() {
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    constexpr size_t kGrowth = size_t{16} << 20;
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kGrowth));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * kGrowth));
    mallopt(M_TOP_PAD, static_cast<int>(kGrowth));
    // Larger than what the heap holds free at start-up: the heap grows by it and the pad.
    constexpr size_t kFirst = size_t{1} << 20;
    char* first = static_cast<char*>(std::malloc(kFirst));
    if (first == nullptr) return;
    // The heap's free top now begins after `first`; a block up to just below the boundary
    // moves it there. Neither block is given back: their pages are never touched.
    const uintptr_t top = reinterpret_cast<uintptr_t>(first) + kFirst + 16;
    const uintptr_t boundary = (top + 4096 + kLargePage - 1) & ~(kLargePage - 1);
    if (std::malloc(boundary - top - 64) == nullptr) return;
    const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
    if (end > boundary) madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE);
}
#endif

// The message lines of the centre: "TAG text" for each error message, "changed: text" for
// each change message.
void AddCentreLines(MessageCentralClass& messages, std::string& out) {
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
}

// --open: each record opened as File, Open opens the record picked from its list (the
// modify road and the opening's steps, with their changes or offers, and the opening's
// validation), on the options of the program's first start with the NACO symbol DLC and
// the verification on arrival off (nothing reaches the web). The record's lines are the
// messages the opening leaves; the reader's lines the window lists of it go to standard
// error. A record the window would not open is told so by its line ("    not opened: ")
// and is not written.
int OpenRecords(DriverInput& input, const fs::path& work, bool makeNoChange, bool fixStar, const std::string& written) {
    RunSettings run("validate_records");
    const std::string folder = work.string() + "/";
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", folder);
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    StartSessionAsWindowDoes(folder);
    PellworthClassCode::MakeNoChange_Let(makeNoChange);
    PellworthState().AutomaticVerificationOnArrival = false;
    PellworthState().AutomaticVerificationAfterChange = false;
    std::string out, records;
    for (std::string text; input.NextAsInFile(text);) {
        out += "record " + std::to_string(input.Number()) + "\n";
        DriverFileHost host("validate_records");
        QuillaneFileCommands commands(host);
        const bool listed = commands.OpenRecordOfFile(input.Reader(), text, static_cast<int>(input.Number()));
        const std::string opened = host.SessionRecord(0);
        if (!listed || !host.Opened || opened.empty()) {
            const std::string why = !listed ? "File, Open does not list it"
                                    : host.Refusal.empty() ? "the window opens no record of it"
                                                           : host.Refusal;
            out += "    not opened: " + why + "\n";
            input.NotWritten("not opened: " + why);
            continue;
        }
        AddCentreLines(MessageCentral(), out);
        DriverInput::Tell(Session().LoadReportLines);
        if (fixStar) {
            // The Edit menu's command itself, on the record the opening left in the session.
            Preview_FixMessagesWithStar();
            out += "    fixed with star\n";
            AddCentreLines(MessageCentral(), out);
        }
        records += host.SessionRecord(0);
    }
    std::cout << out;
    int status = input.Finish();
    if (!written.empty() && !WriteFileAtomically(written, records)) {
        std::cerr << "validate_records: cannot write " << written << "\n";
        status = 1;
    }
    return status;
}

// Messages as the program's message list shows them: a UTF-8 record's characters as it
// holds them (only what shows nothing named), a MARC-8 record's octets in their hex form
// with the diacritics named. `utf8Record` tells which the record being validated is.
void ShowMessagesAsTheListDoes(const bool& utf8Record) {
    MessageCentralClass::SetDisplayFormatter([&utf8Record](const std::string& text) {
        // Printable ASCII without the bar and the backslash is shown as it stands (both
        // steps would give it back unchanged); most messages are nothing else.
        const auto plain = [](char c) {
            const auto octet = static_cast<unsigned char>(c);
            return octet >= 0x20 && octet < 0x80 && c != '|' && c != '\\';
        };
        if (std::all_of(text.begin(), text.end(), plain)) return text;
        return MessageDisplayFormOf(text, utf8Record);
    });
}

}  // namespace

// The NACO forms of the 110 headings of every record of the file: the records in hand, whose
// headings a superior taken from a 410 may be. Read once, on the first question.
RdaAddExtraFields::AuthorizedHeadingCheck HeadingsOfFile(const std::string& path) {
    auto forms = std::make_shared<std::unordered_set<std::string>>();
    auto read = std::make_shared<bool>(false);
    return [path, forms, read](const std::string& naco) {
        if (!*read) {
            *read = true;
            Utf8MarcFileClass file;
            file.OpenFile(path);
            Utf8MarcRecordClass record;
            for (std::string text; file.ReadNextRecord(text);) {
                record.SetMarcRecordIn(std::string());
                if (file.FileFormat() == Utf8MarcFileClass::Format::MarcXml)
                    file.LoadXmlRecord(record, text);
                else
                    record.SetMarcRecordIn(text);
                RdaAddExtraFields::AddHeadingForms(record, *forms);
            }
        }
        return forms->count(naco) > 0;
    };
}

int main(int argc, char** argv) {
#ifndef __SANITIZE_ADDRESS__
    HeapInLargePages();
#endif
    const char* const kUsage = "usage: validate_records [--config DIR] [--change] [--open [--fix-star]] [--write OUT] FILE\n";
    std::string path, written, records;
    bool makeNoChange = true, open = false, fixStar = false;
    fs::path config = fs::path(argv[0]).parent_path() / "config";
    if (!fs::exists(config / "master.cfg")) config = DARO_CONFIG_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--config" && i + 1 < argc)
            config = argv[++i];
        else if (arg == "--change")
            makeNoChange = false;
        else if (arg == "--open")
            open = true;
        else if (arg == "--fix-star")
            open = fixStar = true;
        else if (arg == "--write" && i + 1 < argc)
            written = argv[++i];
        else if (RefusedOption("validate_records", arg, kUsage))
            return 2;
        else
            path = arg;
    }
    if (path.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (!ConfigurationFolderUsable("validate_records", config)) return 1;
    // Read in pieces through the file reader: memory stays flat whatever the file's size.
    DriverInput input("validate_records");
    if (!input.Open(path)) return 1;
    input.KeepLongMarcXml(true);

    CertanClassUtf8& validator = Certan();
    validator.SetNoticeHook([](const ValidatorNotice& n) { std::cerr << n.Title << ": " << n.Text << "\n"; });
    const fs::path work = WorkingConfiguration(config);
    if (work.empty()) return 1;
    RdaAddExtraFields::SetAuthorizedHeadingCheck(HeadingsOfFile(path));
    if (open) return OpenRecords(input, work, makeNoChange, fixStar, written);
    // The options as the window has them on a first start (no settings are read), with the
    // configuration folder and the report-or-change switch of the command line; the
    // validator configured from them as the window configures its own.
    PellworthClassCode::ResetOptionDefaults(true);
    PellworthClassCode::FldOrderFolder_Let(work.string() + "/");
    PellworthClassCode::MakeNoChange_Let(makeNoChange);
    ConfigureForAuthorityWork(validator, work.string() + "/", "", makeNoChange);

    std::ios::sync_with_stdio(false);
    // Standard error takes the reader's lines of most records: written as they come they
    // cost a write each. Everything the run tells there goes through std::cerr, so its
    // buffer keeps their order, and it is emptied before each piece of standard output,
    // which keeps the order of the two where both go to one file.
    std::cerr.unsetf(std::ios_base::unitbuf);
    std::string out;
    Utf8MarcRecordClass record;
    // The window's working record writes its fields in the order of the configuration's
    // order file: a record the validation changed comes out as the window's would.
    record.SetFldOrderFolder(work.string() + "/");
    // The copy the RDA assistant settles for each record (its changes are not kept), one
    // object for every record as `record` is.
    Utf8MarcRecordClass settled;
    // The change guard's record objects, one set for every record as `record` is.
    GuardReading guardReading;
    bool utf8Record = true;
    ShowMessagesAsTheListDoes(utf8Record);
    validator.SetAuthorityRecordsOnly(false);
    auto validate = [&](const std::string& text) {
        out += "record ";
        out += std::to_string(input.Number());
        out += '\n';
        record.SetMarcRecordIn(std::string());
        // A MARCXML record too long for ISO 2709 is validated as the window opens it: read
        // from its MARCXML into UTF-8.
        const bool longXml = text.empty() && !input.Xml().empty();
        utf8Record = longXml || (text.size() > 9 && text[9] == 'a');
        record.SetCharacterSetOut(utf8Record ? "U" : "M");
        if (longXml) record.SetXmlRecordIn(input.Xml());
        else record.SetMarcRecordIn(text);
        if (longXml ? record.FldCount() == 0 : record.MarcRecordIn().empty()) {
            out += "    record could not be read: " + record.LoadReport();
            if (!out.empty() && out.back() != '\n') out += "\n";
            input.NotWritten("the record could not be read: " + record.LoadReport());
            return;
        }
        // Each record is told by its own Leader/06, wherever it stands in the file: one that
        // is no authority record is named as such and validated in its own format.
        const std::string kind = record.MarcRecordFormat();
        // (A type the validator does not know ends its run with the reason.)
        if (kind.size() == 1 && std::string_view("BDFHMPSU").find(kind) != std::string_view::npos) {
            const std::string type = record.Leader().size() > 6 ? record.Leader().substr(6, 1) : " ";
            out += "000 Leader/06 (type of record) is '" + type + "', not 'z': this record is no authority record; it was "
                   "validated as a " + (kind == "H" ? "holdings" : "bibliographic") + " record\n";
        }
        MessageCentralClass& messages = MessageCentral();
        messages.ResetAll();
        const std::string asHeld = longXml ? std::string() : record.MarcRecordOut();
        // The text stays the record's own while nothing changes the record (its Revision).
        const unsigned long heldRevision = record.Revision();
        // (Given by reference: the record's text is not copied for each step that reads it.)
        std::string rewritten;
        const auto textAsItStands = [&]() -> const std::string& {
            if (!longXml && record.Revision() == heldRevision) return asHeld;
            rewritten = record.MarcRecordOut();
            return rewritten;
        };
        // What reading the record did to it, as File, Open lists it (the fields filing put in
        // another order among them).
        std::vector<std::string> readerLines;
        if (!longXml) readerLines = input.TellRecordAsRead(record, text, asHeld);
        // What the window's opening gives the session for a record before it validates it:
        // the validator's memo of one record, the kind of heading the 1XX is (the 510 for a
        // hierarchical superior is only built for a corporate body or meeting).
        PellmoreUtf8PreviewState& session = Session();
        SessionCertan().ResetForNewRecord();
        session.DeletedCountries = "\n";
        session.SessionHeadingType = SessionFields().Preview_HeadingType(record);
        // The window validates a record after the RDA assistant has settled it (on its way
        // in, after each change), and its run reads what that settling found of the 046
        // fields. The driver settles a copy: it only validates. (A report-only run settles
        // its own copy and reads that.)
        if (!makeNoChange) SessionRda().DiscombobulateCopyOf(record, textAsItStands(), &settled);
        SessionRda().Reset();
        // From here to the record's lines each message's text is made once (the record's
        // set, which the formatter reads, stays as it is).
        const MessageCentralClass::ShownTextsKept shown(messages);
        // What the window's validation run finds, but for the run's reload of the record from
        // its own ISO 2709 form: written out and read again, the record would hold its
        // subfields as the writer puts them, and a subfield fault of the file would not be
        // reported. The validator (the session's, over `validator`) gets the options pushed
        // as the window pushes them before each run.
        try {
            Preview_ValidationFindings(record, textAsItStands(), false, &settled);
        } catch (const ProgramError& e) {
            out += "    validation ended: " + e.Text() + "\n";
        }
        // What the validation changed that none of its messages names, as the window's run
        // tells it: from the record as the file holds it, so that what reading it changed
        // is told too (a reordering by filing is told with the reader's lines).
        if (longXml) {
            Utf8MarcRecordClass original;
            original.SetFldOrderFolder(work.string() + "/");
            original.SetCharacterSetOut("U");
            original.SetXmlRecordIn(input.Xml());
            TellUntoldChanges(original, record, messages);
        } else {
            TellUntoldChanges(text, record, messages, readerLines, guardReading);
        }
        AddCentreLines(messages, out);
        if (!written.empty()) {
            // The writer's own check of what ISO 2709 can hold (a record over 99,999 octets, a
            // field over 9,999), as the window's Save refuses it: never written under a false
            // leader.
            const std::string text = record.MarcRecordOut();
            if (!record.MarcRecordOutError().empty())
                input.NotWritten("not written to " + written + ": " + record.MarcRecordOutError());
            else if (text.empty())
                // A leader with no field after it: validated, but there is no record to write.
                input.NotWritten("not written to " + written + ": no field could be read.");
            else
                records += text;
        }
        if (out.size() > (1 << 20)) {
            std::cerr.flush();
            std::cout << out;
            out.clear();
        }
    };
    for (std::string text; input.Next(text);) validate(text);
    std::cerr.flush();
    std::cout << out;
    int status = input.Finish();
    if (!written.empty() && !WriteFileAtomically(written, records)) {
        std::cerr << "validate_records: cannot write " << written << "\n";
        status = 1;
    }
    std::cout.flush();
#ifndef __SANITIZE_ADDRESS__
    // All is written: what the validator, its tables and the record objects would give back
    // on the way out goes with the process (a tenth of a short run went to giving it back).
    // The sanitizer build ends normally, so that its leak check still runs.
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}
