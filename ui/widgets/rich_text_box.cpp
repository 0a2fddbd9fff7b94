/*
 * Shows RTF or plain text in a Qt text editor and gives it back as text, RTF or octet offsets. A
 * copy of the last RTF document shown is kept, so that the next one can replace just the
 * paragraphs that differ; an edit from elsewhere makes that copy invalid. An emptying can also be
 * put off until something needs the document, so readers and event handlers settle it first.
 * Callers count positions in UTF-8 octets with two for each paragraph break, whereas Qt counts
 * UTF-16 units with one.
 */
#include "ui/widgets/rich_text_box.h"

#include "ui/widgets/qt_text.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {


// The match is case-sensitive and finds the word anywhere in the name: "Courier New" and
// "monospace" match, "COURIER" does not.
bool IsFixedPitchName(const std::string& name) {
    return name.find("Courier") != std::string::npos || name.find("Mono") != std::string::npos ||
           name.find("mono") != std::string::npos;
}

// Fonts the documents name that this system may not have: a fixed-pitch name maps to
// the system's fixed font, every other to the application's font.
QString FamilyFor(const std::string& name) {
    // Asked for every run of a document: the two families are looked up once.
    static const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    static const QString proportional = QFont().family();
    return IsFixedPitchName(name) ? fixed : proportional;
}

QColor ToQColor(const RtfColor& c) { return QColor(c.Red, c.Green, c.Blue); }

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    // Pasted text comes in plain, without foreign formatting, and no undo history is kept, so a
    // user cannot undo back into an earlier document.
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::SelChange);
    // Any change not made by a fill means the document no longer holds what was shown.
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::NoteContentsChange);
}

// A put-off emptying is settled first; left pending, it would later wipe the text set here. The
// edits run without filling_, so they mark the copy in shown_ as no longer valid. Both LF and CR
// LF end a line, and a final one leaves an empty last paragraph: "a\r\nb\n" gives "a", "b" and "".
void RichTextBox::SetText(const std::string& utf8) {
    SettleEmptying();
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
    SettleEmptying();
    std::string out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // Breaks are written as CR LF whatever SetText was given; the octet counts below rely on
        // these two octets.
        if (b != document()->begin()) out += "\r\n";
        out += S(b.text());
    }
    return out;
}

