// The built-in texts of the options: the 678 word lists and the defaults of the text
// options that are too long to stand in the option table.

#include "settings/option_defaults.h"

namespace PellworthClassCode {

// The two lists are one list of the words that name a kind of body; the first word's list
// also holds COLLEGE and UNIVERSITY, which begin a body's name but do not end one.
#define DARO_BODY_WORDS_TO_COLLECTIVE                                                           \
    "ABBEY ACADEMY ADMINISTRATION ADMIRALTY AGENCY AIRPORT ALLIANCE ARCHIVE ARMY ASSOCIATION "  \
    "ATHENAEUM BALLET BAND BANK BOARD BRANCH BUREAU CAMPAIGN CAMPUS CENTER CENTRE CHAPTER "     \
    "CHOIR CHORALE CHURCH CLUB CO COLLECTION COLLECTIVE "
#define DARO_BODY_WORDS_TO_UNION                                                                \
    "COMMAND COMMISSION COMMITTEE "                                                             \
    "COMMUNITY COMPANY CONFERENCE CONGRESS CONSERVANCY CONSERVATORIUM CONSERVATORY CONSORT "    \
    "CONSORTIUM CONSTABULARY CONVENTION CORPORATION CORPS COUNCIL COURT DEPARTMENT DISTRICT "    \
    "DIVISION ENSEMBLE ESTABLISHMENT FEDERATION FELLOWSHIP FESTIVAL FORCE FORUM FOUNDATION "    \
    "FUND GALLERY GARDEN GARDENS GROUP GUARD GUARDS GUILD HOSPITAL INSTITUTE INSTITUTION "      \
    "LABORATORY LEGISLATURE LIBRARY MONASTERY MOVEMENT MUSEUM NAVY NETWORK OBSERVATORY OFFICE " \
    "ORCHESTRA ORDER ORDER ORGANISATION ORGANIZATION PARLIAMENT PARTY PHILHARMONIC PLANETARIUM " \
    "POLICE PRESS PROGRAM PROGRAMME PROJECT QUINTET RAILROAD RAILWAY REGIMENT SECRETARIAT "     \
    "SECTION SEMINARY SENATE SERVICE SOCIETY STAFF SURVEY SYMPHONY SYNOD SYSTEM TEAM THEATER "  \
    "THEATRE TRUST UNION "

const char* const kGenerate678WordListA =
    DARO_BODY_WORDS_TO_COLLECTIVE "COLLEGE " DARO_BODY_WORDS_TO_UNION "UNIVERSITY WORKSHOP";
const char* const kGenerate678WordListB = DARO_BODY_WORDS_TO_COLLECTIVE DARO_BODY_WORDS_TO_UNION "WORKSHOP";

#undef DARO_BODY_WORDS_TO_COLLECTIVE
#undef DARO_BODY_WORDS_TO_UNION

const char* const kMeshSearchingPrefixDefault = "https://id.nlm.nih.gov";
// The program names itself to the MeSH service rather than passing for a browser.
const char* const kMeshUserAgentDefault = "DaroridudAvirad (MARC authority records)";
const char* const kDefaultIndicatorsForNewFieldsDefault =
    "100:1# 110:2# 111:2# 130:#0 150:## 151:## 400:1# 410:2# 411:2# 430:#0 450:## 451:## "
    "500:1# 510:2# 511:2# 530:#0 550:## 551:##";
const char* const kVerificationTagsDefault = "336 368 370 372 373 374 376 380 381 385 386 388";
const char* const kFieldsForSubfield2Default =
    "024 043 046 336 368 370 372 373 374 376 377 380 382 383 385 386 388";

}  // namespace PellworthClassCode
