// A small window with both picker controls as a host form would place them, for a look at them.
#include "controls/Bellwick/CalendarPicker.h"
#include "controls/Vindle/CodeFilePicker.h"
#include "controls/Vindle/CodeFilePickerHost.h"
#include "controls/Vindle/CodeFilePickerPropertySheet.h"
#include "platform/ui/Twips.h"
#include "platform/ui/widgets/QtUiService.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace {

// A host that answers the code picker's lookups with fixed values, so the demo needs no real code
// file.
class DemoHost : public vindle::CodeFilePickerHost {
public:
    // Whatever type or fields are asked for, the lookup returns the code SDF with its description.
    void RetrieveCodeFile(const QString&, const QString&, const QString&, const QString&, QString& vCodeVal,
                          QString& vDescVal, bool&) override
    {
        vCodeVal = QStringLiteral("SDF");
        vDescVal = QStringLiteral("Fixed-width (SDF) file");
    }
    void AfterGetCode(const QString&, const QString& vCode, QString& vDescription) override
    {
        // Only the code FDELIMETED, in any letter case, gets a description; any other code clears
        // it.
        vDescription = vCode.compare(QStringLiteral("FDELIMETED"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("Delimited file")
                           : QString();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::QtUiService realUi;
    // The installed service is held for the whole of main, while the window and any dialog are
    // shown.
    const ui::InstalledUiService useRealUi(realUi);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Picker controls"));
    auto* form = new QFormLayout(&window);
    form->setContentsMargins(16, 16, 16, 16);
    form->setVerticalSpacing(12);

    DemoHost host;
    auto* codes = new vindle::CodeFilePicker;
    // Only this picker has a host; codeOnly is given none.
    codes->setHost(&host);
    codes->SetCodeFileType(QStringLiteral("FILETYPE"));
    // Sizes are given in twips and converted to pixels; 330 twips is the height all four controls
    // share.
    codes->setFixedSize(ui::twipsToPixels(4365), ui::twipsToPixels(330));
    // The code box takes 0.35 of the control's width.
    codes->SetCodeBoxSize(0.35f);
    codes->SetCodeBoxText(QStringLiteral("FDELIMETED"));
    codes->SetDescriptionBoxText(QStringLiteral("Delimited file"));
    form->addRow(QStringLiteral("File type:"), codes);

    auto* codeOnly = new vindle::CodeFilePicker;
    codeOnly->setFixedSize(ui::twipsToPixels(2400), ui::twipsToPixels(330));
    // This picker shows the code box alone.
    codeOnly->SetShowControl(vindle::enumShowControl::ShowCodeOnly);
    codeOnly->SetCodeBoxText(QStringLiteral("REQYES"));
    form->addRow(QStringLiteral("Required (code only):"), codeOnly);

    auto* date = new bellwick::CalendarPicker;
    date->SetMask(QStringLiteral("##/##/##"));
    date->SetValue(QStringLiteral("12/14/26"));
    date->setFixedSize(ui::twipsToPixels(1500), ui::twipsToPixels(330));
    form->addRow(QStringLiteral("Run date:"), date);

    auto* empty = new bellwick::CalendarPicker;
    empty->SetMask(QStringLiteral("##/##/##"));
    // An empty value shows the picker with no date in it.
    empty->SetValue(QString());
    empty->setFixedSize(ui::twipsToPixels(1500), ui::twipsToPixels(330));
    form->addRow(QStringLiteral("Empty date:"), empty);

    window.resize(420, 190);
    window.show();
    // An optional first argument opens a dialog at start: --calendar opens the date picker's
    // calendar, --pages the code picker's property pages, and --page=N the property sheet on tab
    // N.
    const QString show = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (show == QStringLiteral("--calendar"))
        date->ShowCalendar();
    else if (show == QStringLiteral("--pages"))
        codes->ShowPropertyPages();
    else if (show.startsWith(QStringLiteral("--page="))) {
        vindle::CodeFilePickerPropertySheet sheet({codes}, &window);
        // mid(7) skips the seven characters of --page=, so --page=2 selects tab index 2; a text
        // that is not a number makes toInt return 0, the first tab.
        sheet.findChild<QTabWidget*>()->setCurrentIndex(show.mid(7).toInt());
        // exec blocks until the sheet is closed, and only then does app.exec start the main loop.
        sheet.exec();
    }
    return app.exec();
}
