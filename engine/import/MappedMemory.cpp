#include "engine/import/MappedMemory.h"

#include <new>
#include <sys/mman.h>

namespace engine {

namespace {

std::size_t RoundedUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

void* Mapped(std::size_t bytes)
{
    void* const data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    return data;
}

}  // namespace

MappedMemory::MappedMemory(std::size_t bytes, bool hugePages)
{
    if (bytes == 0)
        return;
    if (!hugePages) {
        m_bytes = RoundedUp(bytes, 4096);
        m_data = Mapped(m_bytes);
        return;
    }
    // Mapped a whole number of huge pages, no more: the kernel places such a mapping on a huge
    // page's boundary, and one that is not still has huge pages inside it.
    m_bytes = RoundedUp(bytes, kHugePageBytes);
    m_data = Mapped(m_bytes);
    // Only a request: without huge pages the memory is the same, in small pages.
    ::madvise(m_data, m_bytes, MADV_HUGEPAGE);
}

MappedMemory::~MappedMemory()
{
    if (m_data)
        ::munmap(m_data, m_bytes);
}

}  // namespace engine
