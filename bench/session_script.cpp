// session_script [--config DIR] [--marcdump PATH] [--keep] SCRIPT
//
// Runs the program's main window through a script: the window is made and started by
// the program's own start-up sequence (whatever the start-up installs, the script
// gets), offscreen unless QT_QPA_PLATFORM says otherwise, on a copy of the shipped
// configuration folder (--config, default the source tree's config/) and with the
// settings under XDG_CONFIG_HOME. When XDG_CONFIG_HOME is unset or empty, every run
// gets a fresh settings folder of its own, removed at the end (--keep keeps the run's
// scratch folder and names it on standard error).
//
// One command a line; "#" starts a comment line; blank lines are skipped. Words are
// separated by blanks; the last argument of answer, panel and option is the rest of
// the line, taken as written (a text in double quotes loses its quotes, so that
// `answer ""` types an empty text and `answer "cancel"` types the word).
//
//   setting SECTION KEY VALUE
//                        a value of the settings store as it stands (section and key as
//                        the store keeps them; "$" for a delimiter, as print setting
//                        shows it): before the first other command, what the start-up
//                        finds stored; later, written at once.
//   store line TEXT      before the first other command: TEXT appended as one line to the
//                        per-user store's file, after the values above are written; "\0",
//                        "\t", "\xHH" and "\\" stand for a NUL, a tab, the octet HH and a
//                        backslash, "\*N" for N more copies of the octet before it (a
//                        long line).
//   store folder         before the first other command: the per-user store's file made
//                        a folder (holding what was written to it), so that no setting
//                        can be read or saved.
//   config folder NAME | config missing NAME | config loop NAME
//                        before the first other command: the run's copy of the
//                        configuration file NAME made a folder, removed, or made a link
//                        to itself (a file that is there but cannot be read).
//   config line NAME TEXT
//                        before the first other command: TEXT appended as one line to the
//                        run's copy of the configuration file NAME (a damaged row), with
//                        the escapes of store line.
//   config pipe NAME | config link NAME TARGET | config file NAME FILE
//                        before the first other command: the run's copy of NAME made a
//                        named pipe, a symbolic link to TARGET (a device such as
//                        /dev/zero), or a copy of FILE (a damaged version of the file made
//                        outside the script; relative to the script's folder).
//   pause save READY GO  the next write of a file into the output folder stops once its
//                        temporary file is made and locked: the file READY is made
//                        (holding the temporary's path), and the write goes on once the
//                        file GO exists (after 60 s without it the script fails). For a
//                        test that starts a second program while a save is under way.
//   messages ok          from here on, a message box that finds no answer queued for it
//                        (the queue empty, or its next answer for another dialog) is
//                        answered ok; print dialogs shows it as any other. For runs on a
//                        damaged configuration, whose notices a script cannot foresee.
//   option NAME VALUE    an option by its settings key (NacoSymbol, ExeModeOutputFolder,
//                        OutputFileHandling, ...; else by its own name; case does not
//                        matter). Before the first other command the value is stored in
//                        the settings, which the start-up reads back through the option
//                        set's setters; later the option's own setter takes it.
//                        True/False, Yes/No or 1/0 for a Boolean option.
//   open FILE            File, Open, the file dialog answered with FILE.
//   menu NAME            a command by its registered name (mnuFileSave, mnuNewRecord,
//                        mnuEditCombine, cmdChoices(3), ...). A menu item or control that
//                        is disabled or hidden cannot be chosen: the script fails.
//   caret TAG [N]        puts the caret on the Nth field (default 1) with that tag in the
//                        authority pane, counted as the pane shows them, as a click
//                        there does.
//   answer TEXT          the answer to the next question or dialog: yes, no, ok, cancel,
//                        a file or folder name, a typed text, a row of a list, or the
//                        caption of a button, option button or check box of the dialog.
//                        In the multiple-choice dialog "line N" clicks display line N.
//   pick N | pick add N | pick cancel
//                        the record list: Open (or Add) with the Nth record, or Cancel.
//   heading TAG [N] | heading cancel
//                        the incoming-record dialog: the Nth field with that tag (as its
//                        pane shows them), taken whole, or Cancel.
//   panel TAG INDICATORS TEXT | panel ok | panel cancel | panel press CAPTION
//   panel type KEYS | panel paste TEXT
//                        the field-change panel: the field typed in ("$" for the
//                        delimiter, "#" for a blank indicator) and OK; or OK on the
//                        panel as it is shown; or Cancel; or a button of the panel
//                        pressed, the panel staying up for the next answer; or keys
//                        typed, one by one, at the end of the field's box, or a text
//                        pasted there from the clipboard ("\t" a Tab, "\n" a Return or
//                        line break, "\r" a carriage return, "\xHH" the octet HH, "\\" a
//                        backslash), the panel staying up. print dialogs shows the
//                        panel's field, and the line that says why it has only the tag
//                        tables' definitions when it stands in place of the instructions.
//   count records        starts counting how often records are read from text (ISO 2709
//                        or MARCXML), written as ISO 2709, copied whole and re-filed (taken
//                        over field by field, TakeRecordOf), from here on.
//   print counts P W     whether records were read at most P times and written at most W
//                        times since count records ("records read at most P times, written
//                        at most W times"), else how often they were. The prints between
//                        the two read records too: put none there.
//   print counts P W C F the same, and whether they were copied at most C times and re-filed
//                        at most F times (", copied at most C times, re-filed at most F
//                        times"), else how often they were, all four figures.
//   print record         the record in the window: "LDR" and the leader, then a line a
//                        field: tag, indicators ("#" for a blank), "$"-coded subfields.
//   print record short   the same, with a run of more than four fields of one tag
//                        shown as its first two, "(N more TAG fields)" and its last.
//   print slot N [short] the same for session record slot N (1 the bibliographic,
//                        2 the additional record), short as print record short.
//   print pane           the authority pane's text as the window shows it (fields in
//                        display order, the delimiter as a double dagger).
//   print messages       the lines of the message list under the record.
//   print output         the files of the output folder the program holds now (the
//                        script's, or one File, Save asked for), relative to it, with
//                        their number of records.
//   print dialogs        the questions and dialogs answered since the last print
//                        dialogs: kind, title, text (a file dialog: "in" and the folder
//                        it starts in, when the program names one; the panel: its
//                        field, and for a 5XX the size and first entries of its $i
//                        list), then "-> " and the answer.
//   print caption        the main window's caption.
//   print status         the main window's status line ("(no status line)" when empty).
//   print items NAME...  each menu item or control: enabled, disabled or hidden.
//   print captions NAME...
//                        each menu item or control with its caption.
//   print boxes NAME...  each check box or option button of the main window: checked or
//                        unchecked.
//   print option NAME... each option (named as option names it) with the value in force,
//                        as the settings would keep it.
//   print font NAME...   each control of the main window with the point size of its font
//                        (a record pane: of its text's last character, in a variable field).
//   print tabs           the captions of the main window's tabs, in order.
//   print clipboard      the text the program put on the clipboard.
//   print webtab         the source selected in the "Web" tab's list of sources.
//   print setting SECTION KEY
//                        the value the settings store holds ("$" for a delimiter), or
//                        "(absent)".
//   marcdump [FILE]      reads an output file (default: the only one) with yaz-marcdump
//                        and prints its lines; a warning from it fails the script, and so
//                        does a missing yaz-marcdump (the test command installs it).
//   check NAME           clicks a check box or option button of the main window by its
//                        name (chkGeneric(13), optAssist(1), ...), as the cataloguer does;
//                        a disabled or hidden one cannot be clicked. Answers written after
//                        it are its own, as after menu.
//   webtab source NAME | webtab text TEXT | webtab go | webtab return
//                        the Web tab (brought to the front): the source list's entry by
//                        its caption (case does not matter); the box's text, typed over
//                        what it held ("$WEB" expanded, "\t" a Tab; a recognised text may
//                        run Go by itself, as the tab does); Go clicked; Return pressed in
//                        the box. Answers written after it are its own, as after menu.
//   clipboard FILE       the clipboard holds the file's text, as a cataloguer who copied
//                        it (a GNIS summary report) leaves it.
//   echo TEXT            prints TEXT.
//   make pipe FILE | make link FILE TARGET
//                        a named pipe at FILE, or FILE made a symbolic link to TARGET
//                        (a device such as /dev/zero, "$SCRATCH" and "$FIXTURES"
//                        expanded), for File, Open and Save of a file that is none.
//   web ROUTES           starts the loopback web double (tests/web_double) on a free port
//                        with that routes file; from then on "$WEB" stands for its
//                        address (http://127.0.0.1:PORT) in file names, the values of
//                        option and setting and the texts of panel, so that
//                        `setting WebServices Wikidata $WEB` points a service at it. The
//                        double stops with the run.
//   print requests       the requests the web double answered since the last print
//                        requests, as path?query, one a line.
//   z3950 MODE [N]       before the first other command: starts the loopback Z39.50
//                        double (tests/web_double/z3950_double.py) on a free port and
//                        makes it the one stored connection profile, "Loopback". MODE
//                        silent: it never answers; stall: a yaz-ztest behind it answers
//                        the Init and the search, then the double holds the request for
//                        records without a word; drop: the same, but it closes the
//                        connection there; trickle: the same, but it sends the answer
//                        to that request an octet every 0.3 s; garble: the same, but
//                        that answer is damaged; long: the same, but that answer holds
//                        a record of 103,497 octets in place of its first; long-field:
//                        the same with a record whose 520 is 12,005 octets; drop-search:
//                        it closes the connection at the search. N requests for records
//                        (default 0) are answered before the one held, dropped,
//                        trickled, damaged or lengthened. Its address
//                        (127.0.0.1:PORT) prints as "$Z3950". The double stops with
//                        the run.
//   type NAME TEXT       a control by its registered name takes TEXT: a text box its
//                        text, a list box the entry of that caption (chosen as a click
//                        chooses it). A control that is disabled or hidden cannot take it.
//   cancel when TEXT     from now on, the first time the progress window shows a text
//                        that holds TEXT, its Cancel is pressed (once); print dialogs
//                        shows it as "progress", the text and "-> Cancel".
//
// Answers are queued in script order. The answers written after an open or a menu
// line belong to it, as do any written before it that no earlier command took (those
// before the first command answer the start-up, e.g. the NACO symbol question after
// `option NacoSymbol YourSymbolGoesHere`); each question or dialog takes the next
// answer, which must be of its kind. The script fails (exit 1, the reason on standard
// error with the script line, then what was asked so far) on a failed command, a
// question or dialog with no answer queued (its text is printed, and the line and step
// named are those of the answer it came after when its command took one), an answer of the
// wrong kind, an answer left over after its command, or a dialog left up; a script that
// cannot be read or holds an unknown command ends with exit 2 before anything runs.
//
// Defaults before the script's own options (written into the settings folder, also
// one the caller named): NacoSymbol "DLC" (so the start-up asks nothing), the output
// folder a fresh folder of the run, every web service (the WebServices keys, the format
// pages) on a loopback port where nothing listens, and FieldChangeFormShowMarcDefinition
// off (the panel would fetch the format pages). Any other address goes to a proxy on
// that port (http_proxy and its siblings); only 127.0.0.1 and localhost are reached
// directly, so a script may point a service at the loopback web double with `setting`.
//
// Relative file names are taken from the script's folder; "$SCRATCH" (the run's scratch
// folder) and "$FIXTURES" (tests/fixtures) may stand in file names and in the values of
// option and setting. Output is kept stable:
// the run's scratch folder prints as "$SCRATCH", the fixtures folder as "$FIXTURES", the
// web double's address as "$WEB",
// today's date (yyyymmdd, yyyy-mm-dd, yymmdd in 008/00-05, or as a 670 cites it) as "<today>" and a date with its
// time (a time stamp of the output file's name, 005) as "<now>".

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextEdit>
#include <QKeyEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "platform/error.h"
#include "platform/events.h"
#include "platform/files.h"
#include "tests/configuration_copy.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/brace_notation.h"
#include "session/editing/marc_definitions.h"
#include "session/session_state.h"
#include "settings/option_table.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "sources/files/marc_file.h"
#include "ui/change_field/change_field_dialog.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_edit008.h"
#include "ui/dialogs/frm_incoming_record.h"
#include "ui/dialogs/frm_record_select.h"
#include "ui/dialogs/frm_rotate.h"
#include "ui/dialogs/frm_rotate2.h"
#include "ui/dialogs/frm_small_choices.h"
#include "ui/dialogs/frm_subfield_popups.h"
#include "ui/dialogs/frm_wikimedia_ids.h"
#include "ui/dialogs/frm_wikipedia_choice.h"
#include "ui/dialogs/frm_z3950_edit.h"
#include "ui/widgets/progress_window.h"
#include "sources/z3950/profiles.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/main_window/main_menus.h"
#include "ui/options/frm_options.h"
#include "ui/startup/startup_sequence.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/event_hooks.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/rich_text_box.h"
#include "driver_config.h"
#include "web/fetch/web_fetch.h"
#include "driver_options.h"

