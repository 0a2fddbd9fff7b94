// Hand-kept table, no generator: the program's own month names in many languages and
// calendars; no public data file holds them.
// The month names the date readers know, and the reader that finds one at the start
// of a text.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/month_names.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

// Upper case without diacritics, as the parser's comparison form writes them. A
// trailing blank is part of the form ("MAY " needs a blank after MAY). Kinds: 0
// ordinary, 1 Thai solar calendar (Buddhist-era year), 2 Roman numeral, 3 Indian
// calendar (no Gregorian month: all give "01").
const MonthForm kMonthForms[] = {
    {"STUDZENIA ", "01", 0, true},
    {"IANOUARIO", "01", 0, true},
    {"IANVARIA ", "01", 0, true},
    {"STYCZNIA ", "01", 0, true},
    {"SIJECNJA ", "01", 0, true},
    {"SIJECANJ ", "01", 0, true},
    {"JANUARJA ", "01", 0, true},
    {"TAMMIKUU ", "01", 0, true},
    {"IANUARIE", "01", 0, true},
    {"JANVARIS", "01", 0, true},
    {"JANVIER ", "01", 0, true},
    {"SICHNIA ", "01", 0, true},
    {"JANVARI ", "01", 0, true},
    {"STYCZEN ", "01", 0, true},
    {"STUDZEN ", "01", 0, true},
    {"JANUARA ", "01", 0, true},
    {"IANUARI ", "01", 0, true},
    {"CHAITRA ", "01", 0, true},
    {"JANEIRO ", "01", 0, true},
    {"JANUARI ", "01", 0, true},
    {"JANUARY", "01", 0, true},
    {"JANVIER", "01", 0, true},
    {"LEDEN ", "01", 0, true},
    {"LEDNA ", "01", 0, true},
    {"JANUAR", "01", 0, true},
    {"ENERO ", "01", 0, true},
    {"JANNER ", "01", 0, false},
    {"IANVAR ", "01", 0, false},
    {"JANUARI", "01", 0, false},
    {"GENNAIO", "01", 0, false},
    {"SICHEN ", "01", 0, false},
    {"JANUAR ", "01", 0, false},
    {"JANY ", "01", 0, false},
    {"ENERO", "01", 0, false},
    {"IANV ", "01", 0, false},
    {"OCAK ", "01", 0, false},
    {"GENN ", "01", 0, false},
    {"JANV ", "01", 0, false},
    {"JAN ", "01", 0, false},
    {"MOKKARAKHOM", "01", 1, true},
    {"MAKARAKHOM", "01", 1, true},
    {"I ", "01", 2, false},
    {"FEBRUARJA ", "02", 0, true},
    {"FEVEREIRO ", "02", 0, true},
    {"FEBRUARIE", "02", 0, true},
    {"FEBRUARIS", "02", 0, true},
    {"FEVRALIA ", "02", 0, true},
    {"FEBROUARI", "02", 0, true},
    {"FEVROUARI", "02", 0, true},
    {"HELMIKUU ", "02", 0, true},
    {"FEBRUARI ", "02", 0, true},
    {"FEBRUARY ", "02", 0, true},
    {"FEBRUARA ", "02", 0, true},
    {"LIUTOHO ", "02", 0, true},
    {"FEBRUARY", "02", 0, true},
    {"FEBRUARI", "02", 0, true},
    {"FEBBRAIO", "02", 0, true},
    {"FEVRALA ", "02", 0, true},
    {"FEVRIER ", "02", 0, true},
    {"FABRURI ", "02", 0, true},
    {"VELJACE ", "02", 0, true},
    {"VELJACA ", "02", 0, true},
    {"LIUTAHA ", "02", 0, true},
    {"FEBRUAR ", "02", 0, true},
    {"FEBRERO", "02", 0, true},
    {"FEBRUAR", "02", 0, true},
    {"FEBRAL ", "02", 0, true},
    {"FEVRIER", "02", 0, true},
    {"FEVRAL ", "02", 0, true},
    {"LIUTYI ", "02", 0, true},
    {"LUTEGO ", "02", 0, true},
    {"FEBBR ", "02", 0, true},
    {"SUBAT ", "02", 0, true},
    {"LIUTY ", "02", 0, true},
    {"LUTY ", "02", 0, false},
    {"FEBY ", "02", 0, false},
    {"FEBR ", "02", 0, false},
    {"UNOR ", "02", 0, false},
    {"UNRA ", "02", 0, false},
    {"FEB ", "02", 0, false},
    {"FEV ", "02", 0, false},
    {"KUMPHAPHAN", "02", 1, true},
    {"II ", "02", 2, false},
    {"MAALISKUU ", "03", 0, true},
    {"BEREZNIA ", "03", 0, true},
    {"SAKAVIKA ", "03", 0, true},
    {"MARTIOS ", "03", 0, true},
    {"MARTIOU ", "03", 0, true},
    {"BEREZEN ", "03", 0, true},
    {"SAKAVIK ", "03", 0, true},
    {"BREZNA ", "03", 0, true},
    {"BREZEN ", "03", 0, true},
    {"OZUJKA ", "03", 0, true},
    {"OZUJAK ", "03", 0, true},
    {"MARZEC ", "03", 0, true},
    {"MARCH", "03", 0, true},
    {"MARTA", "03", 0, true},
    {"MART ", "03", 0, true},
    {"MAART", "03", 0, true},
    {"MARS ", "03", 0, true},
    {"MARCH ", "03", 0, false},
    {"MARTA ", "03", 0, false},
    {"MARTIE", "03", 0, false},
    {"MARZO ", "03", 0, false},
    {"MARTS ", "03", 0, false},
    {"MAREC ", "03", 0, false},
    {"MARCA ", "03", 0, false},
    {"MARCO ", "03", 0, false},
    {"MARZ ", "03", 0, false},
    {"MARZO", "03", 0, false},
    {"MAR ", "03", 0, false},
    {"MARZ", "03", 0, false},
    {"MR ", "03", 0, false},
    {"MINAKHOM", "03", 1, true},
    {"III ", "03", 2, false},
    {"KRASAVIKA ", "04", 0, true},
    {"HUHTIKUU ", "04", 0, true},
    {"KWIETNIA ", "04", 0, true},
    {"KWIECIEN ", "04", 0, true},
    {"KRASAVIK ", "04", 0, true},
    {"APRELIA ", "04", 0, true},
    {"APRILIS ", "04", 0, true},
    {"TRAVNJA ", "04", 0, true},
    {"APRILIOS", "04", 0, true},
    {"APRILIOU", "04", 0, true},
    {"KVITNIA ", "04", 0, true},
    {"TRAVANJ ", "04", 0, true},
    {"KRASAVIK", "04", 0, true},
    {"TRAVANJ", "04", 0, true},
    {"TRAVNJA", "04", 0, true},
    {"APRIL ", "04", 0, true},
    {"AVRIL ", "04", 0, true},
    {"APREL ", "04", 0, true},
    {"APRILE", "04", 0, true},
    {"NISAN ", "04", 0, true},
    {"DUBEN ", "04", 0, true},
    {"DUBNA ", "04", 0, true},
    {"ABRIL ", "04", 0, true},
    {"APRIL", "04", 0, true},
    {"ABRIL", "04", 0, true},
    {"AVRIL", "04", 0, true},
    {"APRILE ", "04", 0, false},
    {"APRILA ", "04", 0, false},
    {"APRILIE", "04", 0, false},
    {"KVITEN ", "04", 0, false},
    {"APR ", "04", 0, false},
    {"ABR ", "04", 0, false},
    {"MESAYON", "04", 1, true},
    {"IV ", "04", 2, false},
    {"TOUKOKUU ", "05", 0, true},
    {"TRAVNIA ", "05", 0, true},
    {"SVIBNJA ", "05", 0, true},
    {"SVIBANJ ", "05", 0, true},
    {"MAYIS ", "05", 0, true},
    {"MAIJS ", "05", 0, true},
    {"MAIOS ", "05", 0, true},
    {"MAIOU ", "05", 0, true},
    {"MAYO ", "05", 0, true},
    {"MAGG ", "05", 0, true},
    {"MAIA ", "05", 0, true},
    {"MAJA ", "05", 0, true},
    {"MAY", "05", 0, true},
    {"MAI", "05", 0, true},
    {"MAGGIO ", "05", 0, false},
    {"KVETEN ", "05", 0, false},
    {"KVETNA ", "05", 0, false},
    {"TRAVEN ", "05", 0, false},
    {"MAIO ", "05", 0, false},
    {"MAY ", "05", 0, false},
    {"MAI ", "05", 0, false},
    {"MEI ", "05", 0, false},
    {"MAJ ", "05", 0, false},
    {"PHRUETSAPHAKHOM", "05", 1, true},
    {"PHRUTSAPHAKHOM", "05", 1, true},
    {"V ", "05", 2, false},
    {"CHERVENIA ", "06", 0, true},
    {"CHERVNIA ", "06", 0, true},
    {"CZERWIEC ", "06", 0, true},
    {"KESAKUU ", "06", 0, true},
    {"HAZIRAN ", "06", 0, true},
    {"IOUNIOS ", "06", 0, true},
    {"IOUNIOU ", "06", 0, true},
    {"CHERVEN ", "06", 0, true},
    {"CZERWCA ", "06", 0, true},
    {"IIUNIA", "06", 0, true},
    {"JUNIO ", "06", 0, true},
    {"GIUGNO", "06", 0, true},
    {"JUNIJ ", "06", 0, true},
    {"JUNHO ", "06", 0, true},
    {"JUNE", "06", 0, true},
    {"JUIN", "06", 0, true},
    {"JUNI", "06", 0, true},
    {"JUNIUS ", "06", 0, false},
    {"JUNIJS ", "06", 0, false},
    {"CERVEN ", "06", 0, false},
    {"CERVNA ", "06", 0, false},
    {"IIUNIA ", "06", 0, false},
    {"LIPNJA ", "06", 0, false},
    {"LIPANJ ", "06", 0, false},
    {"JUNIJA ", "06", 0, false},
    {"JUNE ", "06", 0, false},
    {"JUIN ", "06", 0, false},
    {"JUNI ", "06", 0, false},
    {"IION ", "06", 0, false},
    {"IUNIE", "06", 0, false},
    {"IIUN ", "06", 0, false},
    {"JUNA ", "06", 0, false},
    {"IUNI ", "06", 0, false},
    {"JUN ", "06", 0, false},
    {"JE ", "06", 0, false},
    {"MITHUNAYON", "06", 1, true},
    {"MITHUNAVON", "06", 1, true},
    {"VI ", "06", 2, false},
    {"CERVENEC ", "07", 0, true},
    {"CERVENCE ", "07", 0, true},
    {"HEINAKUU ", "07", 0, true},
    {"JUILLET ", "07", 0, true},
    {"IOULIOS ", "07", 0, true},
    {"IOULIOU ", "07", 0, true},
    {"LIPENIA ", "07", 0, true},
    {"JULIO ", "07", 0, true},
    {"LUGLIO", "07", 0, true},
    {"JULIJA", "07", 0, true},
    {"LYPEN ", "07", 0, true},
    {"LIPEN ", "07", 0, true},
    {"LIPCA ", "07", 0, true},
    {"JULIJ ", "07", 0, true},
    {"JULHO ", "07", 0, true},
    {"JULY", "07", 0, true},
    {"JULI", "07", 0, true},
    {"JUILLET", "07", 0, false},
    {"TEMMUZ ", "07", 0, false},
    {"JULIJS ", "07", 0, false},
    {"IIULIA ", "07", 0, false},
    {"LYPNIA ", "07", 0, false},
    {"SRPNJA ", "07", 0, false},
    {"SRPANJ ", "07", 0, false},
    {"LIPIEC ", "07", 0, false},
    {"JULIJA ", "07", 0, false},
    {"JULY ", "07", 0, false},
    {"JULI ", "07", 0, false},
    {"IIOL ", "07", 0, false},
    {"IULIE", "07", 0, false},
    {"IIUL ", "07", 0, false},
    {"JULA ", "07", 0, false},
    {"IULI ", "07", 0, false},
    {"JUL ", "07", 0, false},
    {"JL ", "07", 0, false},
    {"KARAKKADAKHOM", "07", 1, true},
    {"KARAKADAKHOM", "07", 1, true},
    {"VII ", "07", 2, false},
    {"AUGOUSTOS ", "08", 0, true},
    {"AUGUSTOU ", "08", 0, true},
    {"ZHNIUNIA ", "08", 0, true},
    {"SIERPNIA ", "08", 0, true},
    {"SIERPIEN ", "08", 0, true},
    {"KOLOVOZA ", "08", 0, true},
    {"AGUSTOS ", "08", 0, true},
    {"AUGUSTS ", "08", 0, true},
    {"AVGUSTA ", "08", 0, true},
    {"AUGUSTA ", "08", 0, true},
    {"AUGUSTI ", "08", 0, true},
    {"SERPNIA ", "08", 0, true},
    {"ZHNIVEN ", "08", 0, true},
    {"KOLOVOZ ", "08", 0, true},
    {"AUGUST", "08", 0, true},
    {"AGOSTO", "08", 0, true},
    {"SRPEN ", "08", 0, true},
    {"SRPNA ", "08", 0, true},
    {"AGOSTO ", "08", 0, false},
    {"AVGUST ", "08", 0, false},
    {"SERPEN ", "08", 0, false},
    {"AUGUST ", "08", 0, false},
    {"ELOKUU ", "08", 0, false},
    {"AOUT ", "08", 0, false},
    {"AUG ", "08", 0, false},
    {"AVG ", "08", 0, false},
    {"SINGHAKHOM", "08", 1, true},
    {"VIII ", "08", 2, false},
    {"SEPTIEMBRE", "09", 0, true},
    {"SEPTEMBRIE", "09", 0, true},
    {"SEPTEMBRIS", "09", 0, true},
    {"SEPTEMVRI ", "09", 0, true},
    {"SEPTEMBRA ", "09", 0, true},
    {"SEPTEMBAR ", "09", 0, true},
    {"SEPTEMBRIO", "09", 0, true},
    {"SEPTEMVRIO", "09", 0, true},
    {"SENTIABRIA", "09", 0, true},
    {"SEPTEMBER", "09", 0, true},
    {"SENTIABR ", "09", 0, true},
    {"SEPTEMBRE", "09", 0, true},
    {"SETTEMBRE", "09", 0, true},
    {"SETEMBRO ", "09", 0, true},
    {"VERESNIA ", "09", 0, true},
    {"WRZESNIA ", "09", 0, true},
    {"WRZESIEN ", "09", 0, true},
    {"VERASNIA ", "09", 0, true},
    {"VERESEN ", "09", 0, true},
    {"VERASEN ", "09", 0, true},
    {"SYYSKUU ", "09", 0, true},
    {"WRZESNIA", "09", 0, true},
    {"EYLUL ", "09", 0, true},
    {"RUJNA ", "09", 0, true},
    {"RUJAN ", "09", 0, true},
    {"SEPT ", "09", 0, false},
    // "CENT " is no month: it stands for a century.
    {"SETT ", "09", 0, false},
    {"ZARI ", "09", 0, false},
    {"SEP ", "09", 0, false},
    {"SET ", "09", 0, false},
    {"KANYAYON", "09", 1, true},
    {"IX ", "09", 2, false},
    {"PAZDZIERNI", "10", 0, true},
    {"KASTRYCHNI", "10", 0, true},
    {"OKTIABRIA ", "10", 0, true},
    {"OKTOBRIOS ", "10", 0, true},
    {"OKTOBRIOU ", "10", 0, true},
    {"OKTOVRIOS ", "10", 0, true},
    {"OKTOVRIOU ", "10", 0, true},
    {"OCTOMBRIE", "10", 0, true},
    {"OKTOBRIS ", "10", 0, true},
    {"ZHOVTNIA ", "10", 0, true},
    {"OKTOMVRI ", "10", 0, true},
    {"ZHOVTEN ", "10", 0, true},
    {"OKTOBRA ", "10", 0, true},
    {"OKTOBER ", "10", 0, true},
    {"OUTUBRO ", "10", 0, true},
    {"LOKAKUU ", "10", 0, true},
    {"OCTOBRE ", "10", 0, true},
    {"OCTUBRE ", "10", 0, true},
    {"OKTIABR ", "10", 0, true},
    {"OKTOBAR ", "10", 0, true},
    {"OCTOBER", "10", 0, true},
    {"OKTOBER", "10", 0, true},
    {"OCTOBRE", "10", 0, true},
    {"OTTOBRE", "10", 0, true},
    {"RIJEN ", "10", 0, true},
    {"RIJNA ", "10", 0, true},
    {"EKIM ", "10", 0, false},
    {"OCT ", "10", 0, false},
    {"OKT ", "10", 0, false},
    {"OTT ", "10", 0, false},
    {"TULAKHOM", "10", 1, true},
    {"X ", "10", 2, false},
    {"LISTOPADA ", "11", 0, true},
    {"NOEMBRIOS ", "11", 0, true},
    {"NOEMBRIOU ", "11", 0, true},
    {"LISTOPADU ", "11", 0, true},
    {"LYSTOPADA ", "11", 0, true},
    {"LISTAPADA ", "11", 0, true},
    {"MARRASKUU ", "11", 0, true},
    {"LISTOPAD ", "11", 0, true},
    {"NOVEMBRE ", "11", 0, true},
    {"NOIABRIA ", "11", 0, true},
    {"LYSTOPAD ", "11", 0, true},
    {"STUDENOG ", "11", 0, true},
    {"NOVEMBRA ", "11", 0, true},
    {"NOVEMBAR ", "11", 0, true},
    {"NOVEMBER ", "11", 0, true},
    {"NOVIEMBRE", "11", 0, true},
    {"NOIEMBRIE", "11", 0, true},
    {"NOVEMBRIS", "11", 0, true},
    {"LISTOPADU", "11", 0, true},
    {"LYSTOPADA", "11", 0, true},
    {"LISTAPAD ", "11", 0, true},
    {"NOVEMBRO ", "11", 0, true},
    {"NOVEMBER", "11", 0, true},
    {"NOVEMBRE", "11", 0, true},
    {"NOVEMBRO", "11", 0, true},
    // The misspelt "NOVEMEBR" is left out; "NOVEMBER" is listed above.
    {"STUDENOG", "11", 0, true},
    {"NOEMVRI ", "11", 0, true},
    {"STUDENI ", "11", 0, true},
    {"KASIM ", "11", 0, true},
    {"NOIABR ", "11", 0, false},
    {"NOV ", "11", 0, false},
    {"PHRUTSACHIKKAYON", "11", 1, true},
    {"PHRUETSACHIKAYON", "11", 1, true},
    {"PHRUTSACHIKAYON", "11", 1, true},
    {"XI ", "11", 2, false},
    {"DEKEMBRIOS", "12", 0, true},
    {"DEKEMBRIOU", "12", 0, true},
    {"DECEMBRIE", "12", 0, true},
    {"DECEMBRE ", "12", 0, true},
    {"DICIEMBRE", "12", 0, true},
    {"DECEMBRIS", "12", 0, true},
    {"PROSINEC ", "12", 0, true},
    {"PROSINCE ", "12", 0, true},
    {"DEKABRIA ", "12", 0, true},
    {"DEZEMBRO ", "12", 0, true},
    {"SNEZHNIA ", "12", 0, true},
    {"PROSINCA ", "12", 0, true},
    {"PROSINAC ", "12", 0, true},
    {"GRUDZIEN ", "12", 0, true},
    {"DEKEMVRI ", "12", 0, true},
    {"DECEMBRA ", "12", 0, true},
    {"DECEMBAR ", "12", 0, true},
    {"DECEMBER ", "12", 0, true},
    {"DISIMBIR ", "12", 0, true},
    {"DESEMBER ", "12", 0, true},
    {"JOULUKUU ", "12", 0, true},
    {"DECEMBER", "12", 0, true},
    {"DEZEMBER", "12", 0, true},
    {"DECEMBRE", "12", 0, true},
    {"DICEMBRE", "12", 0, true},
    {"PROSINCA", "12", 0, true},
    {"PROSINAC", "12", 0, true},
    {"HRUDNIA ", "12", 0, true},
    {"SNEZHAN ", "12", 0, true},
    {"GRUDNIA ", "12", 0, true},
    {"DEKABR ", "12", 0, false},
    {"ARALIK ", "12", 0, false},
    {"HRUDEN ", "12", 0, false},
    {"DEC ", "12", 0, false},
    {"DEZ ", "12", 0, false},
    {"DIC ", "12", 0, false},
    {"DEK ", "12", 0, false},
    {"THANWAKHOM", "12", 1, true},
    {"XII ", "12", 2, false},
    {"AGRAHAYANA", "01", 3, false},
    {"BHADRAPADA", "01", 3, false},
    {"MARGASIRSA", "01", 3, false},
    {"PROSTHAPAD", "01", 3, false},
    {"VAISAKHA ", "01", 3, false},
    {"PHALGUNA ", "01", 3, false},
    {"BAISHAKH ", "01", 3, false},
    {"ASVAYUJA ", "01", 3, false},
    {"JYESTHA ", "01", 3, false},
    {"SRAVANA ", "01", 3, false},
    {"ASHVINA ", "01", 3, false},
    {"KARTIKA ", "01", 3, false},
    {"SHRAWAN ", "01", 3, false},
    {"MANGSIR ", "01", 3, false},
    {"ASHVINI ", "01", 3, false},
    {"ASADHA ", "01", 3, false},
    {"CAITRA ", "01", 3, false},
    {"JESTHA ", "01", 3, false},
    {"ASHADH ", "01", 3, false},
    {"BHADRA ", "01", 3, false},
    {"ASHWIN ", "01", 3, false},
    {"KARTIK ", "01", 3, false},
    {"ASVINA ", "01", 3, false},
    {"FALGUN ", "01", 3, false},
    {"PHAGUN ", "01", 3, false},
    {"ASOJA ", "01", 3, false},
    {"PANSA ", "01", 3, false},
    {"MAGHA ", "01", 3, false},
    {"POUSH ", "01", 3, false},
    {"MAGH ", "01", 3, false},
};

}  // namespace

