#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace engine {

// A file that replaces its target only once it is whole: it is written under a temporary name
// in the target's folder (".name.tarnwell-" and six letters or digits) and renamed over the
// target by Commit, so a run that fails half way leaves the earlier file as it was. Dropped (the
// temporary file removed) unless committed. The temporary file is locked while it is held: one
// that a killed process left behind is locked by nobody, and the next file made for the same
// target removes it. Only a name of that shape is the program's own: a user's ".name.backup" or
// another tool's file stays.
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
    // Writes what is held and makes the file durable beside the target, so that only the rename
    // is left to Commit; nothing once completed.
    void Complete();
    // Completes the file and renames it over the target.
    void Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard() noexcept;

    const QString& Target() const { return m_target; }

    // Removes the temporary files of target (of the program's own name) that no process holds any
    // more.
    static void RemoveLeftOvers(const QString& target);

private:
    void Flush();
    // Makes and locks a temporary file named stem and six letters; false when the name is taken,
    // or another process's clearing took the file meanwhile.
    bool MakeTemporary(const QByteArray& stem);
    [[noreturn]] void Raise(int error) const;

    QString m_target;
    QByteArray m_temporary;  // encoded path of the temporary file
    QByteArray m_pending;
    int m_fd = -1;
    bool m_completed = false;
};

}  // namespace engine
