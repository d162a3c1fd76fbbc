/*
 * Wraps the error trap's handler so that running out of memory is noted in m_ranOut and, while a
 * file's steps are under way, raised on as bad_alloc.
 */
#include "engine/import/MemoryStop.h"

#include <QDebug>
#include <new>
#include <utility>

namespace engine {

framework::ErrorTrapHook::Handler MemoryStop::Watching(framework::ErrorTrapHook::Handler outer)
{
    return [this, outer = std::move(outer)](const com::ComError& error, const QString& procedure,
                                            const QString& className, int attempt) {
        // Memory running out is known by the internal error whose description is bad_alloc's own
        // text.
        if (error.number() == com::errors::InternalError
            && error.description() == QString::fromLocal8Bit(std::bad_alloc().what())) {
            m_ranOut = true;
            // Outside the file's steps it is only noted, then handled as any error.
            if (m_stopping)
                throw std::bad_alloc();
        }
        if (outer)
            return outer(error, procedure, className, attempt);
        // With no outer handler, the error goes to debug output and false is returned.
        qWarning().noquote() << "Unreported error" << error.number() << error.description() << "in" << className
                             << procedure;
        return false;
    };
}

}  // namespace engine
