/*
 * Keeps the drop-down calendar's one shared state and runs its window. SetOriginalValue stores
 * both the date the text reads as and its "mm/dd/yy" text. Show builds a fresh dialog, opens the
 * calendar on that date, and leaves the outcome in the new value: the selected date on OK or
 * activation, the starting text on any rejection. NewValue gives that text back in "mm/dd/yy"
 * form.
 */
#include "controls/Bellwick/frmCal.h"

#include "controls/Bellwick/DateBoxText.h"
#include "platform/system/LocalTime.h"
#include "platform/system/Variant.h"
#include "platform/ui/UiService.h"
#include "ui_frmCal.h"

#include <QDialog>

namespace bellwick {

frmCal& frmCal::shared()
{
    // A function-local static, built on the first call; every caller gets this same object.
    static frmCal instance;
    return instance;
}

void frmCal::SetOriginalValue(const QString& value)
{
    // Text that reads as no date leaves the date empty and is kept unchanged as the original text,
    // so a cancel hands it back as it was.
    m_originalDate = DateBoxText::read(value);
    m_original = DateBoxText::toMmDdYy(value);
}

QString frmCal::NewValue() const
{
    return DateBoxText::toMmDdYy(m_new);
}

void frmCal::SetNewValue(const QString& value)
{
    m_new = DateBoxText::toMmDdYy(value);
}

void frmCal::Show()
{
    // The dialog and its form live only for this call, so each Show starts from a new window.
    QDialog window;
    Ui::frmCal form;
    form.setupUi(&window);
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Opening: the starting date, or today; a date the calendar cannot show is reported.
    const QDate today = sys::LocalTime::now().date();
    QDate shown = m_originalDate.value_or(today);
    // A date outside 1753-01-01 to 9999-12-31 is reported, and the calendar opens on today
    // instead.
    if (shown < earliestDate() || shown > latestDate()) {
        ui::UiService::current().msgBox(QStringLiteral("The program does not support the date before ")
                                            + sys::Variant::dateText(earliestDate().startOfDay()) + QStringLiteral("."),
                                        ui::MsgBox::OKOnly | ui::MsgBox::Information, QStringLiteral("Bellwick"));
        shown = today;
    }
    form.mvCal->setSelectedDate(shown);

    // The window frames the calendar alone; OK and Cancel lie below it and act through Enter and Esc.
    const QSize calendar = form.mvCal->size().expandedTo(form.mvCal->sizeHint());
    form.mvCal->resize(calendar);
    form.cmdOK->move(0, calendar.height() + 2);
    form.cmdCancel->move(form.cmdOK->width() + 7, calendar.height() + 2);
    window.setFixedSize(calendar);

    // OK, and activation (Enter or a double-click on a date), both store the selected date as
    // "mm/dd/yy" and accept, so the rejected handler below does not run for them.
    const auto ok = [&] {
        m_new = DateBoxText::mmddyy(form.mvCal->selectedDate());
        window.accept();
    };
    QObject::connect(form.cmdOK, &QPushButton::clicked, &window, ok);
    QObject::connect(form.mvCal, &QCalendarWidget::activated, &window, ok);
    QObject::connect(form.cmdCancel, &QPushButton::clicked, &window, &QDialog::reject);
    // Esc, the close box and Cancel all end here.
    QObject::connect(&window, &QDialog::rejected, &window, [this] { m_new = m_original; });
    // Blocks until the dialog ends; by then m_new holds the outcome.
    ui::UiService::current().execDialog(window);
}

}  // namespace bellwick
