/*
 * Lists the plain files of one folder whose names match one or more wildcard patterns, sorted by
 * name regardless of case. Setting the path or the pattern rereads the folder at once, and
 * FileName gives the text of the current row.
 */
#include "framework/controls/FileListBox.h"

#include <QDir>

namespace framework {

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent)
{
}

void FileListBox::SetPath(const QString& value)
{
    m_path = value;
    Refresh();
}

void FileListBox::SetPattern(const QString& value)
{
    m_pattern = value;
    Refresh();
}

QString FileListBox::FileName() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

void FileListBox::Refresh()
{
    // Cleared first, so an empty path leaves the box empty instead of showing the last folder.
    clear();
    if (m_path.isEmpty())
        return;
    // "*.*" means every file, also those without an extension.
    QStringList filters = m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& filter : filters) {
        filter = filter.trimmed();
        if (filter == QLatin1String("*.*"))
            filter = QStringLiteral("*");
    }
    const QDir folder(m_path);
    // QDir::Files leaves out folders.
    addItems(folder.entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

}  // namespace framework
