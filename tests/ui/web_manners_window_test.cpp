// The main window while the web keeps it waiting or fails: a verification against a
// service that never answers lets the window run (timer ticks, paints, the progress
// window "Verifying 1 of N headings ... Cancel") and Cancel ends it; Help with no
// documentation address says where to set one; a browser that cannot be started is said.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>

#include <chrono>

#include "ui_test_support.h"
#include "ui/widgets/progress_window.h"
#include "web/fetch/web_fetch.h"

namespace {

// A loopback listener that takes connections into its queue and never answers them.
class SilentWebListener {
public:
    SilentWebListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 16);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentWebListener() { ::close(socket_); }
    int Port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// Counts the paint events of every widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(object, event);
    }
    int paints = 0;
};

class WebManners : public ui_test::WindowTest {
protected:
    void TearDown() override {
        SetWebFetchSettings(WebFetchSettings{});
        SetRequestPacing(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(WebManners, AStalledVerificationLetsTheWindowRunAndCancelEndsIt) {
    SilentWebListener silent;
    const std::string stalled = "http://127.0.0.1:" + std::to_string(silent.Port());
    for (const char* service : {"LcLinkedData", "LcPermalink"})
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, stalled);
    SetRequestPacing([](const std::string&) {});
    WebFetchSettings settings;
    settings.connectTimeoutMs = 1000;
    settings.totalTimeoutMs = settings.stallTimeoutMs = 60000;  // only Cancel ends this wait
    settings.retryPauseMs = 0;
    SetWebFetchSettings(settings);
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(ui_test::NameRecord());
    record.FldAdd("370", "  ", "\x1F" "aNowhere\x1F" "aElsewhere\x1F" "aAnywhere");
    OpenAuthority(record.MarcRecordOut());
    const std::string before = SlotText();

    PaintCounter counter;
    QApplication::instance()->installEventFilter(&counter);
    int ticks = 0;
    bool busy = false;
    std::string progress;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        busy = busy || IsBusy();
        QWidget* shown = ProgressWindow();
        if (shown == nullptr || !shown->isVisible()) return;
        if (progress.empty()) progress = shown->findChild<QLabel*>("lblProgress")->text().toStdString();
        if (ticks == 10) shown->findChild<QPushButton*>("cmdCancel")->click();
    });
    ticker.start(50);
    const auto start = std::chrono::steady_clock::now();
    window.Action("mnuVerify")->trigger();
    const auto took = std::chrono::steady_clock::now() - start;
    ticker.stop();
    QApplication::instance()->removeEventFilter(&counter);

    EXPECT_GE(ticks, 10) << "the window's timers ran while the request waited";
    EXPECT_GT(counter.paints, 0);
    EXPECT_TRUE(busy) << "commands were kept out meanwhile";
    EXPECT_EQ(progress.rfind("Verifying 1 of ", 0), 0u) << progress;
    EXPECT_NE(progress.find(" headings ..."), std::string::npos) << progress;
    // A generous bound: without Cancel the wait alone would take a minute.
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_EQ(ProgressWindow(), nullptr) << "gone with the run";
    EXPECT_FALSE(CancelRequested()) << "the next run starts afresh";
    EXPECT_EQ(SlotText(), before);
    const std::vector<std::string>& lines = Session().MessageLines;
    const auto cancelled = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Verification was cancelled; ", 0) == 0;
    });
    ASSERT_NE(cancelled, lines.end()) << ::testing::PrintToString(lines);
    // Cancelled at the first of N headings: all N are named as not verified, those whose
    // turn never came too, in the record's order (the 370 split into one field a place).
    const std::string of = progress.substr(std::string("Verifying 1 of ").size());
    const std::string total = of.substr(0, of.find(' '));
    ASSERT_GT(std::stoi(total), 1) << progress;
    const std::string head = "Verification was cancelled; " + total + " headings were not verified: ";
    ASSERT_EQ(cancelled->rfind(head + "370 Nowhere; 370 Elsewhere; 370 Anywhere; 400 Shakespeare, William, 1564-1616. Illustrated Macbeth; ", 0), 0u)
        << *cancelled;
    EXPECT_NE(cancelled->find("; 400 Shakespeare, William, 1564-1616. Works of William Shakespeare. 7. Macbeth; 500 "),
              std::string::npos)
        << *cancelled;
    size_t listed = 1;
    for (size_t at = cancelled->find("; ", head.size()); at != std::string::npos; at = cancelled->find("; ", at + 2)) ++listed;
    EXPECT_EQ(listed, static_cast<size_t>(std::stoi(total))) << *cancelled;
    EXPECT_EQ(cancelled->back(), '.');
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(WebManners, HelpWithoutADocumentationAddressSaysWhereToSetIt) {
    window.Action("mnuHelpOnline")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Online documentation: No address is set for the online documentation.", 0), 0u)
        << messages[0];
    EXPECT_NE(messages[0].find("\"DocumentationHost\" in section \"General\""), std::string::npos);
    EXPECT_TRUE(openedUrls.empty());
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "DocumentationHost", "https://docs.example.org");
    window.Action("mnuHelpOnline")->trigger();
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0].rfind("https://docs.example.org/", 0), 0u) << openedUrls[0];
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(WebManners, ABrowserThatCannotBeStartedIsSaid) {
    DialogAnswerer answerer;
    answerer.message = [this](const std::string& text, const std::string& title) { messages.push_back(title + ": " + text); };
    std::vector<std::string> launched;
    answerer.launchBrowser = [&](const std::string& address) {
        launched.push_back(address);
        return false;
    };
    SetDialogAnswerer(answerer);
    EXPECT_FALSE(OpenWebAddress("https://www.example.org/page"));
    EXPECT_EQ(launched, std::vector<std::string>{"https://www.example.org/page"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Open in web browser: No web browser could be started for this address:", 0), 0u)
        << messages[0];
    // Not a web address: refused before any launch, and said too.
    EXPECT_FALSE(OpenWebAddress("file:///etc/passwd"));
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(messages.size(), 2u);
    answerer.launchBrowser = [&](const std::string& address) {
        launched.push_back(address);
        return true;
    };
    SetDialogAnswerer(answerer);
    EXPECT_TRUE(OpenWebAddress("https://www.example.org/other"));
    EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