namespace {

QTextBlockFormat BlockFormatOf(const RtfParagraph& p) {
    QTextBlockFormat bf;
    // Twips to pixels at 15 twips a pixel.
    bf.setLeftMargin(p.LeftIndent / 15.0);
    // An indent of 720 twips becomes 48 pixels; DocumentAsRuns multiplies by 15 to get back.
    bf.setTextIndent(p.FirstIndent / 15.0);
    return bf;
}

QTextCharFormat CharFormatOf(const RtfRun& r, const RtfDocument& doc) {
    QTextCharFormat f;
    // A font number outside the table gives an empty name, which FamilyFor maps to the
    // application's font.
    const std::string name = r.Font >= 0 && static_cast<size_t>(r.Font) < doc.Fonts.size() ? doc.Fonts[r.Font] : "";
    f.setFontFamilies({FamilyFor(name)});
    f.setFontPointSize(r.HalfPoints / 2.0);
    f.setFontWeight(r.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.Italic);
    f.setFontUnderline(r.Underline);
    // Colour 0 stands for the default: no brush is set, and DocumentAsRuns takes a missing brush
    // as no colour of its own.
    if (r.Color > 0 && static_cast<size_t>(r.Color) < doc.Colors.size()) f.setForeground(ToQColor(doc.Colors[r.Color]));
    if (r.Highlight > 0 && static_cast<size_t>(r.Highlight) < doc.Colors.size())
        f.setBackground(ToQColor(doc.Colors[r.Highlight]));
    // The family set above may be a substitute, so the run's font number is stored with the text;
    // DocumentAsRuns reads it back to keep the original font name.
    f.setProperty(QTextFormat::UserProperty, r.Font);
    return f;
}

// Paragraph `i` of `doc` at the cursor: the first one of a fill takes the cursor's block,
// every other one a block of its own.
void PutParagraph(QTextCursor& c, const RtfDocument& doc, size_t i, bool ownBlock) {
    const RtfParagraph& p = doc.Paragraphs[i];
    if (ownBlock) c.insertBlock(BlockFormatOf(p));
    else c.setBlockFormat(BlockFormatOf(p));
    for (const RtfRun& r : p.Runs) c.insertText(Q(r.Text), CharFormatOf(r, doc));
}

// Runs name fonts and colours by number, so two alike runs look alike only if both documents have
// the same tables. Refill compares the tables before it calls this.
bool SameParagraph(const RtfParagraph& a, const RtfParagraph& b) {
    if (a.FirstIndent != b.FirstIndent || a.LeftIndent != b.LeftIndent || a.Runs.size() != b.Runs.size()) return false;
    for (size_t i = 0; i < a.Runs.size(); ++i)
        if (a.Runs[i].Text != b.Runs[i].Text || !a.Runs[i].SameFormat(b.Runs[i])) return false;
    return true;
}

bool IsEmptyDocument(const RtfDocument& doc) { return doc.Paragraphs.size() == 1 && doc.Paragraphs[0].Runs.empty(); }

// The character format a fill leaves on the separator before paragraph `i` (the block's
// own character format): that of the last text before it, or none.
QTextCharFormat BlockCharFormatBefore(const RtfDocument& doc, size_t i) {
    // Starts at paragraph i - 1 and goes back. Runs without text are passed over because inserting
    // them leaves no format behind.
    while (i-- > 0) {
        const auto& runs = doc.Paragraphs[i].Runs;
        for (auto r = runs.rbegin(); r != runs.rend(); ++r)
            if (!r->Text.empty()) return CharFormatOf(*r, doc);
    }
    return QTextCharFormat();
}

}  // namespace

void RichTextBox::SetTextRtf(const std::string& rtf) {
    RtfDocument doc = ReadRtf(rtf);
    // The emptying is put off only while the widget still holds exactly what shown_ says and that
    // is not empty. If the next document resembles the old one, Refill can then change a few
    // paragraphs instead of building everything again.
    if (keepWhenEmptied_ && IsEmptyDocument(doc) && shownHolds_ && shownIn_ == document() && !IsEmptyDocument(shown_)) {
        // Emptying clears a selection at once, as the emptying itself would.
        QTextCursor c = textCursor();
        if (c.hasSelection()) {
            c.clearSelection();
            setTextCursor(c);
        }
        keptEmptying_ = std::move(doc);
        emptyingKept_ = true;
        return;
    }
    // A put-off emptying is dropped here without being carried out: the widget still holds the old
    // document, which is what Refill compares with.
    emptyingKept_ = false;
    if (!Refill(doc)) Fill(doc);
    // Moved only now, after Refill or Fill has used the fonts and copied the document to shown_.
    fontNames_ = std::move(doc.Fonts);
    moveCursor(QTextCursor::Start);
}

void RichTextBox::Fill(const RtfDocument& doc) {
    QTextDocument* d = document();
    filling_ = true;
    d->clear();
    QTextCursor c(d);
    // One edit: the layout is made once, not after every run.
    c.beginEditBlock();
    for (size_t i = 0; i < doc.Paragraphs.size(); ++i) PutParagraph(c, doc, i, i > 0);
    c.endEditBlock();
    // Reset only after the edit block has ended, because Qt reports the block's changes at that
    // point and NoteContentsChange must still ignore them.
    filling_ = false;
    shown_ = doc;
    shownHolds_ = true;
    // The change signal is connected to the document present at construction, so remembering which
    // document was filled guards against a later exchange.
    shownIn_ = d;
}

