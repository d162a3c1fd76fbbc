/*
 * Runs the shared RecordsetSuite on the FoxPro backend, which the lambda makes anew each call.
 */
#include "tests/platform/adodb/FoxProFixture.h"

namespace adodb::suite {

INSTANTIATE_TEST_SUITE_P(FoxPro, RecordsetSuite,
                         ::testing::Values(BackendParam{"FoxPro", [] { return std::make_shared<FoxProBackend>(); }}),
                         BackendParam::Name);

}  // namespace adodb::suite
