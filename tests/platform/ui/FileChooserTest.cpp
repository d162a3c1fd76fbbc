// The file dialog of the open and save questions, on a folder of files with long names: it
// opens at a size where every column of its detail view, the name, size, type and date, reads
// whole.
#include "platform/ui/widgets/FileChooser.h"

#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(FileChooserTest, OpensWithEveryColumnReadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"students.csv", "student_roster_spring_2024.csv", "courses.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(264 * 1024, 'x'));
    }
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        SCOPED_TRACE(mode);
        ui::FileChooser chooser({nullptr, QStringLiteral("Select File"), dir.path(),
                                 QStringLiteral("All files (*)"), true},
                                mode);
        chooser.setViewMode(QFileDialog::Detail);
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        auto* const details = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 3);
        QCoreApplication::processEvents();
        const QHeaderView& header = *details->header();
        ASSERT_EQ(header.count(), 4) << "name, size, type, date";
        for (int column = 0; column < header.count(); ++column) {
            EXPECT_FALSE(header.isSectionHidden(column));
            EXPECT_GE(header.sectionSize(column), static_cast<const QAbstractItemView*>(details)->sizeHintForColumn(column))
                << "column " << header.model()->headerData(column, Qt::Horizontal).toString().toStdString()
                << " is cut at " << chooser.width() << " wide";
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column));
        }
        chooser.reject();
    }
}

}  // namespace
