#pragma once

#include "controls/Vindle/CodePickerLayout.h"
#include "platform/component/ClassRegistry.h"
#include "platform/ui/widgets/CodePickerControl.h"
#include "platform/ui/PropertyBag.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>

class QKeyEvent;
class QLineEdit;

namespace Ui {
class CodeFilePicker;
}

namespace vindle {

class CodeFilePickerHost;

// The code file picker: a code box, a description box and a pull-down button side by side. It
// reads no data itself; it asks its host (CodeFilePickerHost) for the lookup, the description of
// a typed code and the code of a typed description, and shows what comes back. Lengths are in
// twips (ui::TwipsPerPixel).
class CodeFilePicker : public QWidget, public ui::CodePickerControl, public com::ComObject {
    Q_OBJECT

public:
    static constexpr int InitialWidthTwips = 4365;
    static constexpr int InitialHeightTwips = 810;
    static inline const QString ProgId = QStringLiteral("DWEXCodePickerCtrl.CodeFilePicker");
    static inline const QString ClassId = QStringLiteral("{0FFFDA08-19FA-4209-9CE7-510041A71792}");

    explicit CodeFilePicker(QWidget* parent = nullptr);
    ~CodeFilePicker() override;

    // The host whose handlers answer the events that hand values back; null for none.
    void setHost(CodeFilePickerHost* host) { m_host = host; }

    enumShowControl ShowControl() const { return m_showMode; }
    void SetShowControl(enumShowControl value);
    QString GetFields() const { return m_getFields; }
    void SetGetFields(const QString& value);
    QString CodeFileType() const { return m_codeFileType; }
    void SetCodeFileType(const QString& value);
    QString CodeFileDescription() const { return m_codeFileDescription; }
    void SetCodeFileDescription(const QString& value);
    QString CodeBoxText() const override;
    void SetCodeBoxText(const QString& value) override;
    QString DescriptionBoxText() const override;
    void SetDescriptionBoxText(const QString& value) override;
    bool AutoGetDescription() const { return m_autoGetDescription; }
    void SetAutoGetDescription(bool value);
    bool AutoGetCode() const { return m_autoGetCode; }
    void SetAutoGetCode(bool value);
    void Refresh();
    // Gives the control this width and height in twips; the resize that follows lays it out.
    void Size(float width, float height);
    WId hWnd() const { return effectiveWinId(); }
    QFont Font() const;
    void SetFont(const QFont& value);
    void SetCodeText(const QString& vText);
    void SetDescriptionText(const QString& vText);
    QString ToolTipText() const;
    void SetToolTipText(const QString& value);
    bool Locked() const;
    void SetLocked(bool value);
    bool Enabled() const override;
    void SetEnabled(bool value) override;
    float CodeBoxSize() const { return m_codeBoxSize; }
    void SetCodeBoxSize(float value);
    float DescriptionBoxSize() const { return m_descriptionBoxSize; }
    void SetDescriptionBoxSize(float value);
    bool EnabledCodeBox() const;
    void SetEnabledCodeBox(bool value);
    ui::OleColor CodeBackColor() const override { return m_codeBackColor; }
    void SetCodeBackColor(ui::OleColor value) override;
    ui::OleColor DescriptionBackColor() const override { return m_descriptionBackColor; }
    void SetDescriptionBackColor(ui::OleColor value) override;
    ui::OleColor CodeForeColor() const { return m_codeForeColor; }
    void SetCodeForeColor(ui::OleColor value);
    ui::OleColor DescriptionForeColor() const { return m_descriptionForeColor; }
    void SetDescriptionForeColor(ui::OleColor value);
    bool EnabledDescriptionBox() const;
    void SetEnabledDescriptionBox(bool value);
    bool EnabledToggle() const { return m_enabledToggle; }
    void SetEnabledToggle(bool value);

    // A new instance placed on a host form.
    void InitProperties();
    // Loading puts each value straight into its place: no setter runs, no change is reported.
    void ReadProperties(const ui::PropertyBag& bag);
    void WriteProperties(ui::PropertyBag& bag) const;

    // The three property pages as a tabbed dialog over this control.
    void ShowPropertyPages();

    // The parts as the last layout left them, in twips.
    const CodePickerLayout& partLayout() const { return m_layout; }
    QSize sizeHint() const override;

signals:
    void CtrlGotFocus(const QString& vsCodeType);
    void DblClick();
    void Click();
    void Resize();
    void Change();
    // A property was set: the container saves the control's properties again.
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pullDown();
    void keyDown(const QKeyEvent& key);
    void resizeHandler();
    void applyLayout();
    void setColor(ui::OleColor& slot, ui::OleColor value, const QString& name);
    void applyColors();
    QFont ambientFont() const;
    static void moveFocusTo(QLineEdit* box);

    std::unique_ptr<Ui::CodeFilePicker> m_ui;
    CodeFilePickerHost* m_host = nullptr;
    CodePickerLayout m_layout;
    enumShowControl m_showMode = enumShowControl::ShowDescriptionOnly;
    QString m_getFields = QStringLiteral("code, cdesc");
    QString m_codeFileType;
    QString m_codeFileDescription;
    bool m_autoGetDescription = false;
    bool m_autoGetCode = false;
    bool m_enabledToggle = true;
    float m_codeBoxSize = 0.2f;
    float m_descriptionBoxSize = 0.8f;
    ui::OleColor m_codeBackColor = ui::OleColors::WindowBackground;
    ui::OleColor m_descriptionBackColor = ui::OleColors::WindowBackground;
    ui::OleColor m_codeForeColor = ui::OleColors::WindowText;
    ui::OleColor m_descriptionForeColor = ui::OleColors::WindowText;
    QString m_heldCode;
    QString m_heldDescription;
};

// The platform's trim: leading and trailing spaces only (tabs and line ends stay).
QString trimSpaces(const QString& text);

}  // namespace vindle