namespace fs = std::filesystem;

namespace {

// Where nothing listens: a request fails at once and never leaves the machine. Named
// "localhost", not by the web double's 127.0.0.1: the Web tab tells a pasted address's
// source by its host, and a page of the double must not read as a service's page.
constexpr const char* kNowhere = "http://localhost:9";

struct ScriptLine {
    int Number = 0;
    std::string Command;
    std::vector<std::string> Words;  // after the command
    std::string Rest;                // the line after the command, trimmed
};

bool IsAnswerCommand(const std::string& c) { return c == "answer" || c == "pick" || c == "heading" || c == "panel"; }

// The text after the first `count` blank-separated words, trimmed.
std::string TextAfterWords(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos) return "";
        at = text.find_first_of(" \t", at);
        if (at == std::string::npos) return "";
    }
    return TrimBlanks(text.substr(at));
}

std::string Unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// "&Open ..." reads "Open ...".
// "\t" a Tab, "\n" a line break, "\r" a carriage return, "\xHH" the octet HH, "\\" a
// backslash.
std::string Escaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'x' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
            continue;
        }
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::string CaptionText(const QString& caption) { return TrimBlanks(CaptionWithoutAccessKey(caption.toStdString())); }

std::string OneLine(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\n";
        } else if (text[i] == '\n') {
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string LocalDate(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}

bool DigitsAt(const std::string& text, size_t at, size_t count) {
    return at + count <= text.size() && AllDigits(std::string_view(text).substr(at, count));
}

// Today as a 670 cites it ("Dec. 19, 2026", "December 19, 2026"; in May, June and July
// the two are one text).
std::vector<std::string> CitedToday() {
    const std::tm now = TodaysDate();
    char month[32] = {};
    std::strftime(month, sizeof month, "%B", &now);
    std::vector<std::string> cited{Preview_FormatCitationDate(now)};
    const std::string full = std::string(month) + " " + std::to_string(now.tm_mday) + ", " + std::to_string(now.tm_year + 1900);
    if (full != cited.front()) cited.push_back(full);
    return cited;
}

// Today's date, and a date with its time, as the tokens the output keeps.
std::string MaskDates(const std::string& text) {
    std::string out = text;
    // Today as a 670 cites the date of consultation ("Dec. 19, 2026", "December 19, 2026").
    for (const std::string& cited : CitedToday()) {
        for (size_t at = 0; (at = out.find(cited, at)) != std::string::npos;) {
            out.replace(at, cited.size(), "<today>");
            at += 7;
        }
    }
    // Today as the web digestions' 670 cites it ("Getty ULAN, 2026-12-30").
    const std::string iso = LocalDate("%Y-%m-%d");
    for (size_t at = 0; (at = out.find(iso, at)) != std::string::npos;) {
        out.replace(at, iso.size(), "<today>");
        at += 7;
    }
    const std::string today = LocalDate("%Y%m%d");
    for (size_t at = 0; (at = out.find(today, at)) != std::string::npos;) {
        size_t length = today.size();
        std::string token = "<today>";
        if (DigitsAt(out, at + length, 6)) {  // 005: yyyymmddhhmmss
            length += 6;
            token = "<now>";
        } else if (at + length < out.size() && out[at + length] == '.' && DigitsAt(out, at + length + 1, 6)) {
            length += 7;  // a file's stamp: yyyymmdd.hhmmss
            token = "<now>";
        }
        out.replace(at, length, token);
        at += token.size();
    }
    return out;
}

// The leader with its record length (00-04) as the record's masked text would have it:
// each cited date of today counted as its "<today>", so that the length does not move
// with the calendar ("Jan. 1, 2027" is an octet shorter than "Dec. 31, 2026"). The other
// dates masked are as wide every day.
std::string LeaderWithTodayMasked(const std::string& iso2709) {
    std::string leader = iso2709.substr(0, std::min<size_t>(24, iso2709.size()));
    if (leader.size() < 5 || !AllDigits(std::string_view(leader).substr(0, 5))) return leader;
    long length = std::stol(leader.substr(0, 5));
    const long token = static_cast<long>(std::string_view("<today>").size());
    for (const std::string& cited : CitedToday()) {
        for (size_t at = 0; (at = iso2709.find(cited, at)) != std::string::npos; at += cited.size())
            length += token - static_cast<long>(cited.size());
    }
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%05ld", length);
    return std::string(digits) + leader.substr(5);
}

// A record as lines: leader, then tag, indicators and "$"-coded subfields.
std::vector<std::string> RecordLines(const std::string& iso2709) {
    std::vector<std::string> lines;
    if (iso2709.empty()) return lines;
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(iso2709);
    lines.push_back("LDR " + LeaderWithTodayMasked(iso2709));
    const std::string today6 = LocalDate("%y%m%d");
    for (const FieldView field : record.Fields()) {
        std::string line(field.Tag());
        if (field.IsControl()) {
            std::string data(field.ControlData());
            if (line == "008" && data.compare(0, 6, today6) == 0) data = "<today>" + data.substr(6);
            lines.push_back(line + " " + data);
            continue;
        }
        std::string indicators(field.Indicators());
        for (char& c : indicators)
            if (c == ' ') c = '#';
        line += " " + indicators + " ";
        for (const SubfieldView subfield : field.Subfields()) line += "$" + std::string(subfield.Code) + std::string(subfield.Text);
        lines.push_back(line);
    }
    return lines;
}

// The lines of RecordLines with each run of more than four fields of one tag cut to
// its first two, a line that counts the rest but the last, and its last.
std::vector<std::string> ShortRecordLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (size_t at = 0; at < lines.size();) {
        size_t end = at + 1;
        while (at > 0 && end < lines.size() && lines[end].compare(0, 4, lines[at], 0, 4) == 0) ++end;
        if (end - at > 4) {
            out.push_back(lines[at]);
            out.push_back(lines[at + 1]);
            out.push_back("(" + std::to_string(end - at - 3) + " more " + lines[at].substr(0, 3) + " fields)");
            out.push_back(lines[end - 1]);
        } else {
            out.insert(out.end(), lines.begin() + static_cast<long>(at), lines.begin() + static_cast<long>(end));
        }
        at = end;
    }
    return out;
}

// The octet position, in a pane's text, of the caret on the `nth` field (from 1) with
// this tag: each field's line shows its tag and a colon after a blank (or the "*" of a
// changed field); the caret goes a few characters into the field's text.
long FieldCaret(const std::string& text, const std::string& tag, int nth) {
    size_t found = std::string::npos;
    for (int i = 0; i < nth; ++i) {
        do found = text.find(tag + ":", found == std::string::npos ? 0 : found + 1);
        while (found != std::string::npos && found != 0 && text[found - 1] != ' ' && text[found - 1] != '*');
        if (found == std::string::npos) return -1;
    }
    return static_cast<long>(found + 7);
}

struct Answer {
    int Line = 0;
    std::string Command;             // answer, pick, heading, panel or file
    std::vector<std::string> Words;
    std::string Text;                // answer: the text, unquoted
    // The answer is this one word, unquoted (any case).
    bool Is(const std::string& word) const { return Words.size() == 1 && LowerAscii(Words[0]) == word; }
};

class ScriptRun {
public:
    ScriptRun(fs::path script, std::string configSource, std::string marcdump, bool keep)
        : script_(std::move(script)), configSource_(std::move(configSource)), marcdump_(std::move(marcdump)), keep_(keep) {}

    int Run();

private:
    // --- reading the script ---
    void ReadScript();
    [[noreturn]] void Fail(const std::string& why, int line = -1);
    std::string Stable(std::string text) const;
    // "$SCRATCH" and "$FIXTURES" in a name or value.
    std::string Expanded(std::string text) const;
    std::string Path(const std::string& name) const;

