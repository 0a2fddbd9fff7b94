#pragma once

// The rich-text box of the record panes and dialogs: text and RTF in and out, caret,
// selection start and length. Text and positions are those the record session works
// in: UTF-8, paragraphs separated by CR LF, positions and lengths counted in octets of
// that text from 0.

#include <QTextEdit>
#include <string>

#include "ui/widgets/rtf_runs.h"

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    void SetText(const std::string& utf8);
    std::string Text() const;
    void SetTextRtf(const std::string& rtf);
    std::string TextRtf() const;

    long SelStart() const;
    long SelLength() const;
    // Moves the caret to `start` (clamped to the text) and selects `length` octets from it.
    void SetSelection(long start, long length);
    void SetSelStart(long start) { SetSelection(start, 0); }
    std::string SelText() const;
    std::string SelRtf() const;

    // Octet position in Text() of a position of the document, and back.
    long OctetsFromPosition(int position) const;
    int PositionFromOctets(long octets) const;

    // For a box whose document only these members change (a record pane): emptied by
    // SetTextRtf, it keeps its paragraphs until anything shows, reads or touches it, so
    // that a fill coming straight after the emptying changes only the paragraphs that
    // differ. To this box's readers, to its events and to the screen the box is empty
    // meanwhile; only a caller reading document() directly would still see the paragraphs.
    void SetKeepsParagraphsWhenEmptied(bool keep) { keepWhenEmptied_ = keep; }

signals:
    void Clicked();
    void DoubleClicked();
    // The cataloguer changed the selection or moved the caret.
    void SelChange();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    RtfDocument DocumentAsRuns(int from, int to) const;
    // The document made afresh from `doc`.
    void Fill(const RtfDocument& doc);
    // The paragraphs of `doc` that differ from those shown put in their place; false
    // (nothing changed) when the document no longer holds what was shown.
    bool Refill(const RtfDocument& doc);
    void NoteContentsChange();
    // An emptying kept back is carried out (before anything shows or reads the box).
    void SettleEmptying() const;

    std::vector<std::string> fontNames_;
    // What the last Fill or Refill put in the document, while nothing else changed it.
    RtfDocument shown_;
    bool shownHolds_ = false;
    const QTextDocument* shownIn_ = nullptr;
    bool filling_ = false;
    bool keepWhenEmptied_ = false;
    // The emptying kept back (the empty document it asked for).
    bool emptyingKept_ = false;
    RtfDocument keptEmptying_;
};
