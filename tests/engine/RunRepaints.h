#pragma once

#include "platform/ui/testing/ScriptedUi.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>

namespace enginetest {

// The scripted responder of a run dialog's test that also notes, each time the dialog lets the
// window process its events, the step under way and whether the dialog's button could have
// started another run meanwhile.
class RunRepaints : public ui::ScriptedUi {
public:
    template <typename Form>
    explicit RunRepaints(const Form& form) : m_step(*form.ui.lblPreccess), m_start(*form.ui.cmdCreate)
    {
    }

    // Runs the dialog's ticked files without a repaint interval: every signal of the run lets
    // the window repaint, however fast the run goes.
    template <typename Form>
    static void RunAtEverySignal(Form& form)
    {
        form.Controller()->SetRepaintInterval(std::chrono::milliseconds::zero());
        form.ui.cmdCreate->click();
    }

    // Whether the window repainted through a loop that raised this many signals under its step
    // text: the step's own two repaints (its text and its bar step), then one for each signal,
    // with the button closed to a second run at every repaint of the run.
    testing::AssertionResult ThroughLoop(const QString& loopStep, int signalCount) const
    {
        const auto under = m_steps.count(loopStep);
        if (under == 2 + signalCount && m_withStartOpen == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << under << " repaints under \"" << loopStep.toStdString() << "\" for " << signalCount << " signals, "
               << m_withStartOpen << " with the button open; the steps repainted:\n"
               << m_steps.join(QLatin1Char('\n')).toStdString();
    }

    void processEvents() override
    {
        m_steps << m_step.text();
        if (m_start.isEnabled())
            ++m_withStartOpen;
        ScriptedUi::processEvents();
    }

private:
    const QLabel& m_step;
    const QPushButton& m_start;
    QStringList m_steps;
    int m_withStartOpen = 0;
};

}  // namespace enginetest