    // --- the program ---
    void PrepareFolders();
    void StoreDefaults();
    void Start();
    void Settle();
    // The store lines and the store folder of the script, made before the start-up.
    void PrepareStore();
    void SetOption(const ScriptLine& line);
    // The option kept under the settings key (else of the name), case not counting.
    const PellworthClassCode::OptionRow& OptionNamed(const std::string& name);
    void RunAction(const ScriptLine& line);
    void Caret(const ScriptLine& line);
    void Print(const ScriptLine& line);
    // The record counts when count records was run.
    RecordTextTally counted_;
    void Marcdump(const ScriptLine& line);
    void StartWebDouble(const ScriptLine& line);
    void StopWebDouble();
    // Starts a double (python3 SCRIPT ARGS...); its pid, and the port it names on its first line.
    pid_t StartDouble(const std::string& script, const std::vector<std::string>& args, std::string& port);
    void StartZ3950Double(const ScriptLine& line);
    void TypeInto(const ScriptLine& line);
    void ArmCancel(const ScriptLine& line);
    void MakeSpecialFile(const ScriptLine& line);
    static fs::path OutputFolder();
    std::vector<fs::path> OutputFiles() const;

    // --- the answer queue ---
    void Queue(const ScriptLine& line);
    void FailOnLeftoverAnswer();
    Answer Take(const std::string& asked, const std::vector<std::string>& kinds);
    void Log(const std::string& entry) { log_.push_back(Stable(entry)); }
    // A control of the main window the cataloguer can reach (the script fails otherwise).
    QWidget* Reachable(const std::string& name);
    void ClickBox(const ScriptLine& line);
    void WebTab(const ScriptLine& line);
    void InstallAnswerer();
    void InstallDialogScripts();
    // Answers a dialog that is up, one queued answer at a time while it stays up; `own`
    // handles the answers that are the dialog's own and returns false for the others,
    // which then press a button, set an option button, choose a row or type a text.
    struct DriveState {
        QDialog* Dialog = nullptr;
        std::string Kind;
        std::vector<std::string> Kinds;
        std::function<bool(const Answer&)> Own;
        std::function<std::string()> Shown;
        int Showing = 0;
    };
    void Drive(QDialog* dialog, const std::string& kind, const std::vector<std::string>& kinds,
               std::function<bool(const Answer&)> own, std::function<std::string()> shown = {});
    void DriveStep(const std::shared_ptr<DriveState>& state);
    bool AnswerWithControls(QDialog* dialog, const Answer& answer);
    std::string DialogText(QDialog* dialog) const;
    void WatchForUnansweredDialogs();

    fs::path script_;
    std::string configSource_;
    std::string marcdump_;
    bool keep_ = false;
    std::vector<ScriptLine> lines_;
    int current_ = 0;  // the script line running
    // The answer the running command's dialogs took last (Line 0: none yet): a question
    // that finds no answer is named by the step it came after.
    Answer lastTaken_;
    fs::path scratch_;
    fs::path outputFolder_;
    // The loopback web double: its process, address and request log, and how many of the
    // log's lines print requests has shown.
    pid_t webPid_ = -1;
    std::string web_;
    fs::path webLog_;
    size_t webLogShown_ = 0;
    pid_t z3950Pid_ = -1;  // the loopback Z39.50 double
    std::string z3950_;    // its address, "127.0.0.1:PORT"
    std::string cancelWhen_;  // what the progress window must show for Cancel to be pressed
    // "Section/Key" and the text, in script order.
    std::vector<std::pair<std::string, std::string>> preStart_;
    // The store lines, in script order, and whether the store is made a folder.
    std::vector<std::string> storeLines_;
    bool storeFolder_ = false;
    std::vector<std::tuple<std::string, std::string, std::string>> configFaults_;  // what, file name, target
    std::vector<std::pair<std::string, std::string>> configLines_;   // file name, line
    bool messagesOk_ = false;  // messages ok: a message box with no answer of its own is answered ok
    void PrepareConfigFaults();
    void PauseNextSave(const ScriptLine& line);
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<FrmPreviewPlus> window_;
    bool started_ = false;
    bool ended_ = false;
    std::deque<Answer> queue_;
    std::vector<std::string> log_;
    std::map<QObject*, int> showings_;  // a dialog's showings, so an old answer step stops
    QWidget* lastUp_ = nullptr;
    long lastYields_ = 0;
    int upTicks_ = 0;
    // The dialogs whose answer is at work (a button's handler may yield to the event
    // loop for a long while on a loaded machine): the watchdog leaves them alone.
    std::vector<QWidget*> answering_;
};

// --- reading the script ------------------------------------------------------------------

void ScriptRun::ReadScript() {
    std::ifstream in(script_);
    if (!in) {
        std::cerr << "session_script: cannot read " << script_.string() << "\n";
        std::exit(2);
    }
    static const std::vector<std::string> known = {"option", "setting", "store",  "open",    "menu",      "caret",
                                                   "answer", "pick",    "heading", "panel",  "print",     "marcdump",
                                                   "echo",   "web",     "z3950",   "type",   "cancel",    "check",
                                                   "webtab", "clipboard", "config", "make", "count", "messages", "pause"};
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::string trimmed = TrimBlanks(text);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        ScriptLine line;
        line.Number = number;
        std::istringstream words(trimmed);
        words >> line.Command;
        for (std::string w; words >> w;) line.Words.push_back(w);
        line.Rest = TrimBlanks(trimmed.substr(line.Command.size()));
        if (std::find(known.begin(), known.end(), line.Command) == known.end()) {
            std::cerr << script_.filename().string() << ":" << number << ": unknown command \"" << line.Command << "\"\n";
            std::exit(2);
        }
        lines_.push_back(std::move(line));
    }
}

void ScriptRun::Fail(const std::string& why, int line) {
    std::cout.flush();
    if (line < 0) line = current_;
    std::cerr << script_.filename().string() << ":" << line << ": " << Stable(why) << std::endl;
    if (!log_.empty()) {
        std::cerr << "Asked and answered since the last print dialogs:\n";
        for (const std::string& entry : log_) std::cerr << "  " << entry << "\n";
        std::cerr.flush();
    }
    StopWebDouble();
    if (!keep_ && !scratch_.empty()) {
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }
    // At once: the window may be inside a dialog's event loop.
    std::_Exit(1);
}

std::string ScriptRun::Stable(std::string text) const {
    if (!web_.empty()) ReplaceAllInPlace(text, web_, "$WEB");
    if (!z3950_.empty()) ReplaceAllInPlace(text, z3950_, "$Z3950");
    if (!scratch_.empty()) ReplaceAllInPlace(text, scratch_.string(), "$SCRATCH");
    ReplaceAllInPlace(text, fs::path(DARO_FIXTURES_DIR).lexically_normal().string(), "$FIXTURES");
    return MaskDates(text);
}

std::string ScriptRun::Expanded(std::string text) const {
    ReplaceAllInPlace(text, "$SCRATCH", scratch_.string());
    ReplaceAllInPlace(text, "$FIXTURES", DARO_FIXTURES_DIR);
    if (!web_.empty()) ReplaceAllInPlace(text, "$WEB", web_);
    return text;
}

std::string ScriptRun::Path(const std::string& name) const {
    fs::path p(Expanded(name));
    if (p.is_relative()) p = script_.parent_path() / p;
    return p.lexically_normal().string();
}

// --- the program -------------------------------------------------------------------------

void ScriptRun::PrepareFolders() {
    std::string pattern = (fs::temp_directory_path() / "session-script-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "session_script: cannot make a scratch folder\n";
        std::exit(2);
    }
    scratch_ = pattern;
    const char* settings = std::getenv("XDG_CONFIG_HOME");
    if (settings == nullptr || *settings == 0) {
        fs::create_directories(scratch_ / "settings");
        ::setenv("XDG_CONFIG_HOME", (scratch_ / "settings").c_str(), 1);
    }
    // A request to a service the settings below do not name goes to a proxy where
    // nothing listens: no script reaches outside the machine. Loopback servers (the web
    // double) are reached directly.
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        ::setenv(proxy, kNowhere, 1);
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    // The validator writes its table cache beside the tables: a copy, without a cache.
    // Its folders (the romanization tables) come along.
    CopyConfigurationFolder(configSource_, scratch_ / "config", ConfigurationCopyScope::WithFolders());
    outputFolder_ = scratch_ / "output";
    fs::create_directories(outputFolder_);
}

void ScriptRun::StoreDefaults() {
    using PellworthClassCode::SaveSettingValue;
    SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", (scratch_ / "config").string() + "/");
    SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    SaveSettingValue(kSettingsApplication, "General", "ExeModeOutputFolder", outputFolder_.string() + "/");
    for (const char* service : {"LcLinkedData", "LcDomain", "LcPermalink", "Mesh", "Viaf", "Cerl", "CerlSru", "Getty",
                                "GettyAnswers", "CanadianNames", "CanadianNamesAnswers", "CanadianNamesSite",
                                "FindAGrave", "Wikidata", "Wikipedia", "GeoNames", "Gnis", "Gns", "OpenVivo", "Devi",
                                kMarcFormatPagesKey})
        SaveSettingValue(kSettingsApplication, kWebServicesSection, service, kNowhere);
    // The field-change panel would fetch the format's definitions of every field it shows
    // from the web, which is nowhere here.
    SaveSettingValue(kSettingsApplication, "General", "FieldChangeFormShowMarcDefinition", "False");
}

void ScriptRun::Start() {
    for (const auto& [key, value] : preStart_) {
        const size_t slash = key.find('/');
        PellworthClassCode::SaveSettingValue(kSettingsApplication, key.substr(0, slash), key.substr(slash + 1), value);
    }
    PrepareStore();
    PrepareConfigFaults();
    window_ = std::make_unique<FrmPreviewPlus>();
    window_->SetProgramEnder([this] { ended_ = true; });
    started_ = true;
    try {
        if (RunStartupSequence(*window_) == StartupOutcome::ProgramEnded) ended_ = true;
    } catch (const ProgramError& e) {
        Fail("the start-up failed: " + e.Text());
    } catch (const std::exception& e) {
        Fail(std::string("the start-up failed: ") + e.what());
    }
    Settle();
    auto* watch = new QTimer(window_.get());
    QObject::connect(watch, &QTimer::timeout, [this] { WatchForUnansweredDialogs(); });
    watch->start(500);
}

