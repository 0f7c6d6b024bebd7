// The shipped tables, read through the cipher, hold exactly what their plain
// sources under assets/tables/ say: every row, in file order, column by column.
//   SampleRows.MatchTheirSources/<table>   card, skill, effect, monster, vip, evolution, mapstar
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleTables.h"
#include "config/SampleColumns.h"

namespace {

class SampleRows : public zr::test::SampleTables, public ::testing::WithParamInterface<zr::test::SampleTable> {};

TEST_P(SampleRows, MatchTheirSources) {
  EXPECT_EQ(zr::test::differencesFromSource(GetParam()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleRows, ::testing::ValuesIn(zr::test::sampleTables()),
                         [](const ::testing::TestParamInfo<zr::test::SampleTable>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
