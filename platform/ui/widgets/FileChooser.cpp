#include "platform/ui/widgets/FileChooser.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace ui {

namespace {

// Room for a long file name beside the size, type and date columns, in average characters, and
// rows enough to see a folder at a glance; never more than the screen has.
constexpr int kCharactersWide = 140;
constexpr int kRowsHigh = 28;

}  // namespace

FileChooser::FileChooser(const FileDialogRequest& request, AcceptMode mode)
    : QFileDialog(request.parent, request.caption, request.directory, request.filter)
{
    setAcceptMode(mode);
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    if (!request.confirmOverwrite)
        setOption(DontConfirmOverwrite);
    fitColumns();
    QSize readable(fontMetrics().averageCharWidth() * kCharactersWide, fontMetrics().lineSpacing() * kRowsHigh);
    const QScreen* screen = request.parent ? request.parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        readable = readable.boundedTo(screen->availableGeometry().size());
    resize(readable.expandedTo(sizeHint()));
}

QString FileChooser::Choose()
{
    if (exec() != Accepted)
        return {};
    return selectedFiles().value(0);
}

void FileChooser::showEvent(QShowEvent* event)
{
    // The dialog restores the column widths a user left last time when it opens: fitted again.
    QFileDialog::showEvent(event);
    fitColumns();
}

void FileChooser::fitColumns()
{
    // The name takes the room the size, type and date columns leave; those fit their texts.
    // (A dialog of the platform's own has no such view and is left as it is.)
    auto* const details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView& header = *details->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header.count(); ++column)
        header.setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

}  // namespace ui