namespace {

// The octets a store line stands for.
std::string StoreLineOctets(const std::string& text) {
    std::string octets;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            octets += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == '0') octets += '\0';
        else if (c == 't') octets += '\t';
        else if (c == 'x' && i + 2 < text.size()) {
            octets += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (c == '*' && !octets.empty()) {
            size_t digits = 0;
            const long copies = std::stol(text.substr(i + 1), &digits);
            octets.append(static_cast<size_t>(copies), octets.back());
            i += digits;
        } else {
            octets += c;
        }
    }
    return octets;
}

}  // namespace

void ScriptRun::PrepareStore() {
    const fs::path store = PerUserStoreFile(kSettingsApplication);
    if (!storeLines_.empty()) {
        std::ofstream out(store, std::ios::binary | std::ios::app);
        for (const std::string& line : storeLines_) out << StoreLineOctets(line) << "\n";
        if (!out) Fail("the store lines could not be written");
    }
    if (storeFolder_) {
        const fs::path kept = store.string() + ".kept";
        std::error_code ec;
        fs::rename(store, kept, ec);
        fs::create_directories(store, ec);
        if (!ec) fs::rename(kept, store / "as-written.ini", ec);
        if (ec) Fail("the store could not be made a folder: " + ec.message());
    }
}

void ScriptRun::PrepareConfigFaults() {
    for (const auto& [what, name, target] : configFaults_) {
        const fs::path file = scratch_ / "config" / name;
        std::error_code ec;
        fs::remove(file, ec);
        if (what == "folder") fs::create_directory(file, ec);
        if (what == "loop") fs::create_symlink(name, file, ec);
        if (what == "pipe" && ::mkfifo(file.c_str(), 0600) != 0) ec = std::error_code(errno, std::generic_category());
        if (what == "link") fs::create_symlink(target, file, ec);
        if (what == "file") fs::copy_file(Path(target), file, fs::copy_options::overwrite_existing, ec);
        if (ec) Fail("the configuration file " + name + " could not be made a " + what + ": " + ec.message());
    }
    for (const auto& [name, text] : configLines_) {
        std::ofstream out(scratch_ / "config" / name, std::ios::binary | std::ios::app);
        out << StoreLineOctets(text) << "\n";
        if (!out) Fail("the line could not be added to the configuration file " + name);
    }
}

void ScriptRun::Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

const PellworthClassCode::OptionRow& ScriptRun::OptionNamed(const std::string& name) {
    std::vector<const PellworthClassCode::OptionRow*> rows;
    for (const auto& row : PellworthClassCode::OptionTable())
        if (row.Key != nullptr && LowerAscii(row.Key) == LowerAscii(name)) rows.push_back(&row);
    // Else by the option's own name.
    if (rows.empty())
        for (const auto& row : PellworthClassCode::OptionTable())
            if (LowerAscii(row.Name) == LowerAscii(name)) rows.push_back(&row);
    if (rows.empty()) Fail("no option is kept under the key \"" + name + "\"");
    if (rows.size() > 1) Fail("more than one option is kept under the key \"" + name + "\"");
    return *rows[0];
}

void ScriptRun::SetOption(const ScriptLine& line) {
    if (line.Words.empty()) Fail("option needs a name and a value");
    const std::string name = line.Words[0];
    std::string value = Expanded(Unquoted(TextAfterWords(line.Rest, 1)));
    const auto& row = OptionNamed(name);
    using PellworthClassCode::OptionType;
    if (row.Type == OptionType::Bool) {
        const std::string v = LowerAscii(value);
        if (v == "true" || v == "yes" || v == "1") value = "True";
        else if (v == "false" || v == "no" || v == "0") value = "False";
        else Fail("option " + name + " is true or false, not \"" + value + "\"");
    }
    if ((row.Type == OptionType::Int || row.Type == OptionType::Long) &&
        !AllDigits(value[0] == '-' ? value.substr(1) : value))
        Fail("option " + name + " is a number, not \"" + value + "\"");
    if (!started_) {
        if (row.Key == nullptr) Fail("option " + name + " is not kept in the settings: set it after the first command");
        preStart_.emplace_back(std::string(row.Section) + "/" + row.Key, value);
        return;
    }
    switch (row.Type) {
        case OptionType::Bool:
            if (row.SetBool) row.SetBool(value == "True");
            break;
        case OptionType::Int:
            if (row.SetInt) row.SetInt(std::atoi(value.c_str()));
            break;
        case OptionType::Long:
            if (row.SetLong) row.SetLong(std::atol(value.c_str()));
            break;
        case OptionType::Text:
            if (row.SetText) row.SetText(value);
            break;
        default:
            Fail("option " + name + " cannot be set from a script");
    }
}

void ScriptRun::RunAction(const ScriptLine& line) {
    if (ended_) Fail("the program has ended");
    if (line.Command == "check") {
        ClickBox(line);
        return;
    }
    if (line.Command == "webtab") {
        WebTab(line);
        return;
    }
    std::string command;
    if (line.Command == "open") {
        if (line.Rest.empty()) Fail("open needs a file");
        Answer file;
        file.Line = line.Number;
        file.Command = "file";
        file.Text = Path(Unquoted(line.Rest));
        queue_.push_front(file);
        command = "mnuFileOpen";
    } else {
        if (line.Words.size() != 1) Fail("menu needs one command name");
        command = line.Words[0];
    }
    FrmPreviewPlus& w = *window_;
    if (!w.Commands().Has(command)) Fail("no command is registered as \"" + command + "\"");
    // What the cataloguer cannot reach cannot be chosen: the item and the menus over it.
    for (std::string name = command; !name.empty();) {
        const bool present = w.Action(name) != nullptr || w.Control(name) != nullptr;
        if (present && !w.ItemEnabled(name)) Fail(name + " is disabled");
        if (present && !w.ItemVisible(name)) Fail(name + " is hidden");
        const MenuItemSpec* item = FindMenuItem(name);
        name = item == nullptr ? std::string() : item->Parent;
    }
    if (w.RunCommand(command) == CommandOutcome::Refused) Fail(command + " was refused: the program is busy");
    Settle();
}

QWidget* ScriptRun::Reachable(const std::string& name) {
    QWidget* control = window_->Control(name);
    if (control == nullptr) Fail("the main window has no control " + name);
    if (!window_->ItemVisible(name)) Fail(name + " is hidden");
    if (!window_->ItemEnabled(name)) Fail(name + " is disabled");
    return control;
}

void ScriptRun::ClickBox(const ScriptLine& line) {
    if (line.Words.size() != 1) Fail("check needs the name of one check box or option button");
    auto* box = qobject_cast<QAbstractButton*>(Reachable(line.Words[0]));
    if (box == nullptr || qobject_cast<QPushButton*>(box) != nullptr)
        Fail(line.Words[0] + " is no check box or option button");
    box->click();
    Settle();
}

void ScriptRun::WebTab(const ScriptLine& line) {
    const std::string what = line.Words.empty() ? "" : LowerAscii(line.Words[0]);
    window_->Tabs()->setCurrentIndex(3);
    Settle();
    if (what == "source" && line.Words.size() > 1) {
        auto* list = qobject_cast<QComboBox*>(Reachable("cmbWebSource"));
        const std::string wanted = LowerAscii(TrimBlanks(TextAfterWords(line.Rest, 1)));
        std::string offered;
        for (int i = 0; i < list->count(); ++i) {
            const std::string caption = TrimBlanks(list->itemText(i).toStdString());
            if (LowerAscii(caption) == wanted) {
                list->setCurrentIndex(i);
                emit list->activated(i);
                Settle();
                return;
            }
            offered += (offered.empty() ? "\"" : ", \"") + caption + "\"";
        }
        Fail("the Web tab offers no source \"" + TextAfterWords(line.Rest, 1) + "\" (it offers " + offered + ")");
    } else if (what == "text") {
        auto* box = qobject_cast<QLineEdit*>(Reachable("txtGeoNames"));
        const QString text = QString::fromStdString(Escaped(Expanded(Unquoted(TextAfterWords(line.Rest, 1)))));
        box->setFocus();
        box->setText(text);
        emit box->textEdited(text);
    } else if (what == "go" && line.Words.size() == 1) {
        auto* go = qobject_cast<QPushButton*>(Reachable("cmdGeographicGo"));
        go->click();
    } else if (what == "return" && line.Words.size() == 1) {
        QWidget* box = Reachable("txtGeoNames");
        box->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
    } else {
        Fail("webtab takes source NAME, text TEXT, go or return");
    }
    Settle();
}

void ScriptRun::Caret(const ScriptLine& line) {
    if (ended_) Fail("the program has ended");
    if (line.Words.empty() || line.Words.size() > 2) Fail("caret needs a tag and may have a number");
    const int nth = line.Words.size() == 2 ? std::atoi(line.Words[1].c_str()) : 1;
    RichTextBox* pane = window_->AuthorityPane();
    const long at = FieldCaret(pane->Text(), line.Words[0], nth);
    if (at < 0 || nth < 1) Fail("the record shows no field " + line.Words[0] + " number " + std::to_string(nth));
    pane->SetSelection(at, 0);
    emit pane->Clicked();
    Settle();
}

// The output folder the program holds now (a script's option, or the folder File, Save
// asked for).
fs::path ScriptRun::OutputFolder() {
    return PellworthState().ExeModeoutputFolder;
}

