#include "ui/widgets/rich_text_box.h"

#include "ui/widgets/qt_text.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {


bool IsFixedPitchName(const std::string& name) {
    return name.find("Courier") != std::string::npos || name.find("Mono") != std::string::npos ||
           name.find("mono") != std::string::npos;
}

// Fonts the documents name that this system may not have: a fixed-pitch name maps to
// the system's fixed font, every other to the application's font.
QString FamilyFor(const std::string& name) {
    if (IsFixedPitchName(name)) return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return QFont().family();
}

QColor ToQColor(const RtfColor& c) { return QColor(c.Red, c.Green, c.Blue); }

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::SelChange);
}

void RichTextBox::SetText(const std::string& utf8) {
    fontNames_.clear();
    QTextDocument* d = document();
    d->clear();
    QTextCursor c(d);
    size_t from = 0;
    while (true) {
        const size_t lf = utf8.find('\n', from);
        std::string line = utf8.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        c.insertText(Q(line));
        if (lf == std::string::npos) break;
        c.insertBlock();
        from = lf + 1;
    }
    moveCursor(QTextCursor::Start);
}

std::string RichTextBox::Text() const {
    std::string out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin()) out += "\r\n";
        out += S(b.text());
    }
    return out;
}

void RichTextBox::SetTextRtf(const std::string& rtf) {
    const RtfDocument doc = ReadRtf(rtf);
    fontNames_ = doc.Fonts;
    QTextDocument* d = document();
    d->clear();
    QTextCursor c(d);
    for (size_t i = 0; i < doc.Paragraphs.size(); ++i) {
        const RtfParagraph& p = doc.Paragraphs[i];
        QTextBlockFormat bf;
        // Twips to pixels at 15 twips a pixel.
        bf.setLeftMargin(p.LeftIndent / 15.0);
        bf.setTextIndent(p.FirstIndent / 15.0);
        if (i == 0) c.setBlockFormat(bf);
        else c.insertBlock(bf);
        for (const RtfRun& r : p.Runs) {
            QTextCharFormat f;
            const std::string name = r.Font >= 0 && static_cast<size_t>(r.Font) < doc.Fonts.size() ? doc.Fonts[r.Font] : "";
            f.setFontFamilies({FamilyFor(name)});
            f.setFontPointSize(r.HalfPoints / 2.0);
            f.setFontWeight(r.Bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(r.Italic);
            f.setFontUnderline(r.Underline);
            if (r.Color > 0 && static_cast<size_t>(r.Color) < doc.Colors.size()) f.setForeground(ToQColor(doc.Colors[r.Color]));
            if (r.Highlight > 0 && static_cast<size_t>(r.Highlight) < doc.Colors.size())
                f.setBackground(ToQColor(doc.Colors[r.Highlight]));
            f.setProperty(QTextFormat::UserProperty, r.Font);
            c.insertText(Q(r.Text), f);
        }
    }
    moveCursor(QTextCursor::Start);
}

RtfDocument RichTextBox::DocumentAsRuns(int from, int to) const {
    RtfDocument doc;
    doc.Fonts = fontNames_;
    if (doc.Fonts.empty()) doc.Fonts.push_back(S(QFont().family()));
    doc.Colors.push_back({});
    auto colorIndex = [&doc](const QColor& q) {
        const RtfColor c{q.red(), q.green(), q.blue()};
        for (size_t i = 1; i < doc.Colors.size(); ++i)
            if (doc.Colors[i] == c) return static_cast<int>(i);
        doc.Colors.push_back(c);
        return static_cast<int>(doc.Colors.size() - 1);
    };
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const int bStart = b.position();
        const int bEnd = bStart + b.length() - 1;
        if (bEnd < from || bStart > to) continue;
        RtfParagraph p;
        p.LeftIndent = static_cast<int>(b.blockFormat().leftMargin() * 15);
        p.FirstIndent = static_cast<int>(b.blockFormat().textIndent() * 15);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const int fs = std::max(frag.position(), from);
            const int fe = std::min(frag.position() + frag.length(), to);
            if (fe <= fs) continue;
            const QTextCharFormat f = frag.charFormat();
            RtfRun r;
            r.Text = S(frag.text().mid(fs - frag.position(), fe - fs));
            r.Bold = f.fontWeight() >= QFont::Bold;
            r.Italic = f.fontItalic();
            r.Underline = f.fontUnderline();
            if (f.hasProperty(QTextFormat::ForegroundBrush)) r.Color = colorIndex(f.foreground().color());
            if (f.hasProperty(QTextFormat::BackgroundBrush)) r.Highlight = colorIndex(f.background().color());
            r.Font = f.hasProperty(QTextFormat::UserProperty) ? f.property(QTextFormat::UserProperty).toInt() : 0;
            const double size = f.fontPointSize() > 0 ? f.fontPointSize() : font().pointSizeF();
            r.HalfPoints = static_cast<int>(size * 2 + 0.5);
            p.Runs.push_back(std::move(r));
        }
        doc.Paragraphs.push_back(std::move(p));
    }
    if (doc.Paragraphs.empty()) doc.Paragraphs.emplace_back();
    return doc;
}

std::string RichTextBox::TextRtf() const { return WriteRtf(DocumentAsRuns(0, document()->characterCount())); }

long RichTextBox::OctetsFromPosition(int position) const {
    long octets = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin()) octets += 2;
        const int start = b.position();
        if (position <= start + b.length() - 1) {
            return octets + static_cast<long>(b.text().left(std::max(0, position - start)).toUtf8().size());
        }
        octets += static_cast<long>(b.text().toUtf8().size());
    }
    return octets;
}

int RichTextBox::PositionFromOctets(long octets) const {
    long at = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin()) {
            at += 2;
            if (octets < at) return b.position();
        }
        const QString text = b.text();
        for (int i = 0; i < text.size(); ++i) {
            if (at >= octets) return b.position() + i;
            int units = 1;
            if (text[i].isHighSurrogate() && i + 1 < text.size()) units = 2;
            at += static_cast<long>(text.mid(i, units).toUtf8().size());
            i += units - 1;
        }
        if (at >= octets) return b.position() + static_cast<int>(text.size());
    }
    return std::max(0, document()->characterCount() - 1);
}

long RichTextBox::SelStart() const { return OctetsFromPosition(textCursor().selectionStart()); }

long RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return OctetsFromPosition(c.selectionEnd()) - OctetsFromPosition(c.selectionStart());
}

void RichTextBox::SetSelection(long start, long length) {
    QTextCursor c = textCursor();
    const int from = PositionFromOctets(std::max(0L, start));
    c.setPosition(from);
    if (length > 0) c.setPosition(PositionFromOctets(std::max(0L, start) + length), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string RichTextBox::SelText() const {
    const QTextCursor c = textCursor();
    const std::string all = Text();
    const long s = OctetsFromPosition(c.selectionStart());
    const long e = OctetsFromPosition(c.selectionEnd());
    if (s >= static_cast<long>(all.size()) || e <= s) return {};
    return all.substr(static_cast<size_t>(s), static_cast<size_t>(e - s));
}

std::string RichTextBox::SelRtf() const {
    const QTextCursor c = textCursor();
    return WriteRtf(DocumentAsRuns(c.selectionStart(), c.selectionEnd()));
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit Clicked();
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}