// Together with MonthFormsEnd this gives the table to code outside this file, since kMonthForms
// sits in an unnamed namespace. The range is half open and runs in table order, grouped by kind
// and month rather than sorted by length, so a caller that walks it and stops at the first hit may
// get a shorter form than MonthFormAtStart would.
const MonthForm* MonthFormsBegin() { return std::begin(kMonthForms); }
// Points one past the last form; it marks the end of the walk and must not be read through.
const MonthForm* MonthFormsEnd() { return std::end(kMonthForms); }

namespace {

// Length of the longest names in the table, such as "PHRUETSACHIKAYON" with 16 letters. It also
// sizes the array of length buckets, so a longer name added to the table needs a higher value
// here, or the index leaves it out and MonthFormAtStart never finds it.
constexpr size_t kLongestForm = 16;

// The forms of each length in table order: the longest form that the text begins with
// wins, and of forms of one length the first in the table.
using FormsByLength = std::array<std::vector<const MonthForm*>, kLongestForm + 1>;

// Sorts the table into buckets by length, once, on the first call; later calls return the same
// object. The buckets hold pointers into kMonthForms, which lives as long as the program, so the
// pointers handed on by MonthFormAtStart stay valid too.
const FormsByLength& MonthFormsByLength() {
    static const FormsByLength byLength = [] {
        FormsByLength forms;
        for (const MonthForm& form : kMonthForms) {
            // The trailing blank counts: "MAY " goes into bucket 4 and "MAY" into bucket 3, so the
            // form with the blank is tried first.
            const size_t length = std::char_traits<char>::length(form.text);
            // The test keeps the index within the array, whose last bucket is kLongestForm.
            // Appending keeps table order inside a bucket.
            if (length <= kLongestForm) forms[length].push_back(&form);
        }
        return forms;
    }();
    return byLength;
}

// Characters a match consumes, where that differs from the form's length.
long ResumeLength(const std::string& form, const std::string& text) {
    // These forms resume one character beyond their ten letters. For "SEPTEMBRIO" that is the last
    // letter of SEPTEMBRIOS or SEPTEMBRIOU; with a plain 10 the reader would stop on that letter
    // and reject the name. For "SENTIABRIA", "DEKEMBRIOS" and "DEKEMBRIOU", which are whole words,
    // it is the blank that follows.
    if (form == "PROSTHAPAD" || form == "SEPTEMBRIO" || form == "SEPTEMVRIO" || form == "SENTIABRIA" ||
        form == "DEKEMBRIOS" || form == "DEKEMBRIOU")
        return 11;
    // The form has ten letters and the word goes on with K or KA. In "PAZDZIERNIKA 1920" positions
    // 11 and 12 are "KA", so 12 characters are consumed; in "PAZDZIERNIK 1920" position 11 is "K"
    // and 12 is the blank, so 11 are.
    if (form == "PAZDZIERNI" || form == "KASTRYCHNI") return Mid(text, 11, 2) == "KA" ? 12 : 11;
    // The forms "KRASAVIK " and "KRASAVIKA " are longer and win when a blank follows the word.
    // This one is left for texts such as "KRASAVIKA1920", where the ninth character is the ending
    // and the digits start at position 10.
    if (form == "KRASAVIK") return 9;
    return static_cast<long>(form.size());
}

}  // namespace

