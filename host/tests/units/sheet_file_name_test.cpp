/*
 * Checks which document titles may serve as a sheet's base file name. A title is either taken
 * unchanged or replaced as a whole by "fiche"; it is never trimmed or cleaned up.
 */
#include "app/sheet_file_name.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace talvera::app {
namespace {

struct NameCase {
  std::string title;
  std::string expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside NameCase. It
// shows the title when a case fails.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << '"' << c.title << '"';
}

class SheetFileName : public testing::TestWithParam<NameCase> {};

TEST_P(SheetFileName, TakesOnlyAPlainSheetName) {
  EXPECT_EQ(sheetBaseName(GetParam().title), GetParam().expected);
}

// The prefix "fiche-" has 6 characters: with 90 letters the name reaches 96 and is kept, with 91
// it reaches 97 and falls back. The prefix alone is not enough, and a slash, space, dot or
// accented letter after it is refused.
INSTANTIATE_TEST_SUITE_P(
    Titles, SheetFileName,
    testing::Values(NameCase{"fiche-810MIA00123-2026-12-15", "fiche-810MIA00123-2026-12-15"},
                    NameCase{"fiche-2026-12-15", "fiche-2026-12-15"},
                    NameCase{"fiche_a_b", "fiche"},  // not the sheet's prefix
                    NameCase{"Talvera", "fiche"}, NameCase{"", "fiche"}, NameCase{"fiche-", "fiche"},
                    NameCase{"fiche-../../.bashrc", "fiche"}, NameCase{"fiche-a/b", "fiche"},
                    NameCase{"fiche-A B", "fiche"}, NameCase{"fiche-\xC3\xA9t\xC3\xA9", "fiche"},
                    // 96 characters at most
                    NameCase{"fiche-" + std::string(91, 'A'), "fiche"},
                    NameCase{"fiche-" + std::string(90, 'A'), "fiche-" + std::string(90, 'A')}));

}  // namespace
}  // namespace talvera::app
