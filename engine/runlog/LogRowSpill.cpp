/*
 * Moves the pending added rows of a set to a temporary file, and later adds them back, in parts,
 * into a set. Take appends each row as its column count followed by a tag and a value per column,
 * then drops the rows from the set. Rewind sets reading back to the start, and AddNextInto goes on
 * from where the last call stopped, in the order the rows were taken. m_count is the number of
 * rows in the file and m_readAt the byte offset of the next unread row; Clear drops the file along
 * with both positions.
 */
#include "engine/runlog/LogRowSpill.h"

#include "engine/runlog/LoggedLines.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"
#include "platform/system/Variant.h"

#include <QDataStream>
#include <QStringDecoder>
#include <vector>

namespace engine {

namespace {

const QString kSource = QStringLiteral("LogRowSpill");

// How a value stands in the file: its tag, then what the tag needs. A text is kept as UTF-8, the
// smaller form, unless it is no valid UTF-16 (a lone surrogate), which only UTF-16 keeps as it is.
enum class Tag : quint8 { Null, Logical, Integer, Real, Utf8Text, Utf16Text, Date };

void WriteValue(QDataStream& out, const sys::Variant& value)
{
    using Kind = sys::Variant::Kind;
    switch (value.kind()) {
    case Kind::Empty:
    // Empty and Null both write Tag::Null, so an Empty value reads back as null.
    case Kind::Null: out << quint8(Tag::Null); return;
    case Kind::Boolean: out << quint8(Tag::Logical) << value.toBool(); return;
    case Kind::Integer: out << quint8(Tag::Integer) << qint64(value.toInt64()); return;
    case Kind::Double: out << quint8(Tag::Real) << value.toDouble(); return;
    case Kind::String: {
        const QString text = value.toString();
        if (text.isValidUtf16())
            out << quint8(Tag::Utf8Text) << text.toUtf8();
        else
            out << quint8(Tag::Utf16Text) << text;
        return;
    }
    case Kind::Date: out << quint8(Tag::Date) << value.toDateTime(); return;
    }
}

// False for a tag no write gives (the file was changed under the spill).
bool ReadValue(QDataStream& in, sys::Variant& value)
{
    quint8 tag = 0;
    in >> tag;
    // A tag outside the enum matches no case and falls through to false.
    switch (Tag(tag)) {
    case Tag::Null: value = sys::Variant::null(); return true;
    case Tag::Logical: {
        bool logical = false;
        in >> logical;
        value = logical;
        return true;
    }
    case Tag::Integer: {
        qint64 number = 0;
        in >> number;
        value = std::int64_t(number);
        return true;
    }
    case Tag::Real: {
        double number = 0;
        in >> number;
        value = number;
        return true;
    }
    case Tag::Utf8Text: {
        QByteArray utf8;
        in >> utf8;
        // A byte-order mark at the start is part of the text, not a mark to drop.
        QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        value = QString(decode(utf8));
        return true;
    }
    case Tag::Utf16Text: {
        QString text;
        in >> text;
        value = std::move(text);
        return true;
    }
    case Tag::Date: {
        QDateTime date;
        in >> date;
        value = date;
        return true;
    }
    }
    return false;
}

[[noreturn]] void RaiseFileError(const QString& what, const QString& reason)
{
    RaiseLogLinesFileError(kSource, what, reason);
}

}  // namespace

LogRowSpill::LogRowSpill() = default;
LogRowSpill::~LogRowSpill() = default;

void LogRowSpill::Take(adodb::Recordset& rows)
{
    const std::int64_t count = rows.RecordCount();
    // With no rows, nothing is done and no file is opened.
    if (count == 0)
        return;
    // Rows already written, changed or deleted would be written again or lost.
    if (rows.PendingCount() != count)
        throw com::ComError(com::errors::IllegalOperation, kSource,
                            QStringLiteral("Only rows added and not yet written can be moved to the run log's "
                                           "temporary file of lines."));
    // The file is opened by the first Take that has rows and kept for later ones.
    if (!m_file)
        m_file = OpenLogLinesFile(kSource);
    // end is where these rows start: both the place to write them and the size to cut back to on
    // failure.
    const qint64 end = m_file->size();
    try {
        if (!m_file->seek(end))
            RaiseFileError(QStringLiteral("written"), m_file->errorString());
        QDataStream out(m_file.get());
        adodb::Fields& fields = rows.Fields();
        const int columns = fields.Count();
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
            // Each row carries its column count, so AddNextInto can check it against the set it
            // fills.
            out << qint32(columns);
            for (int column = 0; column < columns; ++column)
                WriteValue(out, fields[column].Value());
        }
        // Errors of the stream and of the flush are both checked before the rows leave the set.
        if (out.status() != QDataStream::Ok || !m_file->flush())
            RaiseFileError(QStringLiteral("written"), m_file->errorString());
        // The added rows are dropped from the set only once they are in the file.
        rows.CancelBatch();
    } catch (...) {
        // What was written of these rows goes: they stay in the set.
        m_file->resize(end);
        throw;
    }
    // Counted only after success, so a failed Take adds no rows to the count.
    m_count += count;
}

void LogRowSpill::Rewind()
{
    m_readAt = 0;
    m_readRow = 0;
}

std::int64_t LogRowSpill::AddNextInto(adodb::Recordset& rows, std::int64_t most)
{
    // Nothing is read when there is no file, once every row has been read, or when most is zero or
    // less.
    if (!m_file || m_readRow >= m_count || most <= 0)
        return 0;
    // Seeks back to the saved offset, because a Take since the last read has left the file's
    // position at its end.
    if (!m_file->seek(m_readAt))
        RaiseFileError(QStringLiteral("read"), m_file->errorString());
    QDataStream in(m_file.get());
    adodb::Fields& fields = rows.Fields();
    std::vector<sys::Variant> values;
    std::int64_t added = 0;
    // Stops after most rows or at the file's row count. Example: with 10 rows and most 4, three
    // calls give 4, 4 and 2, and a fourth gives 0.
    for (; added < most && m_readRow + added < m_count; ++added) {
        qint32 columns = 0;
        in >> columns;
        if (in.status() != QDataStream::Ok || columns != fields.Count())
            RaiseFileError(QStringLiteral("read"), QStringLiteral("a row does not fit the set."));
        // A row's values are all read before AddNew, so a damaged value raises before a row is
        // begun in the set.
        values.resize(std::size_t(columns));
        for (sys::Variant& value : values)
            if (!ReadValue(in, value) || in.status() != QDataStream::Ok)
                RaiseFileError(QStringLiteral("read"), QStringLiteral("a value is damaged."));
        rows.AddNew();
        try {
            for (int column = 0; column < columns; ++column)
                fields[column].SetValue(values[std::size_t(column)]);
            rows.Update();
        } catch (...) {
            // A failed SetValue or Update cancels the new row, so the set keeps no half-filled
            // row.
            rows.CancelUpdate();
            throw;
        }
    }
    // The position and the count move only when the loop ends without a raise.
    m_readAt = m_file->pos();
    m_readRow += added;
    return added;
}

void LogRowSpill::Clear()
{
    m_file.reset();
    m_count = 0;
    Rewind();
}

}  // namespace engine
