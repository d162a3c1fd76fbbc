// The error traps of mdlMainFunc: they report through the error form, so they stand in the
// widget framework, apart from the program services of mdlMainFunc.cpp.
#include "framework/values/mdlMainFunc.h"

#include "framework/errors/CErrTrapper.h"
#include "framework/values/Globals.h"

namespace mdlMainFunc {

namespace {

// The trap in force; before it exists (or after it was released) a trap made for this one
// report stands in, so an early failure is still logged and shown.
std::shared_ptr<CErrTrapper> trapper()
{
    return gobjErrTrapper ? gobjErrTrapper : std::make_shared<CErrTrapper>(ProgramFolder());
}

}  // namespace

bool TrapError(const com::ComError& error, const QString& procedureName, const QString& className)
{
    bool resume = false;
    trapper()->TrapThisError(error, procedureName, className, &resume, true, true, 0);
    return resume;
}

bool HandleError(const com::ComError& error, const QString& procedureName, const QString& className, int attempt)
{
    if (attempt >= kMaxRetries && error.number() == com::errors::Unspecified) {
        trapper()->ReportError(error, procedureName, className);
        return false;
    }
    const bool resume = TrapError(error, procedureName, className);
    return resume && attempt > 0;
}

}  // namespace mdlMainFunc
