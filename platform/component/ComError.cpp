/*
 * Builds raised errors whose what() text is fixed at construction as "source (number):
 * description", e.g. "ClassRegistry (13): Type mismatch". The with- copies rebuild through the
 * full constructor, so that text follows the changed part.
 */
#include "platform/component/ComError.h"

namespace com {

ComError::ComError(std::int32_t number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      m_what(QStringLiteral("%1 (%2): %3").arg(m_source).arg(m_number).arg(m_description).toStdString())
{
}

ComError::ComError(std::int32_t number, QString source) : ComError(number, std::move(source), errors::Text(number))
{
}

ComError ComError::withSource(const QString& source) const
{
    return ComError(m_number, source, m_description);
}

ComError ComError::withDescription(const QString& description) const
{
    return ComError(m_number, m_source, description);
}

}  // namespace com
