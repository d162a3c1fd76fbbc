/*
 * A composite date box: a masked edit box and a calendar button, laid out inside the widget by an
 * inner coordinate system. Most properties live in the edit box and are only forwarded; each
 * setter emits PropertyChanged with the property's name. The inner scale follows the widget's size
 * in twips until any of its four parts is set. After that, arrangeParts asks m_layout for the
 * parts' rectangles in inner units and placeParts turns them into pixels. ReadProperties and
 * WriteProperties persist the properties with matching defaults, and the event filter on the edit
 * box handles F4 and validation when focus leaves.
 */
#include "controls/Bellwick/CalendarPicker.h"

#include "controls/Bellwick/CalendarPickerHost.h"
#include "controls/Bellwick/DateBoxText.h"
#include "controls/Bellwick/MaskedEdit.h"
#include "controls/Bellwick/frmCal.h"
#include "platform/component/ComError.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiService.h"
#include "ui_CalendarPicker.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace bellwick {

namespace {

// These names serve both as PropertyChanged arguments and as property-bag keys, so a saved value
// comes back only while reading and writing use the same constant.
const QString kForeColor = QStringLiteral("ForeColor");
const QString kEnabled = QStringLiteral("Enabled");
const QString kFont = QStringLiteral("Font");
const QString kFormat = QStringLiteral("Format");
const QString kMask = QStringLiteral("Mask");
const QString kMaskPicture = QStringLiteral("MaskPicture");
const QString kWhatsThisHelpID = QStringLiteral("WhatsThisHelpID");
const QString kScaleTop = QStringLiteral("ScaleTop");
const QString kScaleLeft = QStringLiteral("ScaleLeft");
const QString kScaleWidth = QStringLiteral("ScaleWidth");
const QString kScaleHeight = QStringLiteral("ScaleHeight");
const QString kPromptChar = QStringLiteral("PromptChar");
const QString kMaxLength = QStringLiteral("MaxLength");
const QString kValue = QStringLiteral("Value");
const QString kBackColor = QStringLiteral("BackColor");
const QString kClipText = QStringLiteral("ClipText");
const QString kClipMode = QStringLiteral("ClipMode");

// A 16 x 16 calendar page: red binding, white sheet, a grid of days with one marked.
QPixmap calendarPicture()
{
    // A transparent fill lets only the drawn parts show on the button.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(192, 0, 0));
    painter.setPen(QColor(0, 0, 0));
    // Two dots on row 1, just above the sheet's top edge at row 2.
    painter.drawPoint(4, 1);
    painter.drawPoint(11, 1);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            painter.fillRect(3 + column * 3, 7 + row * 2, 2, 1, QColor(96, 96, 96));
    }
    // The marked day falls on the grid cell of row 1, column 2: 3 + 2 * 3 = 9 across and 7 + 1 * 2
    // = 9 down.
    painter.fillRect(9, 9, 2, 1, QColor(0, 0, 160));
    return picture;
}

qint16 shiftState(Qt::KeyboardModifiers modifiers)
{
    // A bit mask with Shift 1, Ctrl 2 and Alt 4; Ctrl+Alt gives 6.
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                  | (modifiers & Qt::AltModifier ? 4 : 0));
}

// The platform's key code of a key: letters and digits as their upper-case character codes,
// F1 to F12 as 112 to 123, and the usual editing keys.
qint16 keyCode(int key)
{
    // Qt's values for A to Z and 0 to 9 equal their upper-case character codes (Key_A is 65), so
    // they pass through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return qint16(key);
    // F5 gives 112 + 4 = 116; F13 to F24 go on past 123 up to 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(112 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Any key not listed reports 0.
    default: return 0;
    }
}

}  // namespace

