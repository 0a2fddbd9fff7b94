#pragma once

// frmWikimediaIDs: a list of identifier sources with two labels above it; the
// cataloguer highlights some and presses "&OK" (the highlighted lines are the answer) or
// "&Cancel" (no answer). The options dialog's "Review deleted identifiers" shows it over
// the sources skipped for good.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "sources/webtab/skipped_identifiers.h"

class QLabel;
class QListWidget;

class FrmWikimediaIds : public QDialog {
    Q_OBJECT
public:
    explicit FrmWikimediaIds(const HandleWebResource1::SkippedIdentifiersRequest& request, QWidget* parent = nullptr);
    QListWidget* List() { return list_; }
    void PressOk();
    void PressCancel();
    // The highlighted lines after "&OK", in list order.
    const std::optional<std::vector<std::string>>& Answer() const { return answer_; }

private:
    QListWidget* list_ = nullptr;
    std::optional<std::vector<std::string>> answer_;
};

// Shows the dialog modal over `owner`.
std::optional<std::vector<std::string>> RunWikimediaIdsDialog(QWidget* owner,
                                                              const HandleWebResource1::SkippedIdentifiersRequest& request);
