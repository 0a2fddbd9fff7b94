// Links: sources yaz
// The ZOOM layer and the search panel's list of retrieved records on arbitrary records
// from a Z39.50 server on the loopback: a heading search and a DEVI number search each
// connect, search and retrieve through the program's own client, and whatever the
// records hold, the list keeps no more records than the server sent, every record kept
// reads with no 9XX field left and writes out settled octets, and no row of the list
// holds record structure octets.
// The server here answers the Init, the search (as many hits as the input holds records)
// and the presents with the input's records, encoded by YAZ (linked here: the program
// itself opens YAZ only on its first connection).
// Input: the records, split at NUL octets (at most ten); the first octet's low bit picks
// the DEVI number search.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <yaz/odr.h>
#include <yaz/oid_std.h>
#include <yaz/proto.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "sources/z3950/profiles.h"
#include "sources/z3950/search_panel.h"
#include "sources/z3950/zoom.h"

namespace {

struct ZoomRecordServer {
    std::mutex lock;
    std::vector<std::string> records;
    int port = 0;
};

bool SendApdu(int peer, ODR out, Z_APDU* apdu) {
    if (!z_APDU(out, &apdu, 0, nullptr)) return false;
    int length = 0;
    const char* octets = odr_getbuf(out, &length, nullptr);
    for (int sent = 0; sent < length;) {
        const ssize_t n = ::send(peer, octets + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<int>(n);
    }
    odr_reset(out);
    return true;
}

void AnswerPresent(ZoomRecordServer& server, ODR out, const Z_PresentRequest& asked, Z_APDU* answer) {
    Z_PresentResponse* r = answer->u.presentResponse;
    r->referenceId = asked.referenceId;
    std::vector<std::string> records;
    {
        std::lock_guard<std::mutex> hold(server.lock);
        records = server.records;
    }
    const long start = asked.resultSetStartPoint ? static_cast<long>(*asked.resultSetStartPoint) : 1;
    const long wanted = asked.numberOfRecordsRequested ? static_cast<long>(*asked.numberOfRecordsRequested) : 0;
    std::vector<Z_NamePlusRecord*> given;
    for (long n = start; n < start + wanted && n >= 1 && n <= static_cast<long>(records.size()); ++n) {
        auto* one = static_cast<Z_NamePlusRecord*>(odr_malloc(out, sizeof(Z_NamePlusRecord)));
        one->databaseName = nullptr;
        one->which = Z_NamePlusRecord_databaseRecord;
        const std::string& text = records[static_cast<size_t>(n - 1)];
        one->u.databaseRecord = z_ext_record_oid(out, yaz_oid_recsyn_usmarc, text.data(), static_cast<int>(text.size()));
        given.push_back(one);
    }
    auto* list = static_cast<Z_NamePlusRecordList*>(odr_malloc(out, sizeof(Z_NamePlusRecordList)));
    list->num_records = static_cast<int>(given.size());
    list->records = static_cast<Z_NamePlusRecord**>(odr_malloc(out, sizeof(Z_NamePlusRecord*) * (given.size() + 1)));
    for (size_t i = 0; i < given.size(); ++i) list->records[i] = given[i];
    auto* held = static_cast<Z_Records*>(odr_malloc(out, sizeof(Z_Records)));
    held->which = Z_Records_DBOSD;
    held->u.databaseOrSurDiagnostics = list;
    r->records = held;
    *r->numberOfRecordsReturned = static_cast<Odr_int>(given.size());
    *r->nextResultSetPosition = static_cast<Odr_int>(start + static_cast<long>(given.size()));
}

void ServeOneClient(ZoomRecordServer& server, int peer) {
    ODR in = odr_createmem(ODR_DECODE), out = odr_createmem(ODR_ENCODE);
    std::string pending;
    char buffer[8192];
    for (;;) {
        int whole = completeBER(pending.data(), static_cast<int>(pending.size()));
        while (whole <= 0) {
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            pending.append(buffer, static_cast<size_t>(n));
            whole = completeBER(pending.data(), static_cast<int>(pending.size()));
        }
        if (whole <= 0) break;
        odr_reset(in);
        odr_setbuf(in, pending.data(), whole, 0);
        Z_APDU* asked = nullptr;
        if (!z_APDU(in, &asked, 0, nullptr)) break;
        bool sent = false;
        if (asked->which == Z_APDU_initRequest) {
            Z_APDU* answer = zget_APDU(out, Z_APDU_initResponse);
            Z_InitResponse* r = answer->u.initResponse;
            r->referenceId = asked->u.initRequest->referenceId;
            r->options = asked->u.initRequest->options;
            r->protocolVersion = asked->u.initRequest->protocolVersion;
            sent = SendApdu(peer, out, answer);
        } else if (asked->which == Z_APDU_searchRequest) {
            Z_APDU* answer = zget_APDU(out, Z_APDU_searchResponse);
            Z_SearchResponse* r = answer->u.searchResponse;
            r->referenceId = asked->u.searchRequest->referenceId;
            std::lock_guard<std::mutex> hold(server.lock);
            *r->resultCount = static_cast<Odr_int>(server.records.size());
            sent = SendApdu(peer, out, answer);
        } else if (asked->which == Z_APDU_presentRequest) {
            Z_APDU* answer = zget_APDU(out, Z_APDU_presentResponse);
            AnswerPresent(server, out, *asked->u.presentRequest, answer);
            sent = SendApdu(peer, out, answer);
        }
        if (!sent) break;
        pending.erase(0, static_cast<size_t>(whole));
    }
    odr_destroy(in);
    odr_destroy(out);
    ::close(peer);
}

ZoomRecordServer& Server() {
    static ZoomRecordServer* made = [] {
        auto* s = new ZoomRecordServer();
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        s->port = ntohs(address.sin_port);
        std::thread([s, listener] {
            for (;;) {
                const int peer = ::accept(listener, nullptr, nullptr);
                if (peer >= 0) ServeOneClient(*s, peer);
            }
        }).detach();
        return s;
    }();
    return *made;
}

struct QuietPanelHost : Z3950PanelHost {
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> shown;
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return true; }
    void SetSearchStatus(const std::string&) override {}
    void SetGoButton(const std::string&, bool) override {}
    void ClearResultRows() override { rows.clear(); }
    void AddResultRow(int, const std::string& heading, const std::string& title) override { rows.emplace_back(heading, title); }
    void SetCountLabel(const std::string&) override {}
    void SetRecordStepper(int, int, int) override {}
    void SwitchToResults() override {}
    void ShowAdditionalRecord(ParsedMarcRecord& record) override { shown.push_back(record.Iso2709()); }
};

bool HoldsStructure(const std::string& text) {
    return text.find_first_of(std::string("\x1D\x1E\x1F\0", 4)) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 60000) return 0;
    ZoomRecordServer& server = Server();
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> records;
    for (size_t from = 0; from <= input.size() && records.size() < 10;) {
        const size_t end = input.find('\0', from);
        records.push_back(input.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    {
        std::lock_guard<std::mutex> hold(server.lock);
        server.records = records;
    }
    QuietPanelHost host;
    Zoom1 zoom;
    Z3950ProfileList profiles;
    profiles.Entries.push_back({"Loopback", "127.0.0.1", server.port, "Default", "", "", ""});
    Z3950SearchPanel panel(host, zoom, profiles);
    panel.SetLimits({2, 2, 200});
    Z3950SearchForm form;
    if (data[0] & 1) {
        form.SelectedTab = Z3950SearchForm::kNumber;
        form.NumberType = "System (DEVI)";
        form.NumberTerm = "12345";
    } else {
        form.HeadingTerm = "Maloy, Eileen";
    }
    Utf8MarcRecordClass working;
    working.SetCharacterSetOut("U");
    panel.RunZ3950Search(form, working);
    if (panel.RetrievedCount() > static_cast<int>(records.size())) __builtin_trap();
    for (const auto& row : host.rows)
        if (HoldsStructure(row.first) || HoldsStructure(row.second)) __builtin_trap();
    // A record kept reads as a record of the list, with no 9XX field, and its text is
    // settled: read again, it writes out the same octets.
    for (ParsedMarcRecord& kept : panel.RetrievedRecords()) {
        Utf8MarcRecordClass once;
        once.SetCharacterSetOut("U");
        once.SetMarcRecordIn(kept.Iso2709());
        const std::string out = once.MarcRecordOut();
        Utf8MarcRecordClass twice;
        twice.SetCharacterSetOut("U");
        twice.SetMarcRecordIn(out);
        if (once.FldFindFirst("9", "") || twice.MarcRecordOut() != out) __builtin_trap();
    }
    if (panel.RetrievedCount() > 0) {
        panel.ShowSelectedRow(1);
        if (host.shown.empty() || host.shown.back() != panel.RetrievedRecords().front().Iso2709()) __builtin_trap();
    }
    return 0;
}