CalendarPicker::CalendarPicker(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::CalendarPicker>())
{
    m_ui->setupUi(this);
    setAutoFillBackground(true);
    // The control's own surface takes focus only by a click, and keyPressEvent emits key events
    // only while it has that focus.
    setFocusPolicy(Qt::ClickFocus);
    m_ui->cmdCal->setIcon(QIcon(calendarPicture()));
    // The filter lets eventFilter see the box's F4 and focus-out events before the box handles
    // them.
    m_ui->mskEdit->installEventFilter(this);
    // Every text change runs textChanged, whether typed, set by SetValue or written back from the
    // calendar.
    connect(m_ui->mskEdit, &QLineEdit::textChanged, this, [this] { textChanged(); });
    connect(m_ui->cmdCal, &QToolButton::clicked, this, [this] {
        // An error here has no caller to go back to: the user is told, as an event handler's
        // error is.
        try {
            ShowCalendar();
        } catch (const com::ComError& error) {
            ui::UiService::current().msgBox(error.description(), ui::MsgBox::OKOnly | ui::MsgBox::Critical,
                                            QStringLiteral("Bellwick"));
        }
    });
    // Sets only the values the edit box does not hold; ReadProperties later overwrites them from
    // the bag.
    InitProperties();
}

CalendarPicker::~CalendarPicker() = default;

QSize CalendarPicker::sizeHint() const
{
    return {ui::twipsToPixels(InitialWidthTwips), ui::twipsToPixels(InitialHeightTwips)};
}

void CalendarPicker::InitProperties()
{
    m_maskPicture = QPixmap();
    m_whatsThisHelpId = 0;
    m_storedValue.clear();
    m_clipTextCopy = 0;
    m_clipMode = 0;
}

void CalendarPicker::SetForeColor(ui::OleColor value)
{
    m_foreColor = value;
    // Both colours go in each time, because paintTextBox sets them together.
    ui::paintTextBox(*m_ui->mskEdit, m_backColor, m_foreColor);
    emit PropertyChanged(kForeColor);
}

void CalendarPicker::SetBackColor(ui::OleColor value)
{
    m_backColor = value;
    ui::paintTextBox(*m_ui->mskEdit, m_backColor, m_foreColor);
    emit PropertyChanged(kBackColor);
}