void RichTextBox::NoteContentsChange() {
    if (!filling_) shownHolds_ = false;
}

// Replaces only the paragraphs between the common start and the common end. False means nothing
// was touched and the caller must do a full Fill. Block numbers are used as paragraph numbers,
// hence the demand that the block count equals the old paragraph count.
bool RichTextBox::Refill(const RtfDocument& doc) {
    const auto& was = shown_.Paragraphs;
    const auto& now = doc.Paragraphs;
    QTextDocument* d = document();
    if (!shownHolds_ || shownIn_ != d || doc.Fonts != shown_.Fonts || doc.Colors != shown_.Colors || now.empty() || was.empty() ||
        d->blockCount() != static_cast<int>(was.size()))
        return false;
    size_t same = 0;  // paragraphs alike at the start
    while (same < was.size() && same < now.size() && SameParagraph(was[same], now[same])) ++same;
    if (same == was.size() && same == now.size()) return true;
    // The limits keep a paragraph from being counted at both ends. From A B C D to A X C D, same
    // is 1 and tail is 2, so only the second block is replaced.
    size_t tail = 0;  // and at the end, after those
    while (tail < was.size() - same && tail < now.size() - same &&
           SameParagraph(was[was.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    // At least one old and one new paragraph in between: the new ones then take the place
    // of the old, block for block, as a fill would have made them.
    if (was.size() - same - tail == 0 || now.size() - same - tail == 0) {
        // From A B C to A C, same and tail are both 1 and no new paragraph is left between. Giving
        // up one of the tail makes C replace B and C. Without a tail, the start gives one up
        // instead.
        if (tail > 0) --tail;
        else --same;
    }
    const QTextBlock first = d->findBlockByNumber(static_cast<int>(same));
    const QTextBlock last = d->findBlockByNumber(static_cast<int>(was.size() - tail - 1));
    filling_ = true;
    QTextCursor c(d);
    c.beginEditBlock();
    c.setPosition(first.position());
    // Stops before the last block's separator, so one empty block survives for the first new
    // paragraph to take over. A block at 10 with length 6 is selected up to 15.
    c.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    for (size_t i = same; i < now.size() - tail; ++i) PutParagraph(c, doc, i, i > same);
    // The first kept paragraph now follows different text, so its separator gets the format a full
    // fill would have given it.
    if (tail > 0 && c.movePosition(QTextCursor::NextBlock))
        c.setBlockCharFormat(BlockCharFormatBefore(doc, now.size() - tail));
    c.endEditBlock();
    filling_ = false;
    shown_ = doc;
    return true;
}

// Carries out a put-off emptying. It is const so that reading methods can call it, although it
// does change the document.
void RichTextBox::SettleEmptying() const {
    if (!emptyingKept_) return;
    auto* self = const_cast<RichTextBox*>(this);
    // Cleared before the fill, so a call that comes back here through an event or signal returns
    // at once.
    self->emptyingKept_ = false;
    self->Fill(keptEmptying_);
    self->fontNames_ = keptEmptying_.Fonts;
    self->moveCursor(QTextCursor::Start);
}

bool RichTextBox::event(QEvent* e) {
    // The frame's paint does not read the document.
    if (e->type() != QEvent::Paint) SettleEmptying();
    return QTextEdit::event(e);
}

bool RichTextBox::viewportEvent(QEvent* e) {
    // An empty document paints nothing over the viewport's own background: while an
    // emptying is kept back, a paint (the finish yields between emptying and fill) shows
    // the empty box without making the document again.
    if (e->type() == QEvent::Paint && emptyingKept_) return true;
    SettleEmptying();
    return QTextEdit::viewportEvent(e);
}

// Turns the part between two Qt positions into paragraphs and runs. Every block the range touches
// gives a paragraph, even when none of its text lies inside.
RtfDocument RichTextBox::DocumentAsRuns(int from, int to) const {
    SettleEmptying();
    RtfDocument doc;
    doc.Fonts = fontNames_;
    // Runs without a stored font number get 0, so the table needs at least one entry.
    if (doc.Fonts.empty()) doc.Fonts.push_back(S(QFont().family()));
    // Entry 0 is kept for the default colour. The search below starts at 1, so an explicit colour
    // never gets number 0, even if its values are the same.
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
            // Clips the fragment to the range: one at 10 with length 6 and a range of 12 to 14
            // gives two units from offset 2.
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
            // A format without a point size reports 0; the widget's own font size is used then.
            const double size = f.fontPointSize() > 0 ? f.fontPointSize() : font().pointSizeF();
            // Adding 0.5 rounds to the nearest half point: 10.5 points give 21.
            r.HalfPoints = static_cast<int>(size * 2 + 0.5);
            p.Runs.push_back(std::move(r));
        }
        doc.Paragraphs.push_back(std::move(p));
    }
    if (doc.Paragraphs.empty()) doc.Paragraphs.emplace_back();
    return doc;
}

std::string RichTextBox::TextRtf() const { return WriteRtf(DocumentAsRuns(0, document()->characterCount())); }

// Counts the octets of Text() before a Qt position. With paragraphs "é" and "ab", position 3 is
// after the "a": two octets for "é", two for the break and one for "a" make 5.
long RichTextBox::OctetsFromPosition(int position) const {
    SettleEmptying();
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

// The reverse of OctetsFromPosition. An offset inside a character moves to its end, one between CR
// and LF to the start of the next paragraph, and one past the end to the last position.
int RichTextBox::PositionFromOctets(long octets) const {
    SettleEmptying();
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
            // A surrogate pair is one character of four octets but two positions; converting its
            // halves separately would give wrong counts.
            if (text[i].isHighSurrogate() && i + 1 < text.size()) units = 2;
            at += static_cast<long>(text.mid(i, units).toUtf8().size());
            i += units - 1;
        }
        if (at >= octets) return b.position() + static_cast<int>(text.size());
    }
    return std::max(0, document()->characterCount() - 1);
}

