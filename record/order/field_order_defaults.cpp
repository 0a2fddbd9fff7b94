// Hand-kept tables, no generator: the program's built-in field and subfield orders.
#include "record/order/field_order_defaults.h"

namespace FieldOrderDefaults {

namespace {

// Subfield orders.
const DefaultPattern kAuthorityPatterns[] = {
    {"az", "010"},
    {"6a", "014"},
    {"az2", "016"},
    {"6{#acz}", "020"},
    {"6{#ayz}", "022"},
    {"6az", "035 073"},
    // The format sets no order in 040 beyond $a and $b: LC writes $e before $c in RDA
    // records and $e or $f after $c in others.
    {"6ab{#cdef}", "040"},
    {"abc", "045"},
    {"6{#abd}5", "050 060"},
    {"ab", "052"},
    {"abcd", "053"},
    {"6abd5", "055"},
    {"{abc}", "066"},
    {"6{#abd}", "070"},
    {"6ax2", "072"},
    {"6{#abd}25", "082"},
    {"6{#abcz}25", "083"},
    {"6{#adz}25", "086"},
    {"6{abc}", "087"},
    {"6a{#qbcdek}{u4}{!tkfghlmnoprs}{#vxyz}", "100"},
    {"6a{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}", "110"},
    {"6a{#bqdceng}{u4}{!tnfhklps}{#vxyz}", "111"},
    {"6a{#nplfksdhmorgt}{#vxyz}", "130"},
    {"6a{#vxyz}", "150 151 155"},
    {"6{^xvyz}", "180"},
    {"6{^zvxy}", "181"},
    {"6{^yvxz}", "182"},
    // Form subdivisions are 185, 485, 585 and 785.
    {"6{^vxyz}", "185"},
    // $i (relationship designator, reference instruction) comes after $w, before $a.
    {"6wia{#qbcdek}{u4}{!tkfghlmnoprs}{#vxyz}", "400 500"},
    {"{6}{w}{i}{a}{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}", "410"},
    {"6wia{#bqdceng}{u4}{!tnfhklps}{#vxyz}", "411 511"},
    {"6wia{#nplfksdhmorgt}{#vxyz}", "430 530"},
    {"6wia{#vxyz}", "450 451 455 550 551 555"},
    {"6wi{^xvyz}", "480 580"},
    {"6wi{^zvxy}", "481 581"},
    {"6wi{^yvxz}", "482 582"},
    {"6wi{^vxyz}", "485 585"},
    {"6wia{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}", "510"},
    {"68wia{#qbcdek}{u4}{!tkfghlmnoprs}{#vxyz}205", "700"},
    {"68wia{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}205", "710"},
    {"68wia{#bqdceng}{u4}{!tnfhklps}{#vxyz}205", "711"},
    {"68wia{#nplfksdhmorgt}{#vxyz}205", "730"},
    {"68wia{#vxyz}205", "750 751 755"},
    {"68wi{^xvyz}205", "780"},
    {"68wi{^zvxy}205", "781"},
    {"68wi{^yvxz}205", "782"},
    {"68wi{^vxyz}205", "785"},
    {"6{#ai}25", "788"},
};

const DefaultPattern kBibliographicPatterns[] = {
    {"abz", "010"},
    {"6a{#bcdef}", "013"},
    {"6a", "015 254 256 257 306 502 508 511 515 516 522 525 538 547 550 567 580 653"},
    {"az2", "016"},
    {"6ab", "017 028 032 036 222 250 307 310 321 504 507 513 545"},
    {"6{^abcz}", "020"},
    {"6{^ayz}", "022"},
    {"6{^acdz}2", "024"},
    {"6az", "027 030 035 088 362 556"},
    {"63{^abc}", "033"},
    {"6a{#bcdefghjkmnpst}", "034"},
    {"6a{#bcfgn}", "037"},
    {"6ab{#cde}", "040"},
    {"6a{#bcdefgh}", "041 536"},
    {"6ab2", "043 084 210"},
    {"6abc2", "044"},
    {"6abc", "045 753"},
    {"6abcde", "046"},
    {"ab", "048"},
    {"3{#ab}", "050"},
    {"abc", "051"},
    {"6abd2", "052"},
    {"ab2", "055"},
    {"{#ab}", "060 070"},
    {"{#abc}", "061 071"},
    {"{abc}", "066"},
    {"6ax2", "072"},
    {"az", "074"},
    {"6abx2", "080"},
    {"{^ab}2", "082"},
    {"6az2", "086"},
    {"6a{#bcdgq}{eu4}{!tfgklnp}", "100"},
    {"6a{#bcdgkn}{eu4}{!tdfghlkmnoprs}", "110"},
    {"6a{#bcdegnq}{u4}{!tfhklnps}", "111"},
    {"6a{#dfghklmnoprst}", "130"},
    {"6a{#dfghklmnoprs}", "240 243"},
    {"6a{#bchnpy}", "242"},
    {"6a{#bcfghknps}", "245"},
    {"6{i}{!abfghnp}5", "246"},
    {"6a{#bfghnpx}", "247"},
    {"6abcdefg", "255"},
    {"63{#abcdefg}", "260"},
    {"6{#abdef}", "261"},
    {"6{#abckl}", "262"},
    {"63{#abc}", "264 351"},
    {"6{#abcdefghijklmnpqrz}4", "270"},
    {"63{#abcefg}", "300"},
    {"63{#abcdefhi}", "340"},
    {"6{#abcdefghijklmnopqrstuvw}2", "342"},
    {"6{#abcdefghi}", "343"},
    {"6{#abcdefgi}", "352"},
    {"6{#abcdefghj}", "355"},
    {"6{#abcg}", "357"},
    {"6a{#qbcdek}{u4}{!tkfghlmnoprs}{#vx}", "400"},
    {"6a{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vx}", "410"},
    {"6a{#bqdceng}{u4}{!tnfhklps}{#vx}", "411"},
    {"6a{#np}{#xv}", "440"},
    {"63{^alvx}", "490"},
    {"63a5", "500 561 585"},
    {"6a5", "501"},
    {"6{#agrt}", "505"},
    {"63a{#bcde}5", "506"},
    {"63a{#bcx}", "510"},
    {"6a{#bcdefghijkm}", "514"},
    {"63a", "518 586"},
    {"63ab", "520 521 546"},
    {"63a2", "524"},
    {"6{i}{#abcdxz}5", "526"},
    {"63abcd", "530"},
    {"63a{#bcdefmn}7", "533"},
    {"63p{#atbmceflnzxk}", "534"},
    {"63a{#bcdg}", "535"},
    {"63abcd5", "540"},
    {"63{#abcdefhno}5", "541"},
    {"63{#abcden}", "544"},
    {"6a{#bcdefghijklmnop}", "551"},
    {"63a{#bcd}", "555"},
    {"63{#abcde}5", "562"},
    {"63a{#bcde}", "565"},
    {"63az", "581"},
    {"63a{#bcdefhijklnoxz}5", "583"},
    {"63ab5", "584"},
    {"63a{#bcdgq}{eu4}{!tfgklmnoprs}{#vxyz}20", "600"},
    {"63a{#bcdgkn}{eu4}{!tfhldgknmoprs}{#vxyz}2", "610"},
    {"63a{#bqdceng}{u4}{!tnfhklps}{#vxyz}2", "611"},
    {"63a{#nplfksdhmorgt}{#vxyz}2", "630"},
    {"63a{#bcde}{#vxyz}2", "650"},
    {"63a{#vxyz}2", "651 657"},
    {"{#abcvyz}23", "654"},
    {"63a{#bc}{#vxyz}25", "655"},
    {"63ak{#vxyz}2", "656"},
    {"6a{#bcd}2", "658"},
    {"63ia{#qbcdek}{u4}{!tkfghlmnoprsx}5", "700"},
    {"63ia{#bcdgkn}{eu4}{!tfhldgknmoprsx}5", "710"},
    {"63ia{#bqdceng}{u4}{!tnfhklpsx}5", "711"},
    {"6a{e4}", "720"},
    {"63ia{#nplfksdhmorgtx}5", "730"},
    {"6a{#hnp}5", "740"},
    {"6abcd", "752"},
    {"6a2", "754"},
    {"67{#abcdghimnostwxy}", "760 762"},
    {"67{#abcdghikmnorstuwxyz}", "765 767 770 772 774 776 780 785 787"},
    {"673{#abdghikmnoprstuwxyz}", "773"},
    {"67{#abcdefghikmnorstuwxyz}", "775"},
    {"67{#abcdghikmnostwxy}", "777"},
    {"67{#abcdghijkmnorstuvwxyz}", "786"},
    {"6a{#qbcdek}{u4}{!tkfghlmnoprs}v", "800"},
    {"6a{#bcdgkn}{eu4}{!tfhldgknmoprs}v", "810"},
    {"6a{#bqdceng}{u4}{!tnfhklps}v", "811"},
    {"63a{#nplfksdhmorgt}vx", "830"},
    {"9{638}{abcdefghijklmnouvwxyz}", "891"},
};

const DefaultPattern kSinglePattern[] = {
    {"{#abcdefghijklmnopqrstuvwxyz0123456789}", "999"},
};

// Field orders.
const DefaultRule kAuthorityRules[] = {
    {"001", "009", kMethodTag},       {"010", "099", kMethodTag},
    {"100", "199", kMethodTag},       {"200", "399", kMethodTag},
    {"400", "499", kMethodReference}, {"500", "589", kMethodReference},
    {"590", "599", kMethodTag},       {"600", "669", kMethodTag},
    {"670", "670", kMethodGeneric},   {"671", "699", kMethodTag},
    {"700", "799", kMethodTag},       {"800", "999", kMethodTag},
    {"880", "880", kMethodPaired},
};
const DefaultRule kBibliographicRules[] = {
    {"001", "009", kMethodTag},        {"010", "099", kMethodTag},
    {"100", "199", kMethodTag},        {"200", "299", kMethodTag},
    {"300", "335", kMethodTag},        {"336", "338", kMethodRda33x},
    {"339", "399", kMethodTag},        {"400", "499", kMethodTag},
    {"500", "599", kMethodTag},        {"600", "699", kMethodIndicator2},
    {"700", "730", kMethodLcri},       {"731", "799", kMethodTag},
    {"800", "899", kMethodTag},        {"900", "999", kMethodTag},
    {"880", "880", kMethodPairedLc},
};
const DefaultRule kHoldingsRules[] = {
    {"001", "009", kMethodTag}, {"010", "099", kMethodTag}, {"300", "399", kMethodTag},
    {"500", "599", kMethodTag}, {"840", "852", kMethodTag}, {"853", "878", kMethodSfd8},
    {"879", "999", kMethodTag}, {"880", "880", kMethodPaired},
};

const DefaultRule kOtherRules[] = {
    {"001", "009", kMethodTag}, {"010", "999", kMethodGeneric}, {"880", "880", kMethodPaired},
};

}  // namespace

std::span<const DefaultRule> AuthorityFieldOrder() { return kAuthorityRules; }
std::span<const DefaultRule> BibliographicFieldOrder() { return kBibliographicRules; }
std::span<const DefaultRule> HoldingsFieldOrder() { return kHoldingsRules; }
std::span<const DefaultRule> OtherFieldOrder() { return kOtherRules; }

std::span<const DefaultPattern> AuthoritySubfieldOrder() { return kAuthorityPatterns; }
std::span<const DefaultPattern> BibliographicSubfieldOrder() { return kBibliographicPatterns; }
std::span<const DefaultPattern> SingleSubfieldOrder() { return kSinglePattern; }

}  // namespace FieldOrderDefaults