// Returns the table entry whose text is the longest prefix of the given text, or nullptr. The
// comparison is exact, so the text must already be in the upper-case form without diacritics.
// "MAYO 5" yields "MAYO " and not "MAY"; a bare "JAN" yields nullptr, because that abbreviation is
// listed only with its blank. A hit says nothing about what follows the name: "MAYOR" still yields
// "MAY", and it is the parser below that turns it down.
const MonthForm* MonthFormAtStart(const std::string& text) {
    const FormsByLength& byLength = MonthFormsByLength();
    // Starting no higher than the text's own length skips forms that cannot fit. Stopping at 2
    // matches the shortest forms, such as "V ", and keeps the unsigned counter from passing below
    // zero; a text of fewer than two characters skips the loop and gives nullptr.
    for (size_t length = std::min<size_t>(kLongestForm, text.size()); length >= 2; --length) {
        // Two forms of one length can both match only if they are spelled alike, so table order
        // decides between duplicates and nothing else.
        for (const MonthForm* form : byLength[length])
            if (text.compare(0, length, form->text) == 0) return form;
    }
    return nullptr;
}

// Reads a month name off the front of text. On success month holds two digits and text what
// follows the name; numericRest is filled only when the tail check below meets a digit. On failure
// text is unchanged. month is left as it was when no form matches or a Roman numeral is refused,
// but is emptied when the tail check fails, so callers should rely on the return value.
bool Field670Parser::ParseAuthority670_PersonalDates_MonthName(std::string& text, std::string& month,
                                                               std::string& numericRest, bool allowRomanNumerals) {
    // Cleared ahead of the early returns, so that neither a Roman numeral nor a numeric rest from
    // an earlier call outlives a call that finds nothing.
    CurrentRomanMonth.clear();
    numericRest.clear();
    if (text.empty()) return false;
    const MonthForm* winner = MonthFormAtStart(text);
    if (!winner) return false;
    // Refused before month or any member for the month kind is set, so a text like "V 1920" leaves
    // those alone when numerals are not wanted.
    if (winner->kind == 2 && !allowRomanNumerals) return false;
    const std::string formText = winner->text;
    month = winner->month;
    // The same word names October in Croatian and November in Polish and Czech, so the meeting
    // place decides. Only the two spellings tested here depend on it; "LISTOPADU " and the others
    // keep the "11" of the table.
    if (formText == "LISTOPADA " || formText == "LISTOPAD ")
        month = Holds(MeetingPlaceText, "CROATIA") ? "10" : "11";
    // An ordinary month does not reset CurrentMonthKind to 0; the value of an earlier call stays.
    // The counter rises with each setting, even when the same kind is set again. For Indian months
    // the kind is what tells their "01" from a real January.
    if (winner->kind != 0) {
        CurrentMonthKind = winner->kind;
        ++monthKindSettings_;
    }
    // Keeps the numeral itself without its blank: "VIII " is stored as "VIII", while month holds
    // "08".
    if (winner->kind == 2) CurrentRomanMonth = TrimBlanks(formText);

    // Positions count from 1, as Mid does, so this is the first character after the consumed part:
    // for "MAY 5 1920" the form "MAY " takes 4 characters and position is 5, on the "5".
    long position = ResumeLength(formText, text) + 1;
    // Forms without the check flag are accepted whatever follows. "MAY 5 1920" leaves "5 1920" in
    // text, and numericRest stays empty although digits follow.
    if (!winner->check) {
        text = TrimBlanks(Mid(text, position));
        return true;
    }
    const long length = Len(text);
    // Decides whether the name really ends here, by looking for a digit, a blank or the end of the
    // text. "JANUARY 5 1920" passes, while "MAYOR 1920" matches "MAY" and then fails on the "O".
    // The passes that go round again move position on by 4 or 6, so the loop ends.
    while (true) {
        // Skips one blank per pass: the one after a form listed without it, or the one after an
        // era marker. A second blank in a row is met further down and ends the check with success.
        if (Mid(text, position, 1) == " ") ++position;
        // Reaching the last character counts as success without looking at it: "MAY5" returns true
        // with "5" in text and numericRest empty. Past this line a character exists at position,
        // which the c[0] below depends on.
        if (position >= length) break;
        const std::string c = Mid(text, position, 1);
        if (c == " ") break;
        if (IsDigit(c[0])) {
            // Takes the whole remainder from the first digit, not just the digits: "JANUARY 5 1920
            // ROME" gives "5 1920 ROME". text ends up with the same value after the loop.
            numericRest = TrimBlanks(Mid(text, position));
            break;
        }
        // An era marker may stand between a name and its year. In "MINAKHOM PHO SO 2500" position
        // goes from 10 to 16, the next pass skips the blank, and "2500" is found at 17. The marker
        // is accepted after any checked form, not just the Thai ones.
        if (Mid(text, position, 6) == "PHO SO") {
            position += 6;
            continue;
        }
        // This marker includes its closing blank, so in "MINAKHOM B E 2500" position goes from 10
        // straight to the "2" at 14.
        if (Mid(text, position, 4) == "B E ") {
            position += 4;
            continue;
        }
        // Something else follows, so the match was only the start of another word or of a text
        // that is no date. month was already filled above and has to be emptied again; text has
        // not been touched yet.
        month.clear();
        return false;
    }
    text = TrimBlanks(Mid(text, position));
    return true;
}

// Tells whether a single word is a month, Roman numerals included. tail is appended first and must
// not be null: with a blank as tail, "JAN" becomes "JAN " and matches a form that the bare word
// would miss. The test goes through the parser, so it also clears or sets CurrentRomanMonth and
// may change CurrentMonthKind and its counter.
bool Field670Parser::WordIsMonth(const std::string& word, std::string& month, const char* tail) {
    // The parser shortens the text it is given, so it works on a copy and word stays whole; what
    // remains after the name is dropped.
    std::string text = word + tail;
    std::string rest;
    // Needed because the parser leaves month alone when no form matches; without it a caller's old
    // value would survive a negative answer.
    month.clear();
    return ParseAuthority670_PersonalDates_MonthName(text, month, rest, true);
}
