#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace engine {

// A file that replaces its target only once it is whole: it is written under a temporary name
// in the target's folder and renamed over the target by Commit, so a run that fails half way
// leaves the earlier file as it was. Dropped (the temporary file removed) unless committed.
// Failures raise the run time's file errors: 61 disk full, 70 permission denied, 76 path not
// found, 75 any other.
class ReplacingFile {
public:
    // Creates the temporary file beside strTarget, with the mode a new file gets.
    explicit ReplacingFile(const QString& strTarget);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Appends the bytes; they reach the file in large writes.
    void Write(QByteArrayView bytes);
    // Writes what is held, makes the file durable and renames it over the target.
    void Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard() noexcept;

    const QString& Target() const { return m_target; }

private:
    void Flush();
    [[noreturn]] void Raise(int error) const;

    QString m_target;
    QByteArray m_temporary;  // encoded path of the temporary file
    QByteArray m_pending;
    int m_fd = -1;
};

}  // namespace engine