bool CalendarPicker::Enabled() const
{
    // Reports the control's own setting: WA_ForceDisabled is set by setEnabled(false) on this
    // widget, not when only a parent is disabled.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void CalendarPicker::SetEnabled(bool value)
{
    setEnabled(value);
    emit PropertyChanged(kEnabled);
}

QFont CalendarPicker::Font() const
{
    return m_ui->mskEdit->font();
}

void CalendarPicker::SetFont(const QFont& value)
{
    m_ui->mskEdit->setFont(value);
    emit PropertyChanged(kFont);
}

void CalendarPicker::Refresh()
{
    // The layout is redone before painting, so scale changes show at once.
    arrangeParts();
    repaint();
}

QString CalendarPicker::Format() const
{
    return m_ui->mskEdit->Format();
}

void CalendarPicker::SetFormat(const QString& value)
{
    m_ui->mskEdit->SetFormat(value);
    emit PropertyChanged(kFormat);
}

QString CalendarPicker::Mask() const
{
    return m_ui->mskEdit->Mask();
}

void CalendarPicker::SetMask(const QString& value)
{
    m_ui->mskEdit->SetMask(value);
    emit PropertyChanged(kMask);
}

void CalendarPicker::SetMaskPicture(const QPixmap& value)
{
    // The picture is only stored and saved with the properties; the edit box is not given it.
    m_maskPicture = value;
    emit PropertyChanged(kMaskPicture);
}

void CalendarPicker::SetWhatsThisHelpID(qint32 value)
{
    m_whatsThisHelpId = value;
    emit PropertyChanged(kWhatsThisHelpID);
}

CalendarPicker::InnerScale CalendarPicker::scale() const
{
    // By default the origin is 0,0 and the size is the widget's pixel size in twips, so the scale
    // tracks every resize.
    if (m_customScale)
        return *m_customScale;
    return {0, 0, double(ui::pixelsToTwips(width())), double(ui::pixelsToTwips(height()))};
}

// Setting any part of the inner system fixes all four; until then it follows the size in twips.
CalendarPicker::InnerScale& CalendarPicker::customScale()
{
    // The first write copies the current twips scale, so the other three parts keep their present
    // values. Setting ScaleWidth to 100 on a widget 1500 twips tall keeps its height at 1500.
    if (!m_customScale)
        m_customScale = scale();
    return *m_customScale;
}

void CalendarPicker::setScalePart(double InnerScale::*part, double value, const QString& name)
{
    // The pointer to member picks which of the four fields to write, so the four setters share
    // this body; the layout is redone before listeners hear of the change.
    customScale().*part = value;
    arrangeParts();
    emit PropertyChanged(name);
}

double CalendarPicker::ScaleTop() const
{
    return scale().top;
}

void CalendarPicker::SetScaleTop(double value)
{
    setScalePart(&InnerScale::top, value, kScaleTop);
}

double CalendarPicker::ScaleLeft() const
{
    return scale().left;
}

void CalendarPicker::SetScaleLeft(double value)
{
    setScalePart(&InnerScale::left, value, kScaleLeft);
}

double CalendarPicker::ScaleWidth() const
{
    return scale().width;
}

void CalendarPicker::SetScaleWidth(double value)
{
    setScalePart(&InnerScale::width, value, kScaleWidth);
}

double CalendarPicker::ScaleHeight() const
{
    return scale().height;
}

void CalendarPicker::SetScaleHeight(double value)
{
    setScalePart(&InnerScale::height, value, kScaleHeight);
}

QString CalendarPicker::PromptChar() const
{
    return m_ui->mskEdit->PromptChar();
}

void CalendarPicker::SetPromptChar(const QString& value)
{
    m_ui->mskEdit->SetPromptChar(value);
    emit PropertyChanged(kPromptChar);
}

qint16 CalendarPicker::MaxLength() const
{
    return m_ui->mskEdit->MaxLength();
}

void CalendarPicker::SetMaxLength(qint16 value)
{
    m_ui->mskEdit->SetMaxLength(value);
    emit PropertyChanged(kMaxLength);
}

QString CalendarPicker::Value()
{
    // The box's text is read on each call and cached, because m_storedValue is what
    // WriteProperties saves.
    m_storedValue = m_ui->mskEdit->Text();
    return m_storedValue;
}

void CalendarPicker::SetValue(const QString& value)
{
    // The empty text empties the box, which then shows its mask's empty form ("__/__/__").
    m_ui->mskEdit->SetText(value);
    // The cache takes the given text, not what the mask turned it into.
    m_storedValue = value;
    emit PropertyChanged(kValue);
}

qint16 CalendarPicker::BorderStyle() const
{
    // 1 means framed and 0 means no frame; there is no setter here.
    return m_ui->mskEdit->hasFrame() ? 1 : 0;
}

QVariant CalendarPicker::ClipText()
{
    // The copy is kept so WriteProperties saves the last clip text read.
    m_clipTextCopy = m_ui->mskEdit->ClipText();
    return m_clipTextCopy;
}

void CalendarPicker::SetClipText(const QVariant& value)
{
    (void)value;
    // ClipText can never be set; only the error differs between run time and design time.
    if (m_userMode)
        throw com::ComError(com::errors::SetNotSupportedAtRunTime, QStringLiteral("CalendarPicker"));
    throw com::ComError(com::errors::SetNotPermitted, QStringLiteral("CalendarPicker"));
}

void CalendarPicker::SetClipMode(qint32 value)
{
    // ClipMode may be set only at run time.
    if (!m_userMode)
        throw com::ComError(com::errors::SetNotPermitted, QStringLiteral("CalendarPicker"));
    m_clipMode = value;
    emit PropertyChanged(kClipMode);
}

void CalendarPicker::ShowCalendar()
{
    // One calendar form serves every picker. It gets the box's current text, and its NewValue is
    // read right after Show returns.
    frmCal& calendar = frmCal::shared();
    calendar.SetOriginalValue(m_ui->mskEdit->Text());
    calendar.Show();
    // Focus goes back to the box with OtherFocusReason, which eventFilter does not treat as
    // leaving to another control, so no validation runs here.
    m_ui->mskEdit->setFocus(Qt::OtherFocusReason);
    m_ui->mskEdit->SetText(calendar.NewValue());
}

void CalendarPicker::textChanged()
{
    emit Change();
    // Change fires for every edit, even a half-typed date; IsValidDate fires only when
    // DateBoxText::read parses the text.
    if (const std::optional<QDate> date = DateBoxText::read(m_ui->mskEdit->Text()))
        emit IsValidDate(*date);
}

bool CalendarPicker::validateLeavingBox()
{
    // The host's Validate may set cancel; with no host, leaving the box is always allowed.
    bool cancel = false;
    if (m_host)
        m_host->Validate(cancel);
    return !cancel;
}

bool CalendarPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->mskEdit) {
        // Accepting the override keeps F4 from being taken as a shortcut, so it arrives below as a
        // KeyPress.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
            event->accept();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
            // click() runs the button's handler, so errors are reported in the same message box as
            // for a mouse click.
            m_ui->cmdCal->click();
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Only focus moves made by the user count; window switches, popups and
            // OtherFocusReason skip Validate.
            const bool toAnotherControl = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                                          || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
            // Moving to the control's own button is not treated as leaving. On cancel, focus is
            // taken back through a queued call, which runs after Qt has finished the current focus
            // change.
            if (toAnotherControl && QApplication::focusWidget() != m_ui->cmdCal && !validateLeavingBox())
                QMetaObject::invokeMethod(
                    m_ui->mskEdit, [edit = m_ui->mskEdit] { edit->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
    }
    // The filter never swallows events, so the box still receives F4 and its focus events.
    return QWidget::eventFilter(watched, event);
}

// Keys and clicks reach the control's own surface only when neither the box nor the button
// took them.
void CalendarPicker::keyPressEvent(QKeyEvent* event)
{
    if (!hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // KeyDown carries the platform key code and the shift mask; KeyPress fires only for keys that
    // produce text, with its first UTF-16 unit.
    emit KeyDown(keyCode(event->key()), shiftState(event->modifiers()));
    if (!event->text().isEmpty())
        emit KeyPress(qint16(event->text().front().unicode()));
}

void CalendarPicker::keyReleaseEvent(QKeyEvent* event)
{
    if (!hasFocus()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    emit KeyUp(keyCode(event->key()), shiftState(event->modifiers()));
}

void CalendarPicker::mouseReleaseEvent(QMouseEvent* event)
{
    // Click fires only when the left button is released inside the control.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void CalendarPicker::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void CalendarPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit Resize();
    const QSize button = m_ui->picButton->size();
    // Minimum width: at 225 twips or less the widget widens to the button's width plus 200 twips,
    // so a 300-twip button gives 500. At 240 twips high or less it takes the button's pixel
    // height.
    if (ui::pixelsToTwips(width()) <= 225)
        resize(ui::twipsToPixels(ui::pixelsToTwips(button.width()) + 200), height());
    if (ui::pixelsToTwips(height()) <= 240)
        resize(width(), button.height());
    arrangeParts();
}

void CalendarPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    arrangeParts();
}

double CalendarPicker::unitsPerPixelX() const
{
    // The max with 1 avoids dividing by zero before the widget has a size; 1500 inner units over
    // 100 pixels gives 15 units a pixel.
    return scale().width / std::max(1, width());
}

double CalendarPicker::unitsPerPixelY() const
{
    return scale().height / std::max(1, height());
}

void CalendarPicker::arrangeParts()
{
    const InnerScale inner = scale();
    // placeParts runs only when arrange returns true.
    if (m_layout.arrange(inner.left, inner.top, inner.width, inner.height, unitsPerPixelX(), unitsPerPixelY()))
        placeParts();
}

void CalendarPicker::placeParts()
{
    const InnerScale inner = scale();
    const double ux = unitsPerPixelX();
    const double uy = unitsPerPixelY();
    const auto toPixels = [&](const QRectF& part) {
        // Inner units become pixels by subtracting the origin, dividing by units per pixel and
        // rounding: a left of 300 with origin 0 and 15 units a pixel lands at 20.
        const int left = int(std::lround((part.left() - inner.left) / ux));
        const int top = int(std::lround((part.top() - inner.top) / uy));
        const int right = int(std::lround((part.right() - inner.left) / ux));
        const int bottom = int(std::lround((part.bottom() - inner.top) / uy));
        // A negative span is clamped to zero size.
        return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
    };
    m_ui->mskEdit->setGeometry(toPixels(m_layout.edit));
    m_ui->picButton->setGeometry(toPixels(m_layout.button));
}

QFont CalendarPicker::ambientFont() const
{
    // The font the control would inherit; WriteProperties uses it as Font's default, so an
    // unchanged font is not saved.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void CalendarPicker::ReadProperties(const ui::PropertyBag& bag)
{
    // Each default matches the one WriteProperties uses, so a property left out as unchanged reads
    // back the same.
    m_foreColor = bag.ReadProperty(kForeColor, ui::OleColors::WindowText).toUInt();
    setEnabled(bag.ReadProperty(kEnabled, true).toBool());
    m_ui->mskEdit->setFont(bag.ReadProperty(kFont, ambientFont()).value<QFont>());
    m_ui->mskEdit->SetFormat(bag.ReadProperty(kFormat, QString()).toString());
    m_ui->mskEdit->SetMask(bag.ReadProperty(kMask, QString()).toString());
    m_maskPicture = bag.ReadProperty(kMaskPicture, QPixmap()).value<QPixmap>();
    m_whatsThisHelpId = bag.ReadProperty(kWhatsThisHelpID, 0).toInt();
    // An inner system of its own is kept only when the bag holds one; without, the control
    // stays on twips that follow its size.
    if (bag.contains(kScaleTop) || bag.contains(kScaleLeft) || bag.contains(kScaleWidth) || bag.contains(kScaleHeight))
        m_customScale = InnerScale{bag.ReadProperty(kScaleLeft, 0.0).toDouble(), bag.ReadProperty(kScaleTop, 0.0).toDouble(),
                                   bag.ReadProperty(kScaleWidth, 4800.0).toDouble(),
                                   bag.ReadProperty(kScaleHeight, 3600.0).toDouble()};
    else
        m_customScale.reset();
    m_ui->mskEdit->SetPromptChar(bag.ReadProperty(kPromptChar, QStringLiteral("_")).toString());
    m_ui->mskEdit->SetMaxLength(bag.ReadProperty(kMaxLength, QVariant::fromValue<qint16>(64)).value<qint16>());
    // Only the cache is set here; the edit box's text is not set from the bag.
    m_storedValue = bag.ReadProperty(kValue, QString()).toString();
    m_backColor = bag.ReadProperty(kBackColor, ui::OleColors::WindowBackground).toUInt();
    m_clipTextCopy = bag.ReadProperty(kClipText, 0);
    m_clipMode = bag.ReadProperty(kClipMode, 0).toInt();
    // The colours are applied once, after both are read, and the layout is redone with the scale
    // and font in place.
    ui::paintTextBox(*m_ui->mskEdit, m_backColor, m_foreColor);
    arrangeParts();
}

void CalendarPicker::WriteProperties(ui::PropertyBag& bag) const
{
    bag.WriteProperty(kForeColor, m_foreColor, ui::OleColors::WindowText);
    bag.WriteProperty(kEnabled, Enabled(), true);
    bag.WriteProperty(kFont, Font(), ambientFont());
    bag.WriteProperty(kFormat, Format(), QString());
    bag.WriteProperty(kMask, Mask(), QString());
    // The picture has no default, so it is written only when one is set.
    if (!m_maskPicture.isNull())
        bag.WriteProperty(kMaskPicture, m_maskPicture);
    bag.WriteProperty(kWhatsThisHelpID, m_whatsThisHelpId, 0);
    // The scale is written only when custom, so a control that follows its size in twips still
    // does so after reloading.
    if (m_customScale) {
        bag.WriteProperty(kScaleTop, m_customScale->top);
        bag.WriteProperty(kScaleLeft, m_customScale->left);
        bag.WriteProperty(kScaleWidth, m_customScale->width);
        bag.WriteProperty(kScaleHeight, m_customScale->height);
    }
    bag.WriteProperty(kPromptChar, PromptChar(), QStringLiteral("_"));
    bag.WriteProperty(kMaxLength, QVariant::fromValue(MaxLength()), QVariant::fromValue<qint16>(64));
    bag.WriteProperty(kValue, m_storedValue, QString());
    bag.WriteProperty(kBackColor, m_backColor, ui::OleColors::WindowBackground);
    bag.WriteProperty(kClipText, m_clipTextCopy, QVariant(0));
    bag.WriteProperty(kClipMode, m_clipMode, 0);
}

}  // namespace bellwick