std::vector<fs::path> ScriptRun::OutputFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path folder = OutputFolder();
    if (folder.empty() || !fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void ScriptRun::Print(const ScriptLine& line) {
    const std::string what = line.Words.empty() ? "" : line.Words[0];
    std::vector<std::string> out;
    if (what == "counts" && (line.Words.size() == 3 || line.Words.size() == 5)) {
        const RecordTextTally& now = RecordTextTallies();
        const long counted[] = {now.Parses - counted_.Parses, now.Writes - counted_.Writes,
                                now.Copies - counted_.Copies, now.Refilings - counted_.Refilings};
        static const char* const kVerbs[] = {"read", "written", "copied", "re-filed"};
        const size_t figures = line.Words.size() - 1;
        bool within = true;
        for (size_t i = 0; i < figures; ++i) {
            if (!AllDigits(line.Words[i + 1])) Fail("print counts needs figures, not " + line.Words[i + 1]);
            within = within && counted[i] <= std::atol(line.Words[i + 1].c_str());
        }
        std::string said = "records";
        for (size_t i = 0; i < figures; ++i)
            said += std::string(i == 0 ? " " : ", ") + kVerbs[i] + (within ? " at most " + line.Words[i + 1]
                                                                           : " " + std::to_string(counted[i])) +
                    " times";
        out.push_back(said);
    } else if (what == "record" && line.Words.size() == 1) {
        out = RecordLines(Session().SessionSlots[0].RecordText());
        if (out.empty()) out.push_back("(no record)");
    } else if (what == "record" && line.Words.size() == 2 && line.Words[1] == "short") {
        out = ShortRecordLines(RecordLines(Session().SessionSlots[0].RecordText()));
        if (out.empty()) out.push_back("(no record)");
    } else if (what == "slot" && (line.Words.size() == 2 || (line.Words.size() == 3 && line.Words[2] == "short"))) {
        const int slot = std::atoi(line.Words[1].c_str());
        if (slot < 0 || slot >= kSessionSlotCount) Fail("no session slot " + line.Words[1]);
        out = RecordLines(Session().SessionSlots[static_cast<size_t>(slot)].RecordText());
        if (line.Words.size() == 3) out = ShortRecordLines(out);
        if (out.empty()) out.push_back("(no record)");
    } else if (what == "messages") {
        ListBox* list = window_->MessageList();
        if (list->isVisibleTo(window_.get()))
            for (int i = 0; i < list->ListCount(); ++i) out.push_back(list->List(i));
        if (out.empty()) out.push_back("(no messages)");
    } else if (what == "output") {
        for (const fs::path& file : OutputFiles()) {
            Utf8MarcFileClass reader;
            int count = 0;
            reader.OpenFile(file.string());
            std::string record;
            while (reader.ReadNextRecord(record)) ++count;
            reader.CloseFile();
            out.push_back(file.filename().string() + " (" + std::to_string(count) + (count == 1 ? " record)" : " records)"));
        }
        if (out.empty()) out.push_back("(no output file)");
    } else if (what == "requests" && line.Words.size() == 1) {
        if (webPid_ <= 0) Fail("print requests needs the web double (web ROUTES)");
        std::ifstream in(webLog_);
        size_t number = 0;
        for (std::string entry; std::getline(in, entry); ++number) {
            if (number < webLogShown_) continue;
            // path?query, without the User-Agent after the tab.
            out.push_back(entry.substr(0, entry.find('\t')));
        }
        webLogShown_ = number;
        if (out.empty()) out.push_back("(no requests)");
    } else if (what == "dialogs") {
        out = log_;
        log_.clear();
        if (out.empty()) out.push_back("(no dialogs)");
    } else if (what == "caption") {
        out.push_back(window_->Caption());
    } else if (what == "status") {
        const std::string status = window_->StatusLine();
        out.push_back(status.empty() ? "(no status line)" : status);
    } else if (what == "pane" && line.Words.size() == 1) {
        std::istringstream in(window_->AuthorityPane()->Text());
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
    } else if (what == "setting" && line.Words.size() == 3) {
        std::string value = PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, line.Words[1],
                                                                         line.Words[2], kAbsentSentinel);
        if (value == kAbsentSentinel) value = "(absent)";
        for (char& c : value)
            if (c == '\x1F') c = '$';
        out.push_back(line.Words[1] + "/" + line.Words[2] + " = " + value);
    } else if (what == "items" && line.Words.size() > 1) {
        for (size_t i = 1; i < line.Words.size(); ++i) {
            const std::string& name = line.Words[i];
            if (window_->Action(name) == nullptr && window_->Control(name) == nullptr) Fail("no menu item or control " + name);
            out.push_back(name + ": " + (!window_->ItemVisible(name) ? "hidden" : window_->ItemEnabled(name) ? "enabled" : "disabled"));
        }
    } else if (what == "captions" && line.Words.size() > 1) {
        for (size_t i = 1; i < line.Words.size(); ++i) {
            const std::string& name = line.Words[i];
            if (window_->Action(name) == nullptr && window_->Control(name) == nullptr) Fail("no menu item or control " + name);
            out.push_back(name + ": " + window_->ItemCaption(name));
        }
    } else if (what == "boxes" && line.Words.size() > 1) {
        for (size_t i = 1; i < line.Words.size(); ++i) {
            auto* box = qobject_cast<QAbstractButton*>(window_->Control(line.Words[i]));
            if (box == nullptr || !box->isCheckable()) Fail("no check box or option button " + line.Words[i]);
            out.push_back(line.Words[i] + ": " + (box->isChecked() ? "checked" : "unchecked"));
        }
    } else if (what == "option" && line.Words.size() > 1) {
        for (size_t i = 1; i < line.Words.size(); ++i)
            out.push_back("option " + line.Words[i] + " = " + PellworthClassCode::OptionStoredText(OptionNamed(line.Words[i])));
    } else if (what == "font" && line.Words.size() > 1) {
        for (size_t i = 1; i < line.Words.size(); ++i) {
            QWidget* w = window_->Control(line.Words[i]);
            if (w == nullptr) Fail("no control " + line.Words[i]);
            int points = w->font().pointSize();
            // A record pane: the size of its last character, which a variable field holds
            // (the fixed fields before it have their own size).
            if (auto* pane = qobject_cast<QTextEdit*>(w); pane != nullptr && !pane->document()->isEmpty()) {
                QTextCursor at(pane->document());
                at.movePosition(QTextCursor::End);
                points = at.charFormat().font().pointSize();
            }
            out.push_back(line.Words[i] + ": " + std::to_string(points) + " pt");
        }
    } else if (what == "tabs" && line.Words.size() == 1) {
        std::string captions;
        for (int i = 0; i < window_->Tabs()->count(); ++i)
            captions += (i == 0 ? "" : " | ") + window_->Tabs()->tabText(i).toStdString();
        out.push_back(captions);
    } else if (what == "webtab" && line.Words.size() == 1) {
        auto* list = qobject_cast<QComboBox*>(window_->Control("cmbWebSource"));
        if (list == nullptr) Fail("no web source list");
        out.push_back("web source: " + list->currentText().toStdString());
    } else if (what == "clipboard" && line.Words.size() == 1) {
        out.push_back("clipboard: " + QGuiApplication::clipboard()->text().toStdString());
    } else {
        Fail("print takes record, slot N [short], pane, messages, output, dialogs, requests, caption, items NAME..., "
             "captions NAME..., boxes NAME..., option NAME..., font NAME..., tabs, webtab, clipboard, status or "
             "setting SECTION KEY");
    }
    for (const std::string& text : out) std::cout << Stable(text) << "\n";
    std::cout.flush();
}

void ScriptRun::Marcdump(const ScriptLine& line) {
    if (marcdump_.empty()) marcdump_ = QStandardPaths::findExecutable("yaz-marcdump").toStdString();
    if (marcdump_.empty()) Fail("yaz-marcdump is not installed: the script reads its output file with it");
    fs::path file;
    if (!line.Rest.empty()) {
        file = OutputFolder() / Unquoted(line.Rest);
    } else {
        const std::vector<fs::path> files = OutputFiles();
        if (files.size() != 1) Fail("the output folder holds " + std::to_string(files.size()) + " files: name one");
        file = files[0];
    }
    QProcess dump;
    dump.start(QString::fromStdString(marcdump_), {"-i", "marc", "-o", "line", QString::fromStdString(file.string())});
    if (!dump.waitForFinished(30000)) Fail("yaz-marcdump did not finish on " + file.string());
    const std::string text = dump.readAllStandardOutput().toStdString();
    const std::string errors = dump.readAllStandardError().toStdString();
    if (dump.exitCode() != 0 || !errors.empty())
        Fail("yaz-marcdump failed on " + file.string() + ": " + OneLine(errors));
    std::istringstream in(text);
    const std::string today6 = LocalDate("%y%m%d");
    for (std::string l; std::getline(in, l);) {
        // Its warnings are lines in parentheses among the record's lines.
        // A blank at Leader/22, which the writer keeps as the file held it ("45 0"), is read as
        // 0; the record is sound, so that one warning is no failure.
        if (l == "(Length implementation at offset 22 should hold a number. Assuming 0)") continue;
        if (!l.empty() && l[0] == '(') Fail("yaz-marcdump warns on " + file.string() + ": " + l);
        if (l.rfind("008 ", 0) == 0 && l.compare(4, 6, today6) == 0) l = "008 <today>" + l.substr(10);
        std::cout << Stable(l) << "\n";
    }
    std::cout.flush();
}

// --- the answer queue ----------------------------------------------------------------------

void ScriptRun::Queue(const ScriptLine& line) {
    if (line.Command == "answer" && line.Rest.empty()) Fail("answer needs a text (\"\" for an empty one)", line.Number);
    Answer answer;
    answer.Line = line.Number;
    answer.Command = line.Command;
    answer.Words = line.Words;
    answer.Text = line.Command == "answer" ? Unquoted(line.Rest) : line.Rest;
    queue_.push_back(answer);
}

void ScriptRun::FailOnLeftoverAnswer() {
    if (queue_.empty()) return;
    Fail("this answer was not asked for: " + queue_.front().Command + " " + queue_.front().Text, queue_.front().Line);
}

Answer ScriptRun::Take(const std::string& asked, const std::vector<std::string>& kinds) {
    if (queue_.empty() && lastTaken_.Line > 0)
        Fail("no answer for " + OneLine(asked) + " (asked after \"" + lastTaken_.Command + " " + lastTaken_.Text + "\")",
             lastTaken_.Line);
    if (queue_.empty()) Fail("no answer for " + OneLine(asked));
    Answer answer = queue_.front();
    if (std::find(kinds.begin(), kinds.end(), answer.Command) == kinds.end()) {
        std::string wanted;
        for (const std::string& k : kinds) wanted += (wanted.empty() ? "" : " or ") + k;
        Fail("the next answer is a " + answer.Command + " (line " + std::to_string(answer.Line) + "), but the program asks " +
             OneLine(asked) + " (" + wanted + ")");
    }
    queue_.pop_front();
    lastTaken_ = answer;
    return answer;
}

