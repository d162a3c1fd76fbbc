/*
 * Reads 64-bit ELF files into memory and collects the library names in their dynamic-section
 * NEEDED entries. It then follows those names breadth-first, looking in the binary's own folder
 * and then a fixed list of system folders. Every read goes through one bounds-checked copy, so a
 * cut-off file raises std::runtime_error instead of reading past the buffer.
 */
#include "tests/layers/LoadedLibraries.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstring>
#include <elf.h>
#include <stdexcept>

namespace layers {

namespace {

template <typename T>
T At(const QByteArray& image, quint64 offset)
{
    // Raises before copying when the value would end past the image, e.g. an 8-byte value at
    // offset 96 of a 100-byte image.
    if (offset + sizeof(T) > quint64(image.size()))
        throw std::runtime_error("truncated ELF file");
    // Copies rather than casting the pointer, because the offset need not be aligned for T.
    T value;
    std::memcpy(&value, image.constData() + offset, sizeof(T));
    return value;
}

// Searched after the binary's own folder, in this order; the first folder that holds a name is the
// one read.
const QStringList kSystemFolders = {QStringLiteral("/lib/x86_64-linux-gnu"), QStringLiteral("/usr/lib/x86_64-linux-gnu"),
                                    QStringLiteral("/lib64"), QStringLiteral("/usr/lib")};

}  // namespace

QStringList NeededOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString());
    const QByteArray image = file.readAll();
    const auto header = At<Elf64_Ehdr>(image, 0);
    // Anything without the ELF magic or the 64-bit class is rejected, because the Elf64 layouts
    // read below would not fit it.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error(path.toStdString() + " is no 64-bit ELF file");
    QStringList needed;
    for (int i = 0; i < header.e_shnum; ++i) {
        // Section headers lie e_shentsize bytes apart from e_shoff; with e_shoff 4096 and 64-byte
        // entries, header 3 starts at 4288.
        const auto section = At<Elf64_Shdr>(image, header.e_shoff + quint64(i) * header.e_shentsize);
        if (section.sh_type != SHT_DYNAMIC)
            continue;
        // The dynamic section's sh_link gives the section index of the string table that its
        // entries' values point into.
        const auto strings = At<Elf64_Shdr>(image, header.e_shoff + quint64(section.sh_link) * header.e_shentsize);
        for (quint64 at = section.sh_offset; at + sizeof(Elf64_Dyn) <= section.sh_offset + section.sh_size;
             at += sizeof(Elf64_Dyn)) {
            const auto entry = At<Elf64_Dyn>(image, at);
            // DT_NULL ends the table even when sh_size leaves room for more entries.
            if (entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag != DT_NEEDED)
                continue;
            // A DT_NEEDED value is an offset inside that string table; the name is read from there
            // up to its terminating zero.
            const quint64 name = strings.sh_offset + entry.d_un.d_val;
            if (name >= quint64(image.size()))
                throw std::runtime_error("truncated ELF file");
            needed << QString::fromLatin1(image.constData() + name);
        }
    }
    return needed;
}

QStringList LoadedLibrariesOf(const QString& binary)
{
    const QString ownFolder = QFileInfo(binary).absolutePath();
    QStringList loaded;
    QSet<QString> seen;
    // Used as a queue: names come off the front, and each found library's needs go on the back, so
    // the order is breadth-first from the binary.
    QStringList pending = NeededOf(binary);
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        // Each name is listed once, even when several libraries need it, and libraries that need
        // each other cannot loop forever.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        loaded << name;
        // Only the first folder holding the file is read; a name found nowhere is still listed,
        // but its own needs are not followed.
        for (const QString& folder : QStringList{ownFolder} + kSystemFolders) {
            const QString candidate = folder + u'/' + name;
            if (QFileInfo::exists(candidate)) {
                pending << NeededOf(candidate);
                break;
            }
        }
    }
    return loaded;
}

}  // namespace layers
