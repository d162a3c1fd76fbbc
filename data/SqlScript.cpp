/*
 * Splits SQL script text into statements at semicolons. Semicolons inside quoted literals are
 * kept, and double-dash comments are dropped. FromFile reads a file as UTF-8 and passes its text
 * to Statements. Empty statements are skipped, and an unclosed literal raises a ComError.
 */
#include "data/SqlScript.h"

#include "platform/component/ComError.h"

#include <QFile>

namespace datalayout {

namespace {

com::ComError ScriptError(const QString& description)
{
    return com::ComError(com::errors::Unspecified, QStringLiteral("SqlScript"), description);
}

}  // namespace

QStringList SqlScript::Statements(const QString& text)
{
    QStringList statements;
    QString current;
    bool inLiteral = false;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (inLiteral) {
            current += c;
            if (c == u'\'') {
                // A doubled quote stays inside the literal.
                if (i + 1 < length && text.at(i + 1) == u'\'') {
                    // Both quotes are kept, so 'it''s' reaches the statement unchanged.
                    current += text.at(++i);
                } else {
                    inLiteral = false;
                }
            }
            continue;
        }
        if (c == u'\'') {
            inLiteral = true;
            current += c;
        } else if (c == u'-' && i + 1 < length && text.at(i + 1) == u'-') {
            // The comment runs to the line end. The loop's increment then skips the newline
            // itself, and one newline is put back so the comment still separates the words around
            // it.
            while (i < length && text.at(i) != u'\n')
                ++i;
            current += u'\n';
        } else if (c == u';') {
            // For a;;b the empty text between the semicolons is dropped, giving two statements.
            const QString statement = current.trimmed();
            if (!statement.isEmpty())
                statements << statement;
            current.clear();
        } else {
            current += c;
        }
    }
    if (inLiteral)
        throw ScriptError(QStringLiteral("A text literal is not closed: %1").arg(current.trimmed().left(60)));
    // Text after the last semicolon is a statement of its own, so the final statement needs no
    // terminator.
    const QString rest = current.trimmed();
    if (!rest.isEmpty())
        statements << rest;
    return statements;
}

QStringList SqlScript::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScriptError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return Statements(QString::fromUtf8(file.readAll()));
}

}  // namespace datalayout