void ScriptRun::InstallAnswerer() {
    DialogAnswerer a;
    a.message = [this](const std::string& text, const std::string& title) {
        const std::string asked = "message \"" + title + "\": " + text;
        if (messagesOk_ && (queue_.empty() || queue_.front().Command != "answer")) {
            Log(OneLine(asked) + " -> ok");
            return;
        }
        const Answer answer = Take(asked, {"answer"});
        if (!answer.Is("ok")) Fail("a message box is answered ok, not \"" + answer.Text + "\"", answer.Line);
        Log(OneLine(asked) + " -> ok");
    };
    a.yesNo = [this](const std::string& text, const std::string& title) {
        const std::string asked = "question \"" + title + "\": " + text;
        const Answer answer = Take(asked, {"answer"});
        const std::string reply = LowerAscii(answer.Text);
        if (reply != "yes" && reply != "no") Fail("a question is answered yes or no, not \"" + answer.Text + "\"", answer.Line);
        Log(OneLine(asked) + " -> " + reply);
        return reply == "yes";
    };
    a.yesNoCancel = [this](const std::string& text, const std::string& title) {
        const std::string asked = "question \"" + title + "\": " + text;
        const Answer answer = Take(asked, {"answer"});
        const std::string reply = LowerAscii(answer.Text);
        if (reply != "yes" && reply != "no" && reply != "cancel")
            Fail("this question is answered yes, no or cancel, not \"" + answer.Text + "\"", answer.Line);
        Log(OneLine(asked) + " -> " + reply);
        return reply == "yes" ? 1 : reply == "no" ? 0 : -1;
    };
    a.input = [this](const std::string& prompt, const std::string& title, const std::string& def) {
        const std::string asked = "input \"" + title + "\": " + prompt + (def.empty() ? "" : " [" + def + "]");
        const Answer answer = Take(asked, {"answer"});
        const bool cancel = answer.Is("cancel");
        Log(OneLine(asked) + " -> " + (cancel ? "cancel" : "\"" + answer.Text + "\""));
        return cancel ? InputBoxAnswer{false, ""} : InputBoxAnswer{true, answer.Text};
    };
    auto file = [this](const char* kind) {
        return [this, kind](const std::string& title, const std::string& folder, const std::string&) {
            // The folder the dialog starts in, when the program names one.
            const std::string asked =
                std::string(kind) + " \"" + title + "\"" + (folder.empty() ? "" : " in " + folder);
            const Answer answer = Take(asked, {"file", "answer"});
            if (answer.Is("cancel")) {
                Log(asked + " -> cancel");
                return std::string();
            }
            const std::string chosen = answer.Command == "file" ? answer.Text : Path(answer.Text);
            Log(asked + " -> " + chosen);
            return chosen;
        };
    };
    a.openFile = file("open file");
    a.saveFile = file("save file");
    // The folder dialog (File, Save with no output folder) is answered like a file
    // dialog: a folder name or cancel.
    a.folder = [file](const std::string& title, const std::string& start) { return file("folder")(title, start, ""); };
    // Opening a web address asks nothing: it is noted.
    a.openUrl = [this](const std::string& address) { Log("browser: " + address); };
    // The list choice is the rotated-reference dialog itself (its script below).
    SetDialogAnswerer(a);
}

std::string ScriptRun::DialogText(QDialog* dialog) const {
    std::string text = "\"" + dialog->windowTitle().toStdString() + "\"";
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisibleTo(dialog) && !label->text().isEmpty()) text += " " + label->text().toStdString();
    return text;
}

bool ScriptRun::AnswerWithControls(QDialog* dialog, const Answer& answer) {
    const std::string wanted = LowerAscii(TrimBlanks(answer.Text));
    std::vector<std::string> offered;
    // A button, then an option button or check box, by its caption.
    for (int pass = 0; pass < 2; ++pass) {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            const bool push = qobject_cast<QPushButton*>(button) != nullptr;
            if ((pass == 0) != push || !button->isVisibleTo(dialog)) continue;
            const std::string caption = CaptionText(button->text());
            offered.push_back(caption);
            // "OK (Add 1 line)" is the OK button too.
            const std::string c = LowerAscii(caption);
            if (c != wanted && c.rfind(wanted + " (", 0) != 0) continue;
            if (!button->isEnabled()) Fail("\"" + caption + "\" is disabled in " + DialogText(dialog), answer.Line);
            button->click();
            return true;
        }
    }
    // A row of a list, an entry of a drop-down list.
    for (QListWidget* list : dialog->findChildren<QListWidget*>()) {
        if (!list->isVisibleTo(dialog)) continue;
        for (int i = 0; i < list->count(); ++i) {
            if (LowerAscii(TrimBlanks(list->item(i)->text().toStdString())) != wanted) continue;
            list->setCurrentRow(i);
            list->item(i)->setSelected(true);
            return true;
        }
    }
    std::vector<QWidget*> typable;
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(dialog)) continue;
        for (int i = 0; i < combo->count(); ++i) {
            if (LowerAscii(TrimBlanks(combo->itemText(i).toStdString())) != wanted) continue;
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return true;
        }
        if (combo->isEditable()) typable.push_back(combo);
    }
    // Else typed into the one box that takes text.
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        if (box->isVisibleTo(dialog) && !box->isReadOnly() && qobject_cast<QComboBox*>(box->parentWidget()) == nullptr)
            typable.push_back(box);
    for (QPlainTextEdit* box : dialog->findChildren<QPlainTextEdit*>())
        if (box->isVisibleTo(dialog) && !box->isReadOnly()) typable.push_back(box);
    if (typable.size() == 1) {
        const QString text = QString::fromStdString(answer.Text);
        if (auto* combo = qobject_cast<QComboBox*>(typable[0])) combo->setEditText(text);
        else if (auto* line = qobject_cast<QLineEdit*>(typable[0])) {
            line->setText(text);
            emit line->textEdited(text);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(typable[0])) {
            plain->setPlainText(text);
        }
        return true;
    }
    std::string captions;
    for (const std::string& c : offered) captions += (captions.empty() ? "" : ", ") + ("\"" + c + "\"");
    Fail("\"" + answer.Text + "\" answers nothing in " + OneLine(DialogText(dialog)) + " (it offers " + captions + ")",
         answer.Line);
}

void ScriptRun::Drive(QDialog* dialog, const std::string& kind, const std::vector<std::string>& kinds,
                      std::function<bool(const Answer&)> own, std::function<std::string()> shown) {
    auto state = std::make_shared<DriveState>();
    state->Dialog = dialog;
    state->Kind = kind;
    state->Kinds = kinds;
    state->Own = std::move(own);
    state->Shown = std::move(shown);
    state->Showing = ++showings_[dialog];
    DriveStep(state);
}

void ScriptRun::DriveStep(const std::shared_ptr<DriveState>& state) {
    QDialog* dialog = state->Dialog;
    if (!dialog->isVisible() || showings_[dialog] != state->Showing) return;
    // What the dialog shows: its own account of it, or its title and texts.
    std::string asked = state->Kind + " ";
    if (state->Shown) asked += "\"" + dialog->windowTitle().toStdString() + "\"" + state->Shown();
    else asked += DialogText(dialog);
    const Answer answer = Take(asked, state->Kinds);
    const std::string reply = answer.Command == "answer" ? answer.Text : answer.Command + " " + answer.Text;
    Log(asked + "\n  -> " + TrimBlanks(reply));
    {
        struct Answering {
            std::vector<QWidget*>& list;
            ~Answering() { list.pop_back(); }
        } answering{answering_};
        answering_.push_back(dialog);
        if (!state->Own || !state->Own(answer)) AnswerWithControls(dialog, answer);
    }
    // Still up (a refusal, an option button set): the next answer, once the dialog's loop runs.
    if (dialog->isVisible() && showings_[dialog] == state->Showing)
        QTimer::singleShot(0, dialog, [this, state] { DriveStep(state); });
}

