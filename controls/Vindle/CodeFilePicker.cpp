/*
 * Runs a code-and-description picker: a code box, a description box and a pull-down button, laid
 * out by m_layout in twips and placed in whole pixels. Text reaches the boxes from setters, from
 * Enter in a box and from the pull-down. Each of these can ask the host for the other half of the
 * pair, which it keeps in m_heldCode and m_heldDescription. An event filter on all three parts
 * turns keys, focus and double-clicks into the control's behaviour and signals. resizeHandler
 * reruns the layout after every size, mode or share change. Properties persist through a property
 * bag, with defaults that match InitProperties.
 */
#include "controls/Vindle/CodeFilePicker.h"

#include "controls/Vindle/CodeFilePickerHost.h"
#include "controls/Vindle/CodeFilePickerPropertySheet.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiService.h"
#include "ui_CodeFilePicker.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>

namespace vindle {

namespace {

// Property names shared by the PropertyChanged signals and the property bag, so both use the same
// spelling.
const QString kCodeFileType = QStringLiteral("CodeFileType");
const QString kCodeFileDescription = QStringLiteral("CodeFileDescription");
const QString kCodeBoxText = QStringLiteral("CodeBoxText");
const QString kDescriptionBoxText = QStringLiteral("DescriptionBoxText");
const QString kFont = QStringLiteral("Font");
const QString kGetFields = QStringLiteral("GetFields");
const QString kShowControl = QStringLiteral("ShowControl");
const QString kAutoGetCode = QStringLiteral("AutoGetCode");
const QString kAutoGetDescription = QStringLiteral("AutoGetDescription");
const QString kToolTipText = QStringLiteral("ToolTipText");
const QString kLocked = QStringLiteral("Locked");
const QString kEnabled = QStringLiteral("Enabled");
const QString kCodeBoxSize = QStringLiteral("CodeBoxSize");
const QString kDescriptionBoxSize = QStringLiteral("DescriptionBoxSize");
const QString kEnabledCodeBox = QStringLiteral("EnabledCodeBox");
const QString kCodeBackColor = QStringLiteral("CodeBackColor");
const QString kDescriptionBackColor = QStringLiteral("DescriptionBackColor");
const QString kCodeForeColor = QStringLiteral("CodeForeColor");
const QString kDescriptionForeColor = QStringLiteral("DescriptionForeColor");
const QString kEnabledDescriptionBox = QStringLiteral("EnabledDescriptionBox");
const QString kEnabledToggle = QStringLiteral("EnabledToggle");

// The pull-down glyph: a navy triangle pointing down on a silver ground.
QPixmap pullDownPicture()
{
    QPixmap picture(16, 16);
    picture.fill(QColor(192, 192, 192));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawPolygon(QPolygon({QPoint(3, 5), QPoint(13, 5), QPoint(8, 11)}));
    return picture;
}

// Parts take whole pixels: each edge is rounded, and a width the layout leaves negative (a
// control narrower than its button, or a tiny share) is drawn as zero.
void placePart(QWidget& part, const PartGeometry& geometry)
{
    const int left = ui::twipsToPixels(geometry.left);
    const int right = ui::twipsToPixels(geometry.right());
    part.setGeometry(left, ui::twipsToPixels(geometry.top), std::max(0, right - left), std::max(0, ui::twipsToPixels(geometry.height)));
}

// A text set by the program shows from its start, not scrolled to its end.
void showText(QLineEdit& box, const QString& text)
{
    box.setText(text);
    box.setCursorPosition(0);
}

bool isEnterKey(int key)
{
    // Both Return and the keypad's Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isCtrlOnly(const QKeyEvent& key)
{
    // The keypad modifier is ignored. Any Shift, Alt or Meta held with Ctrl means the key is not
    // Ctrl-only, so Ctrl+Shift+G does not count.
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

// Strips only ' ' characters from both ends; tabs and other white space stay. For example, "  A1 "
// gives "A1", and a text of only spaces gives "".
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

CodeFilePicker::CodeFilePicker(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::CodeFilePicker>())
{
    m_ui->setupUi(this);
    setAutoFillBackground(true);
    m_ui->cmdPullDown->setIcon(QIcon(pullDownPicture()));
    // The control watches the events of its three parts, because keys, focus and clicks arrive at
    // them and not at the control.
    for (QWidget* part : {static_cast<QWidget*>(m_ui->txtCode), static_cast<QWidget*>(m_ui->txtDesc),
                          static_cast<QWidget*>(m_ui->cmdPullDown)})
        part->installEventFilter(this);
    // Change follows every change to the code box text, including the program's own setText calls;
    // the description box raises no Change.
    connect(m_ui->txtCode, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(m_ui->cmdPullDown, &QToolButton::clicked, this, [this] { pullDown(); });
    // Runs after setupUi and the connections. It sets only fields, not the parts.
    InitProperties();
}

CodeFilePicker::~CodeFilePicker() = default;

QSize CodeFilePicker::sizeHint() const
{
    return {ui::twipsToPixels(InitialWidthTwips), ui::twipsToPixels(InitialHeightTwips)};
}

void CodeFilePicker::InitProperties()
{
    // The default split gives the code box 20 percent and the description box 80 percent, the same
    // defaults ReadProperties and WriteProperties use.
    m_showMode = enumShowControl::ShowBoth;
    m_codeFileType.clear();
    m_codeFileDescription.clear();
    m_codeBoxSize = 0.2f;
    m_descriptionBoxSize = 0.8f;
}

void CodeFilePicker::SetShowControl(enumShowControl value)
{
    // Setting the current mode again does nothing: no relayout, no focus move and no
    // PropertyChanged.
    if (value == m_showMode)
        return;
    ui::UiService::current().processEvents();
    m_showMode = value;
    switch (value) {
    case enumShowControl::ShowBoth:
        m_ui->txtCode->setHidden(false);
        m_ui->txtDesc->setHidden(false);
        moveFocusTo(m_ui->txtCode);
        break;
    case enumShowControl::ShowCodeOnly:
        m_ui->txtCode->setHidden(false);
        m_ui->txtDesc->setHidden(true);
        moveFocusTo(m_ui->txtCode);
        break;
    case enumShowControl::ShowDescriptionOnly:
        m_ui->txtCode->setHidden(true);
        moveFocusTo(m_ui->txtDesc);
        break;
    }
    // The boxes' final visibility comes from the layout flags that applyLayout applies here, after
    // the switch above.
    resizeHandler();
    emit PropertyChanged(kShowControl);
}

// A focus move fails on a hidden or disabled box (or while the host form is not shown); the
// setter that asks for it goes on.
void CodeFilePicker::moveFocusTo(QLineEdit* box)
{
    if (box->isVisible() && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
}

void CodeFilePicker::SetGetFields(const QString& value)
{
    m_getFields = value;
    emit PropertyChanged(kGetFields);
}

void CodeFilePicker::SetCodeFileType(const QString& value)
{
    m_codeFileType = value;
    emit PropertyChanged(kCodeFileType);
}

void CodeFilePicker::SetCodeFileDescription(const QString& value)
{
    m_codeFileDescription = value;
    emit PropertyChanged(kCodeFileDescription);
}

QString CodeFilePicker::CodeBoxText() const
{
    return m_ui->txtCode->text();
}

void CodeFilePicker::SetCodeBoxText(const QString& value)
{
    // Outer spaces are stripped from the code; the description setter keeps its text as given.
    showText(*m_ui->txtCode, trimSpaces(value));
    emit PropertyChanged(kCodeBoxText);
}

QString CodeFilePicker::DescriptionBoxText() const
{
    return m_ui->txtDesc->text();
}

void CodeFilePicker::SetDescriptionBoxText(const QString& value)
{
    showText(*m_ui->txtDesc, value);
    emit PropertyChanged(kDescriptionBoxText);
}

void CodeFilePicker::SetAutoGetDescription(bool value)
{
    m_autoGetDescription = value;
    emit PropertyChanged(kAutoGetDescription);
}

void CodeFilePicker::SetAutoGetCode(bool value)
{
    m_autoGetCode = value;
    emit PropertyChanged(kAutoGetCode);
}

void CodeFilePicker::Refresh()
{
    repaint();
}

void CodeFilePicker::Size(float width, float height)
{
    const QSize before = size();
    // Width and height arrive in twips.
    resize(ui::twipsToPixels(width), ui::twipsToPixels(height));
    // A control not yet shown gets its resize only when it is shown; the layout follows now.
    if (!testAttribute(Qt::WA_WState_Created) && size() != before)
        resizeHandler();
}

QFont CodeFilePicker::Font() const
{
    // The font is read from the description box, and SetFont keeps both boxes the same.
    return m_ui->txtDesc->font();
}

void CodeFilePicker::SetFont(const QFont& value)
{
    m_ui->txtDesc->setFont(value);
    m_ui->txtCode->setFont(value);
    emit PropertyChanged(kFont);
}

void CodeFilePicker::SetCodeText(const QString& vText)
{
    // With AutoGetDescription on, the host's AfterGetCode fills in the description for the code;
    // without a host, the description becomes empty. With it off, the last held description is
    // shown again beside the new code.
    if (m_autoGetDescription) {
        ui::UiService::current().processEvents();
        QString description;
        if (m_host)
            m_host->AfterGetCode(m_codeFileType, vText, description);
        m_heldDescription = description;
    }
    showText(*m_ui->txtCode, trimSpaces(vText));
    showText(*m_ui->txtDesc, trimSpaces(m_heldDescription));
}

void CodeFilePicker::SetDescriptionText(const QString& vText)
{
    // The mirror of SetCodeText. AutoGetCode asks the host's AfterGetDesc for the code; otherwise
    // the last held code is shown again.
    if (m_autoGetCode) {
        ui::UiService::current().processEvents();
        QString code;
        if (m_host)
            m_host->AfterGetDesc(m_codeFileType, vText, code);
        m_heldCode = code;
    }
    showText(*m_ui->txtCode, trimSpaces(m_heldCode));
    showText(*m_ui->txtDesc, trimSpaces(vText));
}

QString CodeFilePicker::ToolTipText() const
{
    return m_ui->txtDesc->toolTip();
}

void CodeFilePicker::SetToolTipText(const QString& value)
{
    m_ui->txtDesc->setToolTip(value);
    emit PropertyChanged(kToolTipText);
}

bool CodeFilePicker::Locked() const
{
    return m_ui->txtDesc->isReadOnly();
}

void CodeFilePicker::SetLocked(bool value)
{
    m_ui->txtDesc->setReadOnly(value);
    emit PropertyChanged(kLocked);
}

bool CodeFilePicker::Enabled() const
{
    // Reports the control's own enabled flag. WA_ForceDisabled is set only by setEnabled(false) on
    // this widget, so a disabled parent does not make this false.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void CodeFilePicker::SetEnabled(bool value)
{
    setEnabled(value);
    m_ui->cmdPullDown->setEnabled(value);
    emit PropertyChanged(kEnabled);
}

void CodeFilePicker::SetCodeBoxSize(float value)
{
    // Setting one share sets the other to the rest: a code share of 0.3 makes the description
    // share 0.7.
    m_codeBoxSize = value;
    m_descriptionBoxSize = 1.0f - value;
    resizeHandler();
    emit PropertyChanged(kCodeBoxSize);
}

void CodeFilePicker::SetDescriptionBoxSize(float value)
{
    m_descriptionBoxSize = value;
    m_codeBoxSize = 1.0f - value;
    resizeHandler();
    emit PropertyChanged(kDescriptionBoxSize);
}

bool CodeFilePicker::EnabledCodeBox() const
{
    // isEnabledTo(this) looks at the box's own flag and nothing above the control, so disabling
    // the whole control does not change it.
    return m_ui->txtCode->isEnabledTo(this);
}

void CodeFilePicker::SetEnabledCodeBox(bool value)
{
    m_ui->txtCode->setEnabled(value);
    emit PropertyChanged(kEnabledCodeBox);
}

bool CodeFilePicker::EnabledDescriptionBox() const
{
    return m_ui->txtDesc->isEnabledTo(this);
}

void CodeFilePicker::SetEnabledDescriptionBox(bool value)
{
    m_ui->txtDesc->setEnabled(value);
    emit PropertyChanged(kEnabledDescriptionBox);
}

void CodeFilePicker::SetCodeBackColor(ui::OleColor value)
{
    setColor(m_codeBackColor, value, kCodeBackColor);
}

void CodeFilePicker::SetDescriptionBackColor(ui::OleColor value)
{
    setColor(m_descriptionBackColor, value, kDescriptionBackColor);
}

void CodeFilePicker::SetCodeForeColor(ui::OleColor value)
{
    setColor(m_codeForeColor, value, kCodeForeColor);
}

void CodeFilePicker::SetDescriptionForeColor(ui::OleColor value)
{
    setColor(m_descriptionForeColor, value, kDescriptionForeColor);
}

void CodeFilePicker::SetEnabledToggle(bool value)
{
    m_enabledToggle = value;
    emit PropertyChanged(kEnabledToggle);
}

// The one path for all four colours: store the value, repaint both boxes, then announce the
// property by name.
void CodeFilePicker::setColor(ui::OleColor& slot, ui::OleColor value, const QString& name)
{
    slot = value;
    applyColors();
    emit PropertyChanged(name);
}

void CodeFilePicker::applyColors()
{
    ui::paintTextBox(*m_ui->txtCode, m_codeBackColor, m_codeForeColor);
    ui::paintTextBox(*m_ui->txtDesc, m_descriptionBackColor, m_descriptionForeColor);
}

QFont CodeFilePicker::ambientFont() const
{
    // The parent's font, or the application font when there is no parent. It serves as the Font
    // default in the property bag.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void CodeFilePicker::pullDown()
{
    // Click is raised before the host is asked. The host gets the current box texts and fills in
    // the held code and description; if it sets cancel, both boxes stay as they are.
    emit Click();
    bool cancel = false;
    if (m_host)
        m_host->RetrieveCodeFile(m_codeFileType, m_codeFileDescription, m_ui->txtCode->text(), m_ui->txtDesc->text(),
                                 m_heldCode, m_heldDescription, cancel);
    if (cancel)
        return;
    // Without a host, cancel stays false, and the held values from earlier are shown again.
    showText(*m_ui->txtCode, trimSpaces(m_heldCode));
    showText(*m_ui->txtDesc, trimSpaces(m_heldDescription));
}

void CodeFilePicker::keyDown(const QKeyEvent& key)
{
    ui::UiService::current().processEvents();
    // F4 works from any of the three parts, since the filter calls keyDown for each of them.
    if (key.key() == Qt::Key_F4)
        pullDown();
    if (m_enabledToggle && key.key() == Qt::Key_G && isCtrlOnly(key)) {
        const auto mode = static_cast<std::int32_t>(m_showMode);
        // Steps the mode's number by one and wraps from 2 back to 0. Going through SetShowControl
        // means each step relayouts and emits PropertyChanged.
        SetShowControl(static_cast<enumShowControl>(mode == 2 ? 0 : mode + 1));
    }
}

bool CodeFilePicker::eventFilter(QObject* watched, QEvent* event)
{
    const bool inBox = watched == m_ui->txtCode || watched == m_ui->txtDesc;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // F4 and Ctrl+G belong to the control, not to a shortcut of the host window.
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_F4 || (m_enabledToggle && key.key() == Qt::Key_G && isCtrlOnly(key)))
            event->accept();
        break;
    }
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        keyDown(key);
        // Enter asks the host whatever the AutoGet settings are, by forcing the flag on around a
        // single call; the flag is false when this returns.
        if (isEnterKey(key.key()) && watched == m_ui->txtCode) {
            m_autoGetDescription = true;
            SetCodeText(m_ui->txtCode->text());
            m_autoGetDescription = false;
        } else if (isEnterKey(key.key()) && watched == m_ui->txtDesc) {
            m_autoGetCode = true;
            SetDescriptionText(m_ui->txtDesc->text());
            m_autoGetCode = false;
        }
        break;
    }
    case QEvent::FocusIn: {
        // Coming back to the window (after a host's lookup dialog, say) is no new focus.
        const auto reason = static_cast<const QFocusEvent&>(*event).reason();
        if (inBox && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit CtrlGotFocus(m_codeFileType);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (inBox)
            emit DblClick();
        break;
    default:
        break;
    }
    // Events are always passed on, never consumed, so the boxes still handle every key and click
    // themselves.
    return QWidget::eventFilter(watched, event);
}

void CodeFilePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each size change reruns the whole layout.
    resizeHandler();
}

void CodeFilePicker::resizeHandler()
{
    ui::UiService::current().processEvents();
    // Boxes are positioned first, then sized from the widget's pixel size converted to twips and
    // from the two shares; only then are the parts placed.
    m_layout.positionBoxes(m_showMode);
    ui::UiService::current().processEvents();
    m_layout.resizeBoxes(m_showMode, float(ui::pixelsToTwips(width())), float(ui::pixelsToTwips(height())), m_codeBoxSize,
                         m_descriptionBoxSize);
    applyLayout();
    emit Resize();
    // After every layout, the button follows the control's own enabled flag.
    m_ui->cmdPullDown->setEnabled(Enabled());
}

void CodeFilePicker::applyLayout()
{
    placePart(*m_ui->txtCode, m_layout.code);
    placePart(*m_ui->txtDesc, m_layout.description);
    placePart(*m_ui->cmdPullDown, m_layout.button);
    // Visibility comes from the layout's flags, so the mode given to resizeBoxes decides which
    // boxes show.
    m_ui->txtCode->setHidden(!m_layout.code.visible);
    m_ui->txtDesc->setHidden(!m_layout.description.visible);
}

void CodeFilePicker::ReadProperties(const ui::PropertyBag& bag)
{
    // Each property falls back to its default when the bag lacks it; the font falls back to the
    // ambient font.
    m_codeFileType = bag.ReadProperty(kCodeFileType, QString()).toString();
    m_codeFileDescription = bag.ReadProperty(kCodeFileDescription, QString()).toString();
    showText(*m_ui->txtCode, bag.ReadProperty(kCodeBoxText, QString()).toString());
    showText(*m_ui->txtDesc, bag.ReadProperty(kDescriptionBoxText, QString()).toString());
    const QFont font = bag.ReadProperty(kFont, ambientFont()).value<QFont>();
    m_ui->txtDesc->setFont(font);
    m_ui->txtCode->setFont(font);
    m_getFields = bag.ReadProperty(kGetFields, QString()).toString();
    m_showMode = static_cast<enumShowControl>(bag.ReadProperty(kShowControl, 0).toInt());
    m_autoGetCode = bag.ReadProperty(kAutoGetCode, false).toBool();
    m_autoGetDescription = bag.ReadProperty(kAutoGetDescription, false).toBool();
    m_ui->txtDesc->setToolTip(bag.ReadProperty(kToolTipText, QString()).toString());
    m_ui->txtDesc->setReadOnly(bag.ReadProperty(kLocked, false).toBool());
    // Only the widget's flag is set here; the button takes the same state at the next
    // resizeHandler.
    setEnabled(bag.ReadProperty(kEnabled, true).toBool());
    m_codeBoxSize = bag.ReadProperty(kCodeBoxSize, 0.2f).toFloat();
    m_descriptionBoxSize = bag.ReadProperty(kDescriptionBoxSize, 0.8f).toFloat();
    m_ui->txtCode->setEnabled(bag.ReadProperty(kEnabledCodeBox, true).toBool());
    m_codeBackColor = bag.ReadProperty(kCodeBackColor, ui::OleColors::WindowBackground).toUInt();
    m_descriptionBackColor = bag.ReadProperty(kDescriptionBackColor, ui::OleColors::WindowBackground).toUInt();
    m_codeForeColor = bag.ReadProperty(kCodeForeColor, ui::OleColors::WindowText).toUInt();
    m_descriptionForeColor = bag.ReadProperty(kDescriptionForeColor, ui::OleColors::WindowText).toUInt();
    m_ui->txtDesc->setEnabled(bag.ReadProperty(kEnabledDescriptionBox, false).toBool());
    m_enabledToggle = bag.ReadProperty(kEnabledToggle, false).toBool();
    // Colours are read into fields first and painted once at the end.
    applyColors();
}

void CodeFilePicker::WriteProperties(ui::PropertyBag& bag) const
{
    bag.WriteProperty(kCodeFileType, m_codeFileType);
    bag.WriteProperty(kCodeFileDescription, m_codeFileDescription);
    // The box texts are read from the boxes themselves, so what the user typed is what gets saved.
    bag.WriteProperty(kCodeBoxText, CodeBoxText());
    bag.WriteProperty(kDescriptionBoxText, DescriptionBoxText());
    bag.WriteProperty(kFont, Font(), ambientFont());
    bag.WriteProperty(kGetFields, m_getFields);
    bag.WriteProperty(kShowControl, static_cast<qint32>(m_showMode));
    bag.WriteProperty(kAutoGetCode, m_autoGetCode);
    bag.WriteProperty(kAutoGetDescription, m_autoGetDescription);
    bag.WriteProperty(kToolTipText, ToolTipText(), QString());
    bag.WriteProperty(kLocked, Locked(), false);
    bag.WriteProperty(kEnabled, Enabled(), true);
    bag.WriteProperty(kCodeBoxSize, m_codeBoxSize, 0.2f);
    bag.WriteProperty(kDescriptionBoxSize, m_descriptionBoxSize, 0.8f);
    bag.WriteProperty(kEnabledCodeBox, EnabledCodeBox(), true);
    bag.WriteProperty(kCodeBackColor, m_codeBackColor, ui::OleColors::WindowBackground);
    bag.WriteProperty(kDescriptionBackColor, m_descriptionBackColor, ui::OleColors::WindowBackground);
    bag.WriteProperty(kCodeForeColor, m_codeForeColor, ui::OleColors::WindowText);
    bag.WriteProperty(kDescriptionForeColor, m_descriptionForeColor, ui::OleColors::WindowText);
    bag.WriteProperty(kEnabledDescriptionBox, EnabledDescriptionBox());
    bag.WriteProperty(kEnabledToggle, m_enabledToggle);
}

void CodeFilePicker::ShowPropertyPages()
{
    // The sheet edits this one control and is parented to the control's top-level window;
    // execDialog blocks until it closes.
    CodeFilePickerPropertySheet sheet({this}, window());
    ui::UiService::current().execDialog(sheet);
}

}  // namespace vindle
