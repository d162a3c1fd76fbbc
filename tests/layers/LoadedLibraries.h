#pragma once

// The shared libraries a binary loads, read from the NEEDED entries of its ELF dynamic section
// and of each library they name, in turn.

#include <QString>
#include <QStringList>

namespace layers {

// The NEEDED entries of one ELF file; raises std::runtime_error when it cannot be read as one.
QStringList NeededOf(const QString& path);

// Every library the binary loads, by file name, found as the loader finds them here: beside the
// binary (its run path is $ORIGIN), then in the system's library folders. A name found nowhere
// is listed all the same.
QStringList LoadedLibrariesOf(const QString& binary);

}  // namespace layers