void ScriptRun::InstallDialogScripts() {
    SetDialogScript<FrmRecordSelect>([this](FrmRecordSelect& d) {
        auto rows = [&d] {
            std::string text;
            Grid* grid = d.RecordGrid();
            // Number, "Seen", kind, 001, 010 and heading.
            for (int r = 1; r < grid->Rows(); ++r) {
                text += "\n  " + grid->TextMatrix(r, 0);
                for (int c = 1; c < grid->columnCount(); ++c) text += " | " + grid->TextMatrix(r, c);
            }
            return text;
        };
        Drive(&d, "record list", {"pick"},
              [this, &d](const Answer& a) {
                  if (a.Is("cancel")) {
                      d.PressCancel();
                      return true;
                  }
                  const bool add = a.Words.size() == 2 && LowerAscii(a.Words[0]) == "add";
                  const std::string number = a.Words.empty() ? "" : a.Words.back();
                  if ((a.Words.size() != 1 && !add) || !AllDigits(number))
                      Fail("pick takes a row number, add and a row number, or cancel", a.Line);
                  d.RecordGrid()->SetRow(std::atoi(number.c_str()));
                  if (add) d.PressAdd();
                  else d.PressOpen();
                  return true;
              },
              rows);
    });
    SetDialogScript<FrmIncomingRecord>([this](FrmIncomingRecord& d) {
        Drive(&d, "incoming record", {"heading"}, [this, &d](const Answer& a) {
            if (a.Is("cancel")) {
                d.PressCancel();
                return true;
            }
            if (a.Words.empty() || a.Words.size() > 2) Fail("heading takes a tag and may take a number, or cancel", a.Line);
            const int nth = a.Words.size() == 2 ? std::atoi(a.Words[1].c_str()) : 1;
            const long at = FieldCaret(d.Pane()->Text(), a.Words[0], nth);
            if (at < 0 || nth < 1) Fail("the incoming record shows no field " + a.Words[0] + " number " + std::to_string(nth), a.Line);
            d.Pane()->SetSelection(at, 0);
            // The access point is taken whole with a double-click; a 670 with OK.
            if (d.Mode() == 1) d.DoubleClickPane();
            else d.PressOk();
            return true;
        });
    });
    SetDialogScript<ChangeFieldDialog>([this](ChangeFieldDialog& d) {
        auto field = [&d] {
            auto* tag = d.findChild<QLineEdit*>("txtTag");
            auto* text = d.findChild<QPlainTextEdit*>("txtField");
            std::string shown = "\n  ";
            if (tag) shown += tag->text().toStdString() + " ";
            for (const char* name : {"cmbInd0", "cmbInd1"})
                if (auto* ind = d.findChild<QComboBox*>(name)) {
                    std::string i = ind->currentText().toStdString();
                    shown += i.empty() || i == " " ? "#" : i;
                }
            if (text) shown += " " + text->toPlainText().toStdString();
            // The $i list of a 5XX: its size and first entries.
            if (auto* designators = d.findChild<QComboBox*>("cmbSubfieldI"); designators && designators->isVisible()) {
                shown += "\n  $i list of " + std::to_string(designators->count()) + ":";
                for (int i = 0; i < std::min(3, designators->count()); ++i)
                    shown += " " + designators->itemText(i).toStdString() + " |";
                if (designators->count() > 3) shown += " ...";
            }
            // The line that stands in place of the instructions when the panel has only
            // the tag tables' definitions.
            auto* status = d.findChild<QLabel*>("lblDefinitionStatus");
            if (status && !status->isHidden() && !status->text().isEmpty())
                shown += "\n  " + status->text().toStdString();
            return shown;
        };
        Drive(&d, "panel", {"panel"},
              [this, &d](const Answer& a) {
                  auto* ok = d.findChild<QPushButton*>("cmdOK");
                  auto* cancel = d.findChild<QPushButton*>("cmdCancel");
                  if (a.Is("cancel") || a.Is("ok")) {
                      QPushButton* button = a.Is("ok") ? ok : cancel;
                      if (!button->isEnabled()) Fail("the panel's " + a.Words[0] + " is disabled", a.Line);
                      button->click();
                      return true;
                  }
                  if (!a.Words.empty() && LowerAscii(a.Words[0]) == "press") {
                      const std::string wanted = LowerAscii(TrimBlanks(TextAfterWords(a.Text, 1)));
                      for (QPushButton* button : d.findChildren<QPushButton*>()) {
                          if (!button->isVisibleTo(&d) || LowerAscii(CaptionText(button->text())) != wanted) continue;
                          if (!button->isEnabled()) Fail("the panel's \"" + CaptionText(button->text()) + "\" is disabled", a.Line);
                          button->click();
                          return true;
                      }
                      Fail("the panel has no button \"" + TrimBlanks(TextAfterWords(a.Text, 1)) + "\"", a.Line);
                  }
                  if (!a.Words.empty() && (LowerAscii(a.Words[0]) == "type" || LowerAscii(a.Words[0]) == "paste")) {
                      auto* box = d.findChild<QPlainTextEdit*>("txtField");
                      const std::string keys = Escaped(Expanded(Unquoted(TextAfterWords(a.Text, 1))));
                      QTextCursor end = box->textCursor();
                      end.movePosition(QTextCursor::End);
                      box->setTextCursor(end);
                      box->setFocus();
                      if (LowerAscii(a.Words[0]) == "paste") {
                          QGuiApplication::clipboard()->setText(QString::fromStdString(keys));
                          box->paste();
                          return true;
                      }
                      // Each key goes to the box, as typed there; Tab and Return as keys.
                      for (const QChar c : QString::fromStdString(keys)) {
                          const int key = c == '\t' ? static_cast<int>(Qt::Key_Tab)
                                            : c == '\n' ? static_cast<int>(Qt::Key_Return) : static_cast<int>(c.unicode());
                          QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c == '\n' ? QString("\r") : QString(c));
                          QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, c == '\n' ? QString("\r") : QString(c));
                          QCoreApplication::sendEvent(box, &press);
                          QCoreApplication::sendEvent(box, &release);
                      }
                      return true;
                  }
                  if (a.Words.size() < 3 || a.Words[1].size() != 2)
                      Fail("panel takes a tag, two indicators (\"#\" for a blank) and the field's text", a.Line);
                  auto* tag = d.findChild<QLineEdit*>("txtTag");
                  if (tag->text().toStdString() != a.Words[0]) {
                      tag->setText(QString::fromStdString(a.Words[0]));
                      emit tag->textEdited(tag->text());
                  }
                  for (int i = 0; i < 2; ++i) {
                      const char c = a.Words[1][static_cast<size_t>(i)] == '#' ? ' ' : a.Words[1][static_cast<size_t>(i)];
                      d.findChild<QComboBox*>(i == 0 ? "cmbInd0" : "cmbInd1")->setEditText(QString(QChar(c)));
                  }
                  const std::string text = Expanded(Unquoted(TextAfterWords(a.Text, 2)));
                  d.findChild<QPlainTextEdit*>("txtField")->setPlainText(QString::fromStdString(text));
                  if (!ok->isEnabled()) Fail("the panel's OK is disabled", a.Line);
                  ok->click();
                  return true;
              },
              field);
    });
    SetDialogScript<FrmRotate>([this](FrmRotate& d) {
        auto rows = [&d] {
            std::string text;
            for (int i = 0; i < d.List()->ListCount(); ++i) text += "\n  " + d.List()->List(i);
            return text;
        };
        Drive(&d, "choice", {"answer"},
              [&d](const Answer& a) {
                  ListBox* list = d.List();
                  for (int i = 0; i < list->ListCount(); ++i) {
                      if (TrimBlanks(list->List(i)) != TrimBlanks(a.Text)) continue;
                      list->clearSelection();
                      list->SetListIndex(i);
                      list->SetSelected(i, true);
                      d.PressOk();
                      return true;
                  }
                  return false;
              },
              rows);
    });
    SetDialogScript<FrmRotate2>([this](FrmRotate2& d) {
        auto lines = [&d] {
            std::string text;
            const auto& all = d.Model().Lines();
            const size_t rows = static_cast<size_t>(std::max(0, d.Model().RowCount()));
            for (size_t i = 1; i < all.size() && i <= rows; ++i)
                if (!all[i].empty()) text += "\n  " + std::string(d.Model().IsChosen(static_cast<int>(i)) ? "[x] " : "[ ] ") +
                        std::to_string(i) + " " + all[i];
            return text;
        };
        Drive(&d, "multiple choice", {"answer"},
              [this, &d](const Answer& a) {
                  if (a.Words.size() != 2 || LowerAscii(a.Words[0]) != "line") return false;
                  const int line = std::atoi(a.Words[1].c_str());
                  if (line < 1 || line >= static_cast<int>(d.Model().Lines().size()))
                      Fail("the dialog has no line " + a.Words[1], a.Line);
                  d.ClickLine(line);
                  return true;
              },
              lines);
    });
    auto plain = [this](QDialog& d, const char* kind) { Drive(&d, kind, {"answer"}, {}); };
    SetDialogScript<FrmRawAuth>([plain](FrmRawAuth& d) { plain(d, "heading type"); });
    SetDialogScript<Frm5xxBegins>([plain](Frm5xxBegins& d) { plain(d, "new 5XX"); });
    SetDialogScript<FrmSubfieldIPopup>([plain](FrmSubfieldIPopup& d) { plain(d, "subfield $i"); });
    SetDialogScript<FrmChangeSubfield2>([plain](FrmChangeSubfield2& d) { plain(d, "subfield $2"); });
    SetDialogScript<FrmEdit008>([plain](FrmEdit008& d) { plain(d, "fixed fields"); });
    SetDialogScript<FrmWikimediaIds>([plain](FrmWikimediaIds& d) { plain(d, "identifiers"); });
    SetDialogScript<FrmWikipediaChoice>([plain](FrmWikipediaChoice& d) { plain(d, "Wikipedia"); });
    SetDialogScript<FrmZ3950Edit>([plain](FrmZ3950Edit& d) { plain(d, "Z39.50 connection"); });
    SetDialogScript<FrmOptionsDialog>([plain](FrmOptionsDialog& d) { plain(d, "options"); });
}

// A dialog that stays up with no script step at work is one the driver cannot reach.
void ScriptRun::WatchForUnansweredDialogs() {
    QWidget* up = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QDialog*>(w) != nullptr) up = w;
    const bool atWork = std::find(answering_.begin(), answering_.end(), up) != answering_.end();
    // A program at work (its long steps yield to the events) is not waiting for an
    // answer, however long the step takes on a loaded machine.
    const long yields = YieldCount();
    const bool working = yields != lastYields_;
    lastYields_ = yields;
    if (up == nullptr || up != lastUp_ || atWork || working) {
        lastUp_ = up;
        upTicks_ = 0;
        return;
    }
    if (++upTicks_ >= 8)
        Fail("a dialog stays up that the script cannot answer: " + OneLine(DialogText(static_cast<QDialog*>(up))));
}

// The window system's notes about what the offscreen platform cannot do are no news.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith("This plugin does not support") || message.startsWith("QStandardPaths: XDG_RUNTIME_DIR"))
        return;
    std::cerr << (type == QtDebugMsg ? "" : "Qt: ") << message.toStdString() << std::endl;
}

pid_t ScriptRun::StartDouble(const std::string& script, const std::vector<std::string>& args, std::string& port) {
    int out[2];
    if (::pipe(out) != 0) Fail("cannot start " + script + ": no pipe");
    std::vector<std::string> words = {"python3", script};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) Fail("cannot start " + script + ": fork failed");
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execvp("python3", argv.data());
        std::_Exit(127);
    }
    ::close(out[1]);
    // The first line is the port; a double that says nothing within 20 s is broken.
    port.clear();
    pollfd ready{out[0], POLLIN, 0};
    for (char c = 0; port.size() < 8;) {
        if (::poll(&ready, 1, 20000) <= 0 || ::read(out[0], &c, 1) != 1 || c == '\n') break;
        port += c;
    }
    ::close(out[0]);
    return pid;
}

void ScriptRun::StartWebDouble(const ScriptLine& line) {
    if (webPid_ > 0) Fail("the web double is running already");
    if (line.Rest.empty()) Fail("web needs a routes file");
    const std::string routes = Path(Unquoted(line.Rest));
    if (!fs::is_regular_file(routes)) Fail("no routes file " + routes);
    webLog_ = scratch_ / "web-requests.log";
    const std::string script = DARO_WEB_DOUBLE;
    std::string port;
    webPid_ = StartDouble(script, {"0", routes, "--log", webLog_.string()}, port);
    if (port.empty() || !AllDigits(port)) Fail("the web double (" + script + ") did not start: is python3 installed?");
    web_ = "http://127.0.0.1:" + port;
}

void ScriptRun::StopWebDouble() {
    for (pid_t* pid : {&webPid_, &z3950Pid_}) {
        if (*pid <= 0) continue;
        ::kill(*pid, SIGTERM);
        int status = 0;
        ::waitpid(*pid, &status, 0);
        *pid = -1;
    }
}

