// Tab on every editor the list bar opens, browsing and while adding a record: it goes round the
// fields the form shows, each once, and never stops on a control that is not to be seen, on
// the child window around the form, or in a box that keeps the Tab for itself.
#include "tests/app/UserActions.h"

#include "framework/values/Globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TabOrderTest = apptest::UserSession;

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QString name = widget->objectName().isEmpty() ? QStringLiteral("(unnamed)") : widget->objectName();
    return name + QLatin1Char(' ') + QLatin1String(widget->metaObject()->className());
}

// The controls of the form that Tab may stop at, as they stand now.
QList<QWidget*> tabStops(const QWidget& form)
{
    QList<QWidget*> stops;
    for (QWidget* widget : form.findChildren<QWidget*>())
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled()
            && !widget->focusProxy())
            stops << widget;
    return stops;
}

// Tab pressed round the form, from the control the form gave the focus; the walk ends back at
// its start, or after as many presses as the form has stops and one more.
QList<const QWidget*> tabWalk(const QWidget& form)
{
    QList<const QWidget*> walk;
    QWidget* const start = QApplication::focusWidget();
    walk << start;
    for (qsizetype press = 0; start && press <= tabStops(form).size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* const now = QApplication::focusWidget();
        if (now == start)
            break;
        walk << now;
    }
    return walk;
}

TEST_F(TabOrderTest, TabGoesRoundTheShownFieldsOfEveryEditor)
{
    int walks = 0;
    ForEachListBarForm([&](const std::string& editor, QWidget& form) {
        for (const bool adding : {false, true}) {
            if (adding && !gblnMenuNew)
                break;
            if (adding)
                Toolbar("btnNew");
            scripted.clear();
            QCoreApplication::processEvents();
            // An editor whose fields wait for a choice elsewhere (a tree parent) has none yet.
            if (tabStops(form).isEmpty())
                continue;
            if (!form.isAncestorOf(QApplication::focusWidget()))
                tabStops(form).first()->setFocus();
            const std::string where = editor + (adding ? ", adding" : ", browsing");
            const QList<const QWidget*> walk = tabWalk(form);
            QStringList names;
            for (const QWidget* stop : walk)
                names << nameOf(stop);
            const std::string walked = names.join(QStringLiteral(" > ")).toStdString();
            ++walks;
            ASSERT_FALSE(walk.isEmpty());
            for (const QWidget* stop : walk) {
                ASSERT_NE(stop, nullptr) << where << ": " << walked;
                EXPECT_TRUE(form.isAncestorOf(stop))
                    << where << ": Tab left the form at " << nameOf(stop).toStdString() << ": " << walked;
                EXPECT_TRUE(stop->isVisible() && !stop->visibleRegion().isEmpty())
                    << where << ": " << nameOf(stop).toStdString() << " is not to be seen: " << walked;
            }
            // Round every field the form shows, each once.
            const QList<QWidget*> stops = tabStops(form);
            EXPECT_EQ(walk.size(), stops.size()) << where << ": " << walked;
            for (QWidget* stop : stops)
                EXPECT_EQ(walk.count(stop), 1) << where << ": " << nameOf(stop).toStdString() << " in " << walked;
        }
        if (gblnMenuCancel) {
            scripted.queueAnswer(ui::MsgBoxResult::Yes);
            Toolbar("btnCancel");
            scripted.clear();
        }
    });
    EXPECT_GE(walks, 19);
}

}  // namespace
