/*
 * Builds one QCoreApplication from libFuzzer's arguments on the first call; it is destroyed at
 * program exit.
 */
#include "fuzz/support/FuzzApplication.h"

#include <QCoreApplication>
#include <memory>

namespace fuzz {

void StartApplication(int* argc, char*** argv)
{
    static const std::unique_ptr<QCoreApplication> application = std::make_unique<QCoreApplication>(*argc, *argv);
}

}  // namespace fuzz
