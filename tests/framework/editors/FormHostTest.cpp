/*
 * Checks that FormHost::UnloadForm takes a form's child window out of its MDI area at once and
 * marks it as unloading, but leaves the deletion to the event loop. A form with no child window is
 * hidden and deleted in the same deferred way.
 */
#include "framework/editors/FormHost.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using namespace framework;

TEST(FrameworkFormHost, AnUnloadedFormLeavesItsAreaAtOnceAndIsDeletedLater)
{
    QMdiArea area;
    auto* form = new QWidget;
    QMdiSubWindow* child = area.addSubWindow(form);
    child->show();
    const QPointer<QMdiSubWindow> watched = child;
    EXPECT_FALSE(FormHost::IsUnloading(child));

    FormHost::UnloadForm(form);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    ASSERT_TRUE(watched);
    EXPECT_TRUE(FormHost::IsUnloading(child));
    // Delivering only DeferredDelete events runs the pending deferred deletion, which the QPointer
    // then sees as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);

    // A form outside a child window is hidden and deleted later too.
    auto* loose = new QWidget;
    loose->show();
    const QPointer<QWidget> looseWatched = loose;
    FormHost::UnloadForm(loose);
    EXPECT_FALSE(loose->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(looseWatched);
}

}  // namespace
