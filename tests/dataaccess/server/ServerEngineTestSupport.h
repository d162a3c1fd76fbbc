#pragma once

#include "tests/dataaccess/DataAccessTestSupport.h"

namespace servertest {

using dwexado::test::engine;

using dwexado::test::ScopedEnv;

}  // namespace servertest
