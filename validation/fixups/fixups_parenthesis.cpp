// A personal name whose $a holds an opening parenthesis (a qualifier belongs in $q or
// $c). Reported only.

#include <string>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups_report.h"

void TestHeadingParenthesis(CertanClassUtf8&, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A") return;
    for (const FieldView field : record.Fields()) {
        const std::string_view tag = field.Tag();
        // X00 fields other than family names.
        if (tag.size() != 3 || tag.substr(1) != "00" || field.Ind1() == "3") continue;
        for (const SubfieldView s : field.Subfields()) {
            if (s.Code != "a") continue;
            if (s.Text.find('(') != std::string_view::npos)
                fixups::Error(std::string(tag), std::string(tag) + " subfield $a contains opening parenthesis", "",
                              field.Index());
            break;
        }
    }
}