void ScriptRun::StartZ3950Double(const ScriptLine& line) {
    if (started_) Fail("z3950 comes before the first command that starts the window");
    if (z3950Pid_ > 0) Fail("the Z39.50 double is running already");
    if (line.Words.empty() || line.Words.size() > 2) Fail("z3950 needs a mode (silent, stall, drop, trickle, garble, long, long-field or drop-search) and may have a number");
    const std::string script = DARO_Z3950_DOUBLE;
    std::string port;
    z3950Pid_ = StartDouble(script, line.Words, port);
    if (port.empty() || !AllDigits(port)) Fail("the Z39.50 double (" + script + ") did not start: is yaz-ztest installed?");
    z3950_ = "127.0.0.1:" + port;
    Z3950Profile profile;
    profile.Name = "Loopback";
    profile.Host = "127.0.0.1";
    profile.Port = std::atol(port.c_str());
    profile.Database = "Default";
    preStart_.emplace_back("Z3950/Connection1", Z3950Assistant1::ProfileSettingValue(profile, false));
    preStart_.emplace_back("Z3950/Connection2", "NONE");
    preStart_.emplace_back("Z3950/DefaultSelection", "0");
}

void ScriptRun::TypeInto(const ScriptLine& line) {
    if (ended_) Fail("the program has ended");
    if (line.Words.size() < 2) Fail("type needs a control and a text");
    const std::string name = line.Words[0];
    const std::string text = Expanded(Unquoted(TextAfterWords(line.Rest, 1)));
    FrmPreviewPlus& w = *window_;
    QWidget* control = w.Control(name);
    if (control == nullptr) Fail("no control is registered as \"" + name + "\"");
    if (!control->isEnabled()) Fail(name + " is disabled");
    // Hidden itself or inside a hidden part of the window (a page of tabs that is not in
    // front counts as shown: the cataloguer brings it forward with a click).
    for (QWidget* part = control; part != nullptr && part != &w; part = part->parentWidget())
        if (part->isHidden() && qobject_cast<QStackedWidget*>(part->parentWidget()) == nullptr) Fail(name + " is hidden");
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(QString::fromStdString(text));
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        const int index = list->findText(QString::fromStdString(text));
        if (index < 0) Fail(name + " has no entry \"" + text + "\"");
        list->setCurrentIndex(index);
    } else {
        Fail(name + " takes no text");
    }
    Settle();
}

void ScriptRun::ArmCancel(const ScriptLine& line) {
    if (line.Words.size() < 2 || line.Words[0] != "when") Fail("cancel needs \"when\" and a text");
    cancelWhen_ = Unquoted(TextAfterWords(line.Rest, 1));
    auto* watch = new QTimer(app_.get());
    QObject::connect(watch, &QTimer::timeout, [this, watch] {
        QWidget* progress = ProgressWindow();
        if (cancelWhen_.empty() || progress == nullptr || !progress->isVisible()) return;
        auto* label = progress->findChild<QLabel*>("lblProgress");
        auto* cancel = progress->findChild<QPushButton*>("cmdCancel");
        if (label == nullptr || cancel == nullptr || !label->text().contains(QString::fromStdString(cancelWhen_))) return;
        Log("progress \"" + label->text().toStdString() + "\"\n-> Cancel");
        cancelWhen_.clear();
        watch->stop();
        cancel->click();
    });
    watch->start(20);
}

void ScriptRun::MakeSpecialFile(const ScriptLine& line) {
    if (line.Words.size() == 2 && line.Words[0] == "pipe") {
        const std::string file = Path(line.Words[1]);
        if (::mkfifo(file.c_str(), 0600) != 0) Fail("cannot make the pipe " + file + ": " + std::strerror(errno));
    } else if (line.Words.size() == 3 && line.Words[0] == "link") {
        const std::string file = Path(line.Words[1]);
        std::error_code ec;
        fs::create_symlink(Expanded(line.Words[2]), file, ec);
        if (ec) Fail("cannot make the link " + file + ": " + ec.message());
    } else {
        Fail("make needs \"pipe FILE\" or \"link FILE TARGET\"");
    }
}

void ScriptRun::PauseNextSave(const ScriptLine& line) {
    if (line.Words.size() != 3 || line.Words[0] != "save") Fail("pause needs \"save READY GO\"");
    const fs::path ready = Path(line.Words[1]), go = Path(line.Words[2]);
    SetTemporaryFileMadeHook([this, ready, go](const fs::path& temporary) {
        const fs::path folder = fs::path(PellworthState().ExeModeoutputFolder + "/").lexically_normal();
        if (temporary.parent_path().lexically_normal() != folder.parent_path()) return;
        SetTemporaryFileMadeHook({});
        std::ofstream(ready, std::ios::binary) << temporary.string() << "\n";
        std::error_code ec;
        for (int waited = 0; !fs::exists(go, ec); waited += 20) {
            if (waited > 60000) Fail("the paused save waited 60 s for " + go.string());
            ::usleep(20000);
        }
    });
}

int ScriptRun::Run() {
    ReadScript();
    qInstallMessageHandler(QuietMessages);
    PrepareFolders();
    if (keep_) std::cerr << "session_script: scratch folder " << scratch_.string() << std::endl;
    static int argc = 1;
    static char name[] = "session_script";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("DaroridudAvirad");
    InstallQtEventHooks();
    StoreDefaults();
    InstallAnswerer();
    InstallDialogScripts();

    for (size_t i = 0; i < lines_.size(); ++i) {
        const ScriptLine& line = lines_[i];
        current_ = line.Number;
        lastTaken_ = Answer{};
        if (line.Command == "option") {
            SetOption(line);
            continue;
        }
        if (line.Command == "setting") {
            if (line.Words.size() < 2) Fail("setting needs a section, a key and a value");
            std::string value = Expanded(Unquoted(TextAfterWords(line.Rest, 2)));
            for (char& c : value)
                if (c == '$') c = '\x1F';
            if (started_) PellworthClassCode::SaveSettingValue(kSettingsApplication, line.Words[0], line.Words[1], value);
            else preStart_.emplace_back(line.Words[0] + "/" + line.Words[1], value);
            continue;
        }
        if (line.Command == "store") {
            if (started_) Fail("store comes before the first other command");
            if (!line.Words.empty() && line.Words[0] == "line")
                storeLines_.push_back(TextAfterWords(line.Rest, 1));
            else if (line.Words.size() == 1 && line.Words[0] == "folder")
                storeFolder_ = true;
            else
                Fail("store needs \"line TEXT\" or \"folder\"");
            continue;
        }
        if (line.Command == "config") {
            if (started_) Fail("config comes before the first other command");
            if (line.Words.size() >= 2 && line.Words[0] == "line") {
                configLines_.emplace_back(line.Words[1], TextAfterWords(line.Rest, 2));
                continue;
            }
            const bool named = line.Words.size() == 2 && (line.Words[0] == "folder" || line.Words[0] == "missing" ||
                                                          line.Words[0] == "loop" || line.Words[0] == "pipe");
            const bool targeted = line.Words.size() == 3 && (line.Words[0] == "link" || line.Words[0] == "file");
            if (!named && !targeted)
                Fail("config needs \"folder NAME\", \"missing NAME\", \"loop NAME\", \"pipe NAME\", \"link NAME TARGET\", "
                     "\"file NAME FILE\" or \"line NAME TEXT\"");
            configFaults_.emplace_back(line.Words[0], line.Words[1], targeted ? line.Words[2] : std::string());
            continue;
        }
        if (line.Command == "messages") {
            if (line.Words.size() != 1 || LowerAscii(line.Words[0]) != "ok") Fail("messages needs \"ok\"");
            messagesOk_ = true;
            continue;
        }
        // Answers before the first command may answer the start-up's own question.
        if (line.Command == "z3950") {
            StartZ3950Double(line);
            continue;
        }
        if (line.Command == "make") {
            MakeSpecialFile(line);
            continue;
        }
        if (line.Command == "pause") {
            PauseNextSave(line);
            continue;
        }
        if (!started_ && !IsAnswerCommand(line.Command) && line.Command != "web" && line.Command != "cancel") Start();
        if (IsAnswerCommand(line.Command)) {
            Queue(line);
        } else if (line.Command == "open" || line.Command == "menu" || line.Command == "check" ||
                   line.Command == "webtab") {
            // The answers written after the command are its own.
            size_t j = i + 1;
            for (; j < lines_.size() && IsAnswerCommand(lines_[j].Command); ++j) Queue(lines_[j]);
            RunAction(line);
            FailOnLeftoverAnswer();
            i = j - 1;
        } else if (line.Command == "caret") {
            Caret(line);
        } else if (line.Command == "count") {
            if (line.Words.size() != 1 || line.Words[0] != "records") Fail("count needs \"records\"");
            counted_ = RecordTextTallies();
        } else if (line.Command == "print") {
            Print(line);
        } else if (line.Command == "marcdump") {
            Marcdump(line);
        } else if (line.Command == "web") {
            StartWebDouble(line);
        } else if (line.Command == "type") {
            TypeInto(line);
        } else if (line.Command == "cancel") {
            ArmCancel(line);
        } else if (line.Command == "clipboard") {
            std::ifstream in(Path(Unquoted(line.Rest)), std::ios::binary);
            if (line.Rest.empty() || !in) Fail("clipboard needs a file that can be read");
            std::ostringstream text;
            text << in.rdbuf();
            QGuiApplication::clipboard()->setText(QString::fromStdString(text.str()));
        } else if (line.Command == "echo") {
            std::cout << line.Rest << "\n";
        }
    }
    if (!started_) Start();
    FailOnLeftoverAnswer();
    std::cout.flush();
    window_.reset();
    app_.reset();
    StopWebDouble();
    if (!keep_) {
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* const kUsage = "usage: session_script [--config DIR] [--marcdump PATH] [--keep] SCRIPT\n";
    std::string config = DARO_CONFIG_DIR, marcdump, script;
    bool keep = false, usage = false;
    for (int i = 1; i < argc && !usage; ++i) {
        const std::string arg = argv[i];
        if (arg == "--config" && i + 1 < argc) config = argv[++i];
        else if (arg == "--marcdump" && i + 1 < argc) marcdump = argv[++i];
        else if (arg == "--keep") keep = true;
        else if (RefusedOption("session_script", arg, kUsage)) return 2;
        else if (script.empty()) script = arg;
        else usage = true;
    }
    if (usage || script.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (!ConfigurationFolderUsable("session_script", config)) return 1;
    ScriptRun run(fs::absolute(script), config, marcdump, keep);
    return run.Run();
}
