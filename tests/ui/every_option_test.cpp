#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "settings/option_table.h"
#include "ui/options/frm_options_model.h"

namespace {
using namespace FrmOptions;
using namespace PellworthClassCode;
TEST(EveryOptionList, Print) {
    std::set<std::string> seen;
    for (const OptionBinding& b : OptionBindings()) {
        if (b.Option.empty() || !seen.insert(b.Option).second) continue;
        const OptionRow* r = FindOptionRow(b.Option);
        std::cout << "OPT " << b.Option << " | " << (r ? r->Readers : "(no row)") << " | " << b.Caption << "\n";
    }
}
}  // namespace
