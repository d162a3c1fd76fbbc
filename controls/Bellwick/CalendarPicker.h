#pragma once

#include "controls/Bellwick/CalendarPickerLayout.h"
#include "platform/component/ClassRegistry.h"
#include "platform/ui/widgets/DatePickerControl.h"
#include "platform/ui/PropertyBag.h"

#include <QDate>
#include <QFont>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class CalendarPicker;
}

namespace bellwick {

class CalendarPickerHost;
class MaskedEdit;

// The calendar picker: a masked date box with a calendar button at its right. F4 in the box or
// the button opens the drop-down calendar, whose date comes back as "mm/dd/yy" text. Most
// properties are the box's own, passed through. Lengths are in twips (ui::TwipsPerPixel) unless the
// host sets an inner coordinate system of its own (ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight).
class CalendarPicker : public QWidget, public ui::DatePickerControl, public com::ComObject {
    Q_OBJECT

public:
    static constexpr int InitialWidthTwips = 2370;
    static constexpr int InitialHeightTwips = 945;
    static inline const QString ProgId = QStringLiteral("CalendarPickerCtrl.CalendarPicker");
    static inline const QString ClassId = QStringLiteral("{A5E12658-FBA9-4C87-BA35-E575F2DA2FDD}");

    explicit CalendarPicker(QWidget* parent = nullptr);
    ~CalendarPicker() override;

    void setHost(CalendarPickerHost* host) { m_host = host; }
    // The container's ambient user mode: false while the host form is being designed.
    void SetAmbientUserMode(bool value) { m_userMode = value; }
    bool AmbientUserMode() const { return m_userMode; }

    ui::OleColor ForeColor() const { return m_foreColor; }
    void SetForeColor(ui::OleColor value);
    bool Enabled() const override;
    void SetEnabled(bool value) override;
    QFont Font() const;
    void SetFont(const QFont& value);
    void Refresh();
    QString Format() const;
    void SetFormat(const QString& value);
    WId hWnd() const { return effectiveWinId(); }
    QString Mask() const;
    void SetMask(const QString& value);
    QPixmap MaskPicture() const { return m_maskPicture; }
    void SetMaskPicture(const QPixmap& value);
    qint32 WhatsThisHelpID() const { return m_whatsThisHelpId; }
    void SetWhatsThisHelpID(qint32 value);
    double ScaleTop() const;
    void SetScaleTop(double value);
    double ScaleLeft() const;
    void SetScaleLeft(double value);
    double ScaleWidth() const;
    void SetScaleWidth(double value);
    double ScaleHeight() const;
    void SetScaleHeight(double value);
    QString PromptChar() const;
    void SetPromptChar(const QString& value);
    qint16 MaxLength() const;
    void SetMaxLength(qint16 value);
    QString Value() override;
    void SetValue(const QString& value) override;
    qint16 BorderStyle() const;
    ui::OleColor BackColor() const override { return m_backColor; }
    void SetBackColor(ui::OleColor value) override;
    // Get: the box's text without fixed and prompt characters (kept as the clip text copy).
    QVariant ClipText();
    // Always refused: 387 at design time, 382 at run time.
    void SetClipText(const QVariant& value);
    qint32 ClipMode() const { return m_clipMode; }
    // Refused (387) at design time; at run time stored only.
    void SetClipMode(qint32 value);

    // The drop-down calendar, as the button and F4 open it.
    void ShowCalendar();

    void InitProperties();
    void ReadProperties(const ui::PropertyBag& bag);
    void WriteProperties(ui::PropertyBag& bag) const;

    // The parts as the last layout pass left them, in inner units.
    const CalendarPickerLayout& partLayout() const { return m_layout; }
    QSize sizeHint() const override;

signals:
    void Change();
    void Resize();
    void KeyPress(qint16 KeyAscii);
    void KeyUp(qint16 KeyCode, qint16 Shift);
    void KeyDown(qint16 KeyCode, qint16 Shift);
    void IsValidDate(const QDate& vDate);
    void Click();
    void DblClick();
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct InnerScale {
        double left = 0;
        double top = 0;
        double width = 4800;
        double height = 3600;
    };

    void textChanged();
    void arrangeParts();
    void placeParts();
    InnerScale scale() const;
    InnerScale& customScale();
    void setScalePart(double InnerScale::*part, double value, const QString& name);
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    QFont ambientFont() const;
    bool validateLeavingBox();

    std::unique_ptr<Ui::CalendarPicker> m_ui;
    CalendarPickerHost* m_host = nullptr;
    CalendarPickerLayout m_layout;
    std::optional<InnerScale> m_customScale;
    bool m_userMode = true;
    ui::OleColor m_foreColor = ui::OleColors::WindowText;
    ui::OleColor m_backColor = ui::OleColors::WindowBackground;
    QString m_storedValue;
    QPixmap m_maskPicture;
    qint32 m_whatsThisHelpId = 0;
    QVariant m_clipTextCopy = 0;
    qint32 m_clipMode = 0;
};

}  // namespace bellwick
