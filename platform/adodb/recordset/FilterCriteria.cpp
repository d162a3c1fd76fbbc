#include "platform/adodb/recordset/FilterCriteria.h"

#include "platform/adodb/types/AdoErrors.h"

#include <QLocale>

namespace adodb {

QString FilterCriteria::Literal(const sys::Variant& value)
{
    switch (value.kind()) {
    case sys::Variant::Kind::Empty:
    case sys::Variant::Kind::Null:
        return QStringLiteral("NULL");
    case sys::Variant::Kind::Boolean:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case sys::Variant::Kind::Integer:
        return value.toString();
    case sys::Variant::Kind::Double:
        // The shortest digits that read back as the same double: the platform's 15 significant
        // digits would make a term that misses the very value it was made of.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case sys::Variant::Kind::Date: {
        const QDateTime dt = value.toDateTime();
        QString text = dt.date().toString(QStringLiteral("M/d/yyyy"));
        if (dt.time() != QTime(0, 0))
            text += dt.time().toString(QStringLiteral(" HH:mm:ss"));
        return u'#' + text + u'#';
    }
    case sys::Variant::Kind::String: {
        QString text = value.toString();
        text.replace(u'\'', QStringLiteral("''"));
        return u'\'' + text + u'\'';
    }
    }
    return {};
}

QString FilterCriteria::Term(const QString& field, const QString& op, const sys::Variant& value)
{
    static const QStringList operators = {"=", "<>", "<", ">", "<=", ">=", "LIKE"};
    const QString upperOp = op.trimmed().toUpper();
    if (!operators.contains(upperOp))
        RaiseError(errors::InvalidArgument, QStringLiteral("'%1' is no filter operator.").arg(op));
    if (field.isEmpty() || field.contains(u']'))
        RaiseError(errors::InvalidArgument, QStringLiteral("'%1' cannot name a field in a filter.").arg(field));
    // A bare name must read back as one name: a word of the criteria syntax, or a name that
    // does not begin as a word does, goes in brackets.
    static const QStringList words = {"AND", "OR", "LIKE", "NULL"};
    bool plain = (field.front().isLetter() || field.front() == u'_') && !words.contains(field, Qt::CaseInsensitive);
    for (const QChar c : field)
        if (!(c.isLetterOrNumber() || c == u'_'))
            plain = false;
    const QString name = plain ? field : u'[' + field + u']';
    return name + u' ' + upperOp + u' ' + Literal(value);
}

QString FilterCriteria::And(const QString& left, const QString& right)
{
    return u'(' + left + QStringLiteral(") AND (") + right + u')';
}

QString FilterCriteria::Or(const QString& left, const QString& right)
{
    return u'(' + left + QStringLiteral(") OR (") + right + u')';
}

}  // namespace adodb