long RichTextBox::SelStart() const {
    SettleEmptying();
    return OctetsFromPosition(textCursor().selectionStart());
}

long RichTextBox::SelLength() const {
    SettleEmptying();
    const QTextCursor c = textCursor();
    // Each paragraph break inside the selection adds two octets, as in Text().
    return OctetsFromPosition(c.selectionEnd()) - OctetsFromPosition(c.selectionStart());
}

void RichTextBox::SetSelection(long start, long length) {
    SettleEmptying();
    QTextCursor c = textCursor();
    const int from = PositionFromOctets(std::max(0L, start));
    c.setPosition(from);
    // The anchor stays at the start and the caret goes to the end. A length of zero or less only
    // places the caret.
    if (length > 0) c.setPosition(PositionFromOctets(std::max(0L, start) + length), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string RichTextBox::SelText() const {
    SettleEmptying();
    const QTextCursor c = textCursor();
    const std::string all = Text();
    const long s = OctetsFromPosition(c.selectionStart());
    const long e = OctetsFromPosition(c.selectionEnd());
    if (s >= static_cast<long>(all.size()) || e <= s) return {};
    // The offsets can cut Text() directly because both count breaks as two octets.
    return all.substr(static_cast<size_t>(s), static_cast<size_t>(e - s));
}

std::string RichTextBox::SelRtf() const {
    SettleEmptying();
    const QTextCursor c = textCursor();
    return WriteRtf(DocumentAsRuns(c.selectionStart(), c.selectionEnd()));
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    // Qt handles the mouse first, so a receiver of the signal finds the caret and selection up to
    // date.
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit Clicked();
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextEdit::mouseDoubleClickEvent(event);
    // The release that ends a double-click still emits Clicked afterwards, so receivers get both
    // signals.
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}
